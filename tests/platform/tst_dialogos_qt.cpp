// The message and input boxes shown on screen: a title longer than the text
// is not cut; an input box gives back what was typed, or nothing when
// cancelled.
#include "platform/DialogosQt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TstDialogosQt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tituloCabe_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("titulo");
        QTest::addRow("short text, long title") << "Análisis sintáctico correcto" << "Prueba de la gramática";
        QTest::addRow("one word, longer title") << "Hecho" << "Lumora: Error en especificación léxica";
        QTest::addRow("long text, short title") << QString(200, u'x') << "Atención";
    }
    void tituloCabe()
    {
        QFETCH(QString, texto);
        QFETCH(QString, titulo);
        DialogosQt dialogos;
        int ancho = 0;
        int anchoTexto = 0;
        QFont negrita;
        // Answered from inside its own loop, once laid out.
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(caja);
            ancho = caja->width();
            negrita = caja->font();
            negrita.setBold(true);
            anchoTexto = QFontMetrics(caja->font()).horizontalAdvance(texto);
            caja->accept();
        });
        dialogos.mensaje(texto, IconoMensaje::Informacion, titulo, BotonesMensaje::Aceptar);
        // Room for the title in bold, with the title bar's icon and buttons.
        QVERIFY2(ancho >= QFontMetrics(negrita).horizontalAdvance(titulo) + 100,
                 qPrintable(QStringLiteral("box %1 px wide").arg(ancho)));
        QVERIFY(ancho < qMax(anchoTexto, 1000) + 400);
    }

    void entradaTituloCabe()
    {
        DialogosQt dialogos;
        const QString titulo = QStringLiteral("Modificar el contenido de la posición de memoria 102Fh");
        int ancho = 0;
        QFont negrita;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(caja);
            ancho = caja->width();
            negrita = caja->font();
            negrita.setBold(true);
            QCOMPARE(caja->textValue(), QString("7A"));
            caja->setTextValue(QStringLiteral("3C"));
            caja->accept();
        });
        QCOMPARE(dialogos.entrada(QStringLiteral("Nuevo valor:"), titulo, QStringLiteral("7A")), QString("3C"));
        QVERIFY2(ancho >= QFontMetrics(negrita).horizontalAdvance(titulo) + 100,
                 qPrintable(QStringLiteral("box %1 px wide").arg(ancho)));

        QTimer::singleShot(0, [] {
            auto* caja = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            QVERIFY(caja);
            caja->reject();
        });
        QVERIFY(!dialogos.entrada(QStringLiteral("Nuevo valor:"), titulo, QStringLiteral("7A")));
    }
};

QTEST_MAIN(TstDialogosQt)
#include "tst_dialogos_qt.moc"
