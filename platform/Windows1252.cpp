/*
 * Converts between bytes and UTF-16 characters in code page 1252. Decoding maps bytes 80h-9Fh
 * through a 32-entry table and every other byte to the character of the same value; encoding does
 * the reverse, keeping characters below 80h or in A0h-FFh as they are, searching the table for the
 * rest and writing '?' for anything not found. Strings convert one byte per UTF-16 unit, so
 * lengths always match.
 */
#include "platform/Windows1252.h"

namespace {

// 80h-9Fh; the undefined bytes (81h, 8Dh, 8Fh, 90h, 9Dh) keep their own value.
constexpr char16_t tablaAlta[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The byte for a character, or -1 when it has none; a character found at table index i gives 80h +
// i.
int busca(char16_t codigo)
{
    if (codigo < 0x80 || (codigo >= 0xA0 && codigo <= 0xFF))
        return codigo;
    for (int i = 0; i < 32; ++i)
        if (tablaAlta[i] == codigo)
            return 0x80 + i;
    return -1;
}

} // namespace

QChar Windows1252::aCaracter(quint8 byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return QChar(tablaAlta[byte - 0x80]);
    return QChar(char16_t(byte));
}

quint8 Windows1252::aByte(QChar caracter)
{
    const int b = busca(caracter.unicode());
    return b < 0 ? quint8('?') : quint8(b);
}

bool Windows1252::representable(QChar caracter)
{
    return busca(caracter.unicode()) >= 0;
}

QString Windows1252::decodifica(const QByteArray& bytes)
{
    QString texto;
    texto.resize(bytes.size());
    QChar* destino = texto.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        destino[i] = aCaracter(quint8(bytes[i]));
    return texto;
}

// Each UTF-16 unit is encoded alone, so a character outside the Basic Multilingual Plane, stored
// as two surrogates, becomes two '?' bytes.
QByteArray Windows1252::codifica(const QString& texto)
{
    QByteArray bytes;
    bytes.resize(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i)
        bytes[i] = char(aByte(texto[i]));
    return bytes;
}
