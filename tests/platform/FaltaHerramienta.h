#pragma once

// A test that cannot run because a tool, a device or a permission it needs
// is missing on this machine. Elsewhere it skips and says why; under
// VESCORA_CI=1, which continuous integration sets, where everything a test
// needs is installed, it fails with that reason instead, since a skip would
// count as passed and leave the test unrun.
#include <QByteArray>
#include <QString>
#include <QTest>

/// Whether a missing tool is a failure: VESCORA_CI is set to 1.
inline bool faltaEsFallo()
{
    return qEnvironmentVariable("VESCORA_CI") == QLatin1String("1");
}

/// Skips the running test function with `motivo` (a QString), or fails it
/// with the same text under VESCORA_CI=1. Either way the function returns.
#define SALTA_O_FALLA(motivo)                                                                                        \
    do {                                                                                                             \
        const QByteArray motivoFalta_ = QString(motivo).toLocal8Bit();                                               \
        if (faltaEsFallo())                                                                                          \
            QFAIL(motivoFalta_.constData());                                                                         \
        QSKIP(motivoFalta_.constData());                                                                             \
    } while (false)

/// Returns from the test function unless `listo` holds: when what is missing
/// is a tool, a device or a permission of the machine's (`falta`), it skips
/// (fails under VESCORA_CI=1); else it fails. Either way with `motivo`.
#define EXIGE_O_FALTA(listo, falta, motivo)                                                                          \
    do {                                                                                                             \
        if (!(listo)) {                                                                                              \
            if (falta)                                                                                               \
                SALTA_O_FALLA(motivo);                                                                               \
            QFAIL(qPrintable(motivo));                                                                               \
        }                                                                                                            \
    } while (false)
