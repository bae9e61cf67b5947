// The look every program sets up at start: the forms' fonts stand for
// installed faces of the same widths, and Qt's own texts are Spanish.
#include "platform/EstiloAplicacion.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontInfo>
#include <QPushButton>
#include <QTest>

class TstEstiloAplicacion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(EstiloAplicacion::prepara(*qApp));
    }

    void fuentes_data()
    {
        QTest::addColumn<QString>("nombrada");
        QTest::addColumn<QString>("instalada");
        QTest::addRow("Arial") << QStringLiteral("Arial") << QStringLiteral("Liberation Sans");
        QTest::addRow("Courier New") << QStringLiteral("Courier New") << QStringLiteral("Liberation Mono");
        QTest::addRow("Verdana") << QStringLiteral("Verdana") << QStringLiteral("DejaVu Sans");
    }
    void fuentes()
    {
        QFETCH(QString, nombrada);
        QFETCH(QString, instalada);
        QFont fuente(nombrada);
        fuente.setPointSizeF(8.25);
        QCOMPARE(QFontInfo(fuente).family(), instalada);
    }

    // What the user reads of Qt itself: standard buttons and the system's
    // file errors.
    void textosDeQt()
    {
        QDialogButtonBox botones(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(botones.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
        QFile ausente(QStringLiteral("/no-existe/programa.EJC"));
        QVERIFY(!ausente.open(QIODevice::ReadOnly));
        QCOMPARE(ausente.errorString(), QStringLiteral("No hay ningún fichero o directorio con ese nombre"));
    }
};

QTEST_MAIN(TstEstiloAplicacion)
#include "tst_estilo_aplicacion.moc"
