#pragma once

// A second copy of the program, a fresh process, that tries to open a memory
// image while this one has it open (see segunda_copia.cpp).
#include "core/BancoMemoria.h"

#include <QProcess>
#include <QString>

#include <functional>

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

/// What an image this process holds at `ruta` must show while it is held:
/// a second copy started now is refused as in use, and 4,096 stores made
/// through `escribe` afterwards are all in the file once `cierra` has closed
/// the image, with nothing of the second copy's. Empty when so; otherwise
/// what went wrong.
inline QString segundaRechazadaYNadaPerdido(const QString& ruta,
                                            const std::function<void(quint16, quint8)>& escribe,
                                            const std::function<void()>& cierra)
{
    const QString segunda = segundaCopia(ruta);
    if (!segunda.startsWith(QStringLiteral("refused: ")) || !segunda.contains(QStringLiteral("en uso")))
        return QStringLiteral("the second copy was not refused as in use: ") + segunda;
    constexpr int almacenados = 4096;
    for (int d = 0; d < almacenados; ++d)
        escribe(quint16(0x4000 + d), quint8(d * 7 + 1));
    cierra();
    const BancoMemoria tras(ruta);
    int perdidos = 0;
    for (int d = 0; d < almacenados; ++d)
        perdidos += tras.lee(quint16(0x4000 + d)) != quint8(d * 7 + 1);
    if (perdidos != 0)
        return QStringLiteral("%1 of %2 stores lost").arg(perdidos).arg(almacenados);
    // The second copy stores 2000h to 20FFh when it opens the image.
    for (int d = 0x2000; d < 0x2100; ++d)
        if (tras.lee(quint16(d)) != 0)
            return QStringLiteral("the second copy stored at %1h").arg(QString::number(d, 16).toUpper());
    return QString();
}
