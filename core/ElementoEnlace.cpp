#include "ElementoEnlace.h"

#include "Generico.h"

ElementoEnlace::ElementoEnlace(QObject* padre)
    : QObject(padre)
{
}

QString ElementoEnlace::marcaLectura()
{
    return QStringLiteral("$\u00B7$");
}

QString ElementoEnlace::marcaEscritura()
{
    return QStringLiteral("\u00B7$\u00B7");
}

void ElementoEnlace::fija(const QString& texto)
{
    valor = texto;
    Q_EMIT cambiado(valor);
}

std::optional<QString> ElementoEnlace::respuestaLectura(const QString& texto)
{
    const QString digitos = Generico::quitaBlancos(texto);
    if (digitos.size() < 1 || digitos.size() > 4)
        return std::nullopt;
    quint32 valor = 0;
    // Only hex digits pass, so a frame (with its markers) never does.
    if (!Generico::leeHex(digitos, valor))
        return std::nullopt;
    return Generico::completaByte(digitos) + u'h';
}
