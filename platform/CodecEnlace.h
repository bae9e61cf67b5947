#pragma once

#include "platform/MensajeEnlace.h"

#include <QByteArray>

#include <optional>

/// The wire form of the link's messages, and an incremental decoder.
///
/// A message is a 32-bit big-endian body length followed by the body: one
/// byte of kind, then three fields (topic, item, text), each a 32-bit
/// big-endian byte count followed by that many bytes of UTF-8. A body is
/// never longer than `tamanoMaximo` bytes.
///
/// The decoder drops a malformed body (unknown kind, fields that do not fill
/// the body exactly, invalid UTF-8) and goes on with the next one; a length
/// above the cap makes it skip that many bytes as they arrive without
/// keeping them, so an oversized message costs no memory.
class CodecEnlace
{
public:
    /// Largest body accepted or produced, in bytes.
    static constexpr quint32 tamanoMaximo = 64 * 1024;

    /// The wire form of a message, or no value when its body would exceed
    /// the cap.
    static std::optional<QByteArray> codifica(const MensajeEnlace& mensaje);

    /// Reads one body (without its length prefix); no value when malformed.
    static std::optional<MensajeEnlace> decodificaCuerpo(const QByteArray& cuerpo);

    /// Adds bytes received from the peer.
    void alimenta(const QByteArray& bytes);
    /// The next whole, well-formed message, or no value when the bytes fed
    /// so far hold none. Malformed and oversized messages are skipped.
    std::optional<MensajeEnlace> siguiente();
    /// Messages dropped so far.
    int descartados() const { return numDescartados; }
    /// Bytes held waiting for the rest of a message.
    qsizetype pendientes() const { return buffer.size() - inicio; }

private:
    QByteArray buffer;
    qsizetype inicio = 0;      ///< first unread byte of `buffer`
    quint64 porSaltar = 0;     ///< bytes of an oversized body still to discard
    int numDescartados = 0;
};
