#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

/// The Windows Western code page (1252), which Qt 6.4 does not carry.
/// Every text file of the system and the character screen's byte-to-character
/// mapping use it. Bytes 80h-9Fh differ from Latin-1; the five bytes that
/// Windows leaves undefined there map to the C1 control of the same value,
/// so every byte survives a round trip.
class Windows1252
{
public:
    /// The character for one byte.
    static QChar aCaracter(quint8 byte);
    /// The byte for one character; characters outside the code page give '?'.
    static quint8 aByte(QChar caracter);
    /// True when the character has a byte of its own in the code page.
    static bool representable(QChar caracter);

    static QString decodifica(const QByteArray& bytes);
    static QByteArray codifica(const QString& texto);
};
