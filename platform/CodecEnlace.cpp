/*
 * Frames link messages as a 4-byte big-endian length followed by a body, and decodes a byte stream
 * back into messages. `alimenta` appends received bytes to `buffer`, whose unread part starts at
 * `inicio`. `siguiente` is then called until it gives no value, taking one frame each time.
 * `porSaltar` counts the bytes of an oversized body that are still to be discarded; `alimenta`
 * drops those before storing anything. For example, a message with three empty fields has a
 * 13-byte body (1 kind byte plus three 4-byte counts), which is 17 bytes on the wire.
 */
#include "platform/CodecEnlace.h"

#include <QStringDecoder>
#include <QtEndian>

namespace {

constexpr qsizetype bytesLongitud = 4;

void anadeLongitud(QByteArray& salida, quint32 n)
{
    char bytes[bytesLongitud];
    qToBigEndian(n, bytes);
    salida.append(bytes, bytesLongitud);
}

quint32 leeLongitud(const char* datos)
{
    return qFromBigEndian<quint32>(datos);
}

bool tipoConocido(quint8 tipo)
{
    // This relies on the kinds being numbered contiguously from Enlaza to Rechazo.
    return tipo >= quint8(MensajeEnlace::Tipo::Enlaza) && tipo <= quint8(MensajeEnlace::Tipo::Rechazo);
}

/// Reads one length-prefixed UTF-8 field at `pos`; advances `pos`.
bool leeCampo(const QByteArray& cuerpo, qsizetype& pos, QString& campo)
{
    if (cuerpo.size() - pos < bytesLongitud)
        return false;
    const quint32 n = leeLongitud(cuerpo.constData() + pos);
    pos += bytesLongitud;
    // The comparison is done in 64 bits, so a huge count read from the wire cannot wrap past the
    // check.
    if (quint64(n) > quint64(cuerpo.size() - pos))
        return false;
    // A fresh stateless decoder is used for each field, so that an error in one field is never
    // carried into the next.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    campo = utf8(QByteArrayView(cuerpo.constData() + pos, n));
    if (utf8.hasError())
        return false;
    pos += n;
    return true;
}

} // namespace

std::optional<QByteArray> CodecEnlace::codifica(const MensajeEnlace& mensaje)
{
    QByteArray cuerpo;
    cuerpo.append(char(mensaje.tipo));
    for (const QString* campo : {&mensaje.tema, &mensaje.item, &mensaje.texto}) {
        const QByteArray utf8 = campo->toUtf8();
        // The cap counts the kind byte and each field's own prefix. The check runs before
        // appending, so the body never exceeds it.
        if (quint64(cuerpo.size()) + bytesLongitud + quint64(utf8.size()) > tamanoMaximo)
            return std::nullopt;
        anadeLongitud(cuerpo, quint32(utf8.size()));
        cuerpo.append(utf8);
    }
    QByteArray salida;
    salida.reserve(bytesLongitud + cuerpo.size());
    anadeLongitud(salida, quint32(cuerpo.size()));
    salida.append(cuerpo);
    return salida;
}

std::optional<MensajeEnlace> CodecEnlace::decodificaCuerpo(const QByteArray& cuerpo)
{
    if (cuerpo.isEmpty() || !tipoConocido(quint8(cuerpo[0])))
        return std::nullopt;
    MensajeEnlace mensaje;
    mensaje.tipo = MensajeEnlace::Tipo(quint8(cuerpo[0]));
    qsizetype pos = 1;
    if (!leeCampo(cuerpo, pos, mensaje.tema) || !leeCampo(cuerpo, pos, mensaje.item)
        || !leeCampo(cuerpo, pos, mensaje.texto))
        return std::nullopt;
    // Bytes left after the third field make the body malformed.
    if (pos != cuerpo.size())
        return std::nullopt;
    return mensaje;
}

void CodecEnlace::alimenta(const QByteArray& bytes)
{
    qsizetype desde = 0;
    // This swallows the continuation of an oversized body. For example, with porSaltar 10 and 4
    // bytes fed, all 4 are skipped, porSaltar becomes 6 and nothing is stored.
    if (porSaltar > 0) {
        const qsizetype saltados = qsizetype(qMin<quint64>(porSaltar, quint64(bytes.size())));
        porSaltar -= quint64(saltados);
        desde = saltados;
    }
    if (desde < bytes.size()) {
        // Drop what was already read before appending, so the buffer never
        // holds more than one message and its prefix.
        if (inicio > 0) {
            buffer.remove(0, inicio);
            inicio = 0;
        }
        buffer.append(bytes.constData() + desde, bytes.size() - desde);
    }
}

std::optional<MensajeEnlace> CodecEnlace::siguiente()
{
    for (;;) {
        if (porSaltar > 0)
            return std::nullopt;
        const qsizetype disponibles = buffer.size() - inicio;
        if (disponibles < bytesLongitud)
            return std::nullopt;
        const quint32 longitud = leeLongitud(buffer.constData() + inicio);
        // For example, a length of 100000 exceeds 65536. With 20 body bytes buffered, porSaltar
        // becomes 99980 and the buffer is emptied.
        if (longitud > tamanoMaximo) {
            // Too long to keep: skip its body, part now and the rest as it comes.
            ++numDescartados;
            const quint64 enBuffer = quint64(disponibles - bytesLongitud);
            if (enBuffer >= longitud) {
                inicio += bytesLongitud + qsizetype(longitud);
            } else {
                porSaltar = longitud - enBuffer;
                buffer.clear();
                inicio = 0;
            }
            continue;
        }
        // The body is incomplete, so the frame stays in the buffer until more bytes arrive.
        if (quint64(disponibles - bytesLongitud) < longitud)
            return std::nullopt;
        const QByteArray cuerpo = buffer.mid(inicio + bytesLongitud, longitud);
        inicio += bytesLongitud + qsizetype(longitud);
        // Once everything has been read, both the buffer and the offset are reset.
        if (inicio == buffer.size()) {
            buffer.clear();
            inicio = 0;
        }
        if (auto mensaje = decodificaCuerpo(cuerpo))
            return mensaje;
        // A malformed body is counted as dropped and the loop tries the next frame.
        ++numDescartados;
    }
}
