#include "grammar/TokensReconocidos.h"

#include "grammar/expresionRegular.h"

void TokensReconocidos::empieza(const QString& texto, qint32 posicion,
                                const QList<std::shared_ptr<const expresionRegular>>& lista)
{
    tramo = texto;
    primera = posicion;
    cuenta = 0;
    // One slot per offset, plus one for an empty match at the very end.
    entradas = QList<Entrada>(texto.size() + 1);
    definiciones = lista;
    textoError.clear();
}

void TokensReconocidos::marcaError(const QString& mensaje)
{
    if (textoError.isEmpty())
        textoError = mensaje;
}

qsizetype TokensReconocidos::indiceDe(qint32 p) const
{
    const qint64 i = qint64(p) - primera;
    return (i >= 0 && i < entradas.size()) ? qsizetype(i) : -1;
}

bool TokensReconocidos::Exists(qint32 p) const
{
    return longitud(p) >= 0;
}

qint32 TokensReconocidos::longitud(qint32 p) const
{
    const qsizetype i = indiceDe(p);
    return i < 0 ? -1 : entradas.at(i).largo;
}

CoincidenciaVB TokensReconocidos::Item(qint32 p) const
{
    const qsizetype i = indiceDe(p);
    if (i < 0 || entradas.at(i).largo < 0)
        return {};
    const qint32 largo = entradas.at(i).largo;
    return {qint32(i), largo, tramo.mid(i, largo)};
}

const expresionRegular* TokensReconocidos::definicion(qint32 p) const
{
    const qsizetype i = indiceDe(p);
    if (i < 0 || entradas.at(i).largo < 0)
        return nullptr;
    return definiciones.at(entradas.at(i).indice).get();
}

void TokensReconocidos::Remove(qint32 p)
{
    const qsizetype i = indiceDe(p);
    if (i < 0 || entradas.at(i).largo < 0)
        return;
    entradas[i] = Entrada{};
    --cuenta;
}

QList<qint32> TokensReconocidos::posiciones() const
{
    QList<qint32> lista;
    lista.reserve(cuenta);
    for (qsizetype i = 0; i < entradas.size(); ++i) {
        if (entradas.at(i).largo >= 0)
            lista.append(primera + qint32(i));
    }
    return lista;
}
