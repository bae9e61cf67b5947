#pragma once

#include <QString>
#include <QStringList>

/// Intel HEX data records with 16-bit addresses: ":", the byte count, the
/// record's address, type "00", the bytes and the checksum (the two's
/// complement of the sum of all the record's bytes), in upper-case hex; and
/// the end record ":00000001FF".
class RegistrosHex
{
public:
    /// The end-of-file record.
    static const QString registroFin;

    /// Empties the open record and places it at `direccion`.
    void abre(quint16 direccion);
    /// Appends a byte to the open record.
    void agrega(quint8 byte);
    /// Bytes in the open record.
    int numBytes() const { return int(bytes.size()); }
    /// Writes the open record, even an empty one, and empties it.
    void cierra();
    /// Writes the end record.
    void termina() { lineas << registroFin; }

    /// The records written so far, one per line.
    QStringList lineas;

private:
    quint16 direccion = 0;
    QByteArray bytes;
};
