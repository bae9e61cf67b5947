/*
 * Decodes link frames: lee looks for the read marker before the write marker, has esParaMi check
 * that the text before the marker names this caption, and for a write hands the rest to
 * valorEscritura, which reads it as 16-bit hex; respuestaLectura formats a reply.
 */
#include "peripherals/cliente/TramasPeriferico.h"

#include "platform/Blancos.h"
#include "platform/Hex.h"
#include "platform/MarcasEnlace.h"

namespace {

bool esParaMi(const QString& texto, qsizetype marca, const QString& caption)
{
    // Compares the text before the marker, trimmed and upper-cased, with the upper-cased caption;
    // e.g. " keyvex " matches "Keyvex".
    return Blancos::quita(texto.left(marca)).toUpper() == caption.toUpper();
}

} // namespace

TramasPeriferico::Orden TramasPeriferico::lee(const QString& texto, const QString& caption)
{
    if (const qsizetype p = texto.indexOf(MarcasEnlace::marcaLectura()); p >= 0)
        return esParaMi(texto, p, caption) ? Orden {Orden::Tipo::Lectura, 0} : Orden {};
    const QString marcaEscritura = MarcasEnlace::marcaEscritura();
    if (const qsizetype p = texto.indexOf(marcaEscritura); p >= 0) {
        if (!esParaMi(texto, p, caption))
            return {};
        if (const std::optional<qint16> valor = valorEscritura(texto.mid(p + marcaEscritura.size())))
            return {Orden::Tipo::Escritura, *valor};
    }
    return {};
}

QString TramasPeriferico::respuestaLectura(qint16 valor)
{
    // Cast to quint16 first, so -1 becomes "FFFF" rather than a minus sign.
    return QString::number(quint16(valor), 16).toUpper();
}

std::optional<qint16> TramasPeriferico::valorEscritura(const QString& texto)
{
    QString digitos = Blancos::quita(texto).toUpper();
    if (const qsizetype h = digitos.indexOf(u'H'); h >= 0)
        digitos = Blancos::quita(digitos.left(h));
    quint32 valor = 0;
    // The 0xFFFF limit rejects anything wider than 16 bits; e.g. "8000" reads as 32768 and ends as
    // -32768.
    if (!Hex::lee(digitos, valor, 0xFFFF))
        return std::nullopt;
    return qint16(quint16(valor));
}
