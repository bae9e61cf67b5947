// A test program whose functions each meet one of FaltaHerramienta.h's
// rules, for tst_falta_herramienta to run under each VESCORA_CI: a function
// that goes on past its rule says "Went on.".
#include "tests/platform/FaltaHerramienta.h"

#include <QObject>
#include <QTest>

class ConFaltas : public QObject
{
    Q_OBJECT

    static QString motivo() { return QStringLiteral("vescora-herramienta is not installed"); }

private Q_SLOTS:
    void saltaOFalla()
    {
        SALTA_O_FALLA(motivo());
        qInfo("Went on.");
    }
    void exigeListo()
    {
        EXIGE_O_FALTA(true, true, motivo());
        qInfo("Went on.");
    }
    void exigeFalta()
    {
        EXIGE_O_FALTA(false, true, motivo());
        qInfo("Went on.");
    }
    void exigeFallo()
    {
        EXIGE_O_FALTA(false, false, motivo());
        qInfo("Went on.");
    }
};

QTEST_GUILESS_MAIN(ConFaltas)
#include "con_faltas.moc"
