/*
 * Implements the link item: assigning stores the text and always emits cambiado, the frame markers
 * come from MarcasEnlace, and a reply is recognised by trimming blanks and reading hex digits.
 */
#include "core/ElementoEnlace.h"

#include "platform/Blancos.h"
#include "core/Generico.h"
#include "platform/MarcasEnlace.h"
#include "platform/Hex.h"

ElementoEnlace::ElementoEnlace(QObject* padre)
    : QObject(padre)
{
}

QString ElementoEnlace::marcaLectura()
{
    return MarcasEnlace::marcaLectura();
}

QString ElementoEnlace::marcaEscritura()
{
    return MarcasEnlace::marcaEscritura();
}

void ElementoEnlace::fija(const QString& texto)
{
    valor = texto;
    Q_EMIT cambiado(valor);
}

std::optional<QString> ElementoEnlace::respuestaLectura(const QString& texto)
{
    const QString digitos = Blancos::quita(texto);
    // An all-blank text and five or more digits are rejected before any parsing.
    if (digitos.size() < 1 || digitos.size() > 4)
        return std::nullopt;
    quint32 valor = 0;
    // Only hex digits pass, so a frame (with its markers) never does.
    if (!Hex::lee(digitos, valor))
        return std::nullopt;
    return Generico::completaByte(digitos) + u'h';
}
