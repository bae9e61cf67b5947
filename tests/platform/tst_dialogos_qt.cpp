// The message and input boxes shown on screen: a title longer than the text
// is not cut; a box with Yes and No but no Cancel is answered only by its
// buttons; an input box gives back what was typed, or nothing when
// cancelled.
#include "platform/DialogosQt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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

    // Escape and a close request (the title bar's close button, Alt+F4)
    // leave a Yes/No box open, and it shows no close button: only Yes or No
    // answers it. A box with a Cancel button takes them as Cancel, and a
    // lone OK box as OK.
    void escapeYCierre_data()
    {
        QTest::addColumn<BotonesMensaje>("botones");
        QTest::addColumn<bool>("conEscape");
        QTest::addColumn<bool>("quedaAbierta");
        QTest::addColumn<int>("boton");
        QTest::addColumn<RespuestaMensaje>("respuesta");
        const int ninguno = QMessageBox::NoButton;
        QTest::addRow("yes/no, escape, then yes")
            << BotonesMensaje::SiNo << true << true << int(QMessageBox::Yes) << RespuestaMensaje::Si;
        QTest::addRow("yes/no, escape, then no")
            << BotonesMensaje::SiNo << true << true << int(QMessageBox::No) << RespuestaMensaje::No;
        QTest::addRow("yes/no, close, then yes")
            << BotonesMensaje::SiNo << false << true << int(QMessageBox::Yes) << RespuestaMensaje::Si;
        QTest::addRow("yes/no, close, then no")
            << BotonesMensaje::SiNo << false << true << int(QMessageBox::No) << RespuestaMensaje::No;
        QTest::addRow("yes/no/cancel, escape")
            << BotonesMensaje::SiNoCancelar << true << false << ninguno << RespuestaMensaje::Cancelar;
        QTest::addRow("yes/no/cancel, close")
            << BotonesMensaje::SiNoCancelar << false << false << ninguno << RespuestaMensaje::Cancelar;
        QTest::addRow("ok/cancel, escape")
            << BotonesMensaje::AceptarCancelar << true << false << ninguno << RespuestaMensaje::Cancelar;
        QTest::addRow("ok, escape") << BotonesMensaje::Aceptar << true << false << ninguno << RespuestaMensaje::Aceptar;
        QTest::addRow("ok, close") << BotonesMensaje::Aceptar << false << false << ninguno << RespuestaMensaje::Aceptar;
    }
    void escapeYCierre()
    {
        QFETCH(BotonesMensaje, botones);
        QFETCH(bool, conEscape);
        QFETCH(int, boton);
        DialogosQt dialogos;
        bool abierta = false;
        bool botonCerrar = false;
        bool cierreRechazado = false;
        QTimer::singleShot(0, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(caja);
            botonCerrar = caja->windowFlags().testFlag(Qt::WindowCloseButtonHint);
            if (conEscape) {
                // As typed: to the focused button, from where it reaches the box.
                QWidget* foco = caja->focusWidget();
                QTest::keyClick(foco ? foco : caja, Qt::Key_Escape);
            } else {
                cierreRechazado = !caja->close();
            }
            QCoreApplication::processEvents();
            abierta = caja->isVisible();
            if (!abierta)
                return;
            // Still open: answered by a button (any, should the row not name one).
            QAbstractButton* b = caja->button(QMessageBox::StandardButton(boton));
            if (!b)
                b = caja->buttons().value(0);
            b->click();
        });
        const RespuestaMensaje r =
            dialogos.mensaje(QStringLiteral("¿Desea borrarlo todo?"), IconoMensaje::Exclamacion, QStringLiteral("Atencion"),
                             botones);
        QTEST(abierta, "quedaAbierta");
        QTEST(r, "respuesta");
        QTEST(!botonCerrar, "quedaAbierta");
        if (!conEscape)
            QTEST(cierreRechazado, "quedaAbierta");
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
