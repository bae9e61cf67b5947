/*
 * Keeps one small code per offset of the scanned stretch, where each code indexes a table of
 * (length, definition) pairs. empieza must run first: it sizes the codes and puts a placeholder at
 * code 0. While matches are offered, short lengths take their code from a table of the current
 * definition and long ones from codigoLargo's dictionary. nuevoCodigo widens every code when the
 * pairs outgrow them. Queries turn a 1-based position into an offset with indiceDe and read the
 * pair through parEn.
 */
#include "grammar/TokensReconocidos.h"

#include "grammar/expresionRegular.h"

#include <limits>

void TokensReconocidos::empieza(const QString& texto, qint32 posicion,
                                const QList<std::shared_ptr<const expresionRegular>>& lista)
{
    tramo = texto;
    primera = posicion;
    cuenta = 0;
    // One code per offset, plus one for an empty match at the very end.
    ancho = 1;
    codigos8 = QList<quint8>(texto.size() + 1);
    codigos16.clear();
    codigos32.clear();
    // A placeholder pair takes code 0, so real codes start at 1 and 0 can mean no match.
    pares = QList<Par>(1);
    directos.fill(0);
    indiceDirecto = -1;
    codigosLargos.clear();
    definiciones = lista;
    textoError.clear();
}

quint32 TokensReconocidos::codigoLargo(qint32 largo, qint32 indice)
{
    // The definition index goes in the high half and the length in the low half, so indice 3 with
    // largo 70 and indice 70 with largo 3 get different keys.
    const quint64 clave = (quint64(quint32(indice)) << 32) | quint32(largo);
    const auto hallado = codigosLargos.constFind(clave);
    if (hallado != codigosLargos.cend())
        return hallado.value();
    const quint32 c = nuevoCodigo(largo, indice);
    codigosLargos.insert(clave, c);
    return c;
}

quint32 TokensReconocidos::nuevoCodigo(qint32 largo, qint32 indice)
{
    // More different matches than the codes can name: widen every code.
    if (ancho == 1 && pares.size() > std::numeric_limits<quint8>::max()) {
        codigos16 = QList<quint16>(codigos8.cbegin(), codigos8.cend());
        codigos8 = QList<quint8>();
        ancho = 2;
    } else if (ancho == 2 && pares.size() > std::numeric_limits<quint16>::max()) {
        codigos32 = QList<quint32>(codigos16.cbegin(), codigos16.cend());
        codigos16 = QList<quint16>();
        ancho = 4;
    }
    pares.append(Par{largo, indice});
    return quint32(pares.size() - 1);
}

void TokensReconocidos::marcaError(const QString& mensaje)
{
    // Later failures keep the first reason.
    if (textoError.isEmpty())
        textoError = mensaje;
}

qsizetype TokensReconocidos::indiceDe(qint32 p) const
{
    // With primera 10, p 12 gives offset 2 and p 9 gives -1; the extra end offset is in range.
    const qint64 i = qint64(p) - primera;
    return (i >= 0 && i < numCodigos()) ? qsizetype(i) : -1;
}

const TokensReconocidos::Par* TokensReconocidos::parEn(qint32 p) const
{
    const qsizetype i = indiceDe(p);
    if (i < 0)
        return nullptr;
    const quint32 c = codigoEn(i);
    return c == 0 ? nullptr : &pares.at(c);
}

bool TokensReconocidos::Exists(qint32 p) const
{
    return parEn(p) != nullptr;
}

qint32 TokensReconocidos::longitud(qint32 p) const
{
    const Par* par = parEn(p);
    return par ? par->largo : -1;
}

CoincidenciaVB TokensReconocidos::Item(qint32 p) const
{
    const Par* par = parEn(p);
    if (!par)
        return {};
    const qint32 i = p - primera;
    return {i, par->largo, tramo.mid(i, par->largo)};
}

const expresionRegular* TokensReconocidos::definicion(qint32 p) const
{
    const Par* par = parEn(p);
    return par ? definiciones.at(par->indice).get() : nullptr;
}

void TokensReconocidos::Remove(qint32 p)
{
    const qsizetype i = indiceDe(p);
    if (i < 0 || codigoEn(i) == 0)
        return;
    ponCodigo(i, 0);
    // cuenta always equals the number of non-zero codes, which ofrece and this line keep in step.
    --cuenta;
}

QList<qint32> TokensReconocidos::posiciones() const
{
    QList<qint32> lista;
    lista.reserve(cuenta);
    const qsizetype n = numCodigos();
    for (qsizetype i = 0; i < n; ++i) {
        if (codigoEn(i) != 0)
            lista.append(primera + qint32(i));
    }
    return lista;
}
