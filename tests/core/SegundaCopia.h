#pragma once

// A second copy of the program, a fresh process, that tries to open a memory
// image while this one has it open (see segunda_copia.cpp).
#include <QProcess>
#include <QString>

/// What the second copy said: "refused: " and its message, or "opened"
/// when it could open the image and store into it.
inline QString segundaCopia(const QString& ruta)
{
    QProcess copia;
    copia.start(QStringLiteral(SEGUNDA_COPIA), {ruta});
    if (!copia.waitForFinished(60000))
        return QStringLiteral("did not end: %1").arg(copia.errorString());
    return QString::fromUtf8(copia.readAllStandardOutput()).trimmed();
}
