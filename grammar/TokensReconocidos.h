#pragma once

#include "platform/CoincidenciaVB.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>

class expresionRegular;

/// The result of one scan of the lexer: for every 1-based position p of the
/// whole text at which some token definition matched, the longest match that
/// starts there and the definition that produced it. Positions are 32-bit.
/// A result is a value: a later scan of the lexer does not change a result
/// that a caller already holds, and the definitions it names stay alive as
/// long as the result does.
class TokensReconocidos
{
public:
    /// An empty result.
    TokensReconocidos() = default;

    /// Number of positions that hold a match.
    qint32 Count() const { return cuenta; }
    /// True when a match starts at position p.
    bool Exists(qint32 p) const;
    /// The match at position p: FirstIndex is its 0-based offset within the
    /// scanned stretch, Length its length, Value its text. An empty match
    /// (all zero) when there is none.
    CoincidenciaVB Item(qint32 p) const;
    /// Length of the match at position p, -1 when there is none.
    qint32 longitud(qint32 p) const;
    /// The definition that produced the match at p, null when there is none.
    const expresionRegular* definicion(qint32 p) const;
    /// Removes the match at p, if any.
    void Remove(qint32 p);
    /// Every position that holds a match, in increasing order.
    QList<qint32> posiciones() const;

    /// First position of the scanned stretch (1-based).
    qint32 inicio() const { return primera; }
    /// True when the scan could not be completed (see error()).
    bool hayError() const { return !textoError.isEmpty(); }
    /// Why the scan failed or was refused, "" when it did not.
    QString error() const { return textoError; }

    /// Starts a result for the stretch that begins at position primera
    /// (used by the lexer).
    void empieza(const QString& tramo, qint32 primera,
                 const QList<std::shared_ptr<const expresionRegular>>& definiciones);
    /// Offers the match of definition indice at offset desplazamiento of the
    /// stretch; kept when no match starts there yet or when it is strictly
    /// longer than the one stored (used by the lexer, which offers the
    /// matches of one definition after another).
    void ofrece(qint32 desplazamiento, qint32 largo, qint32 indice)
    {
        const quint32 actual = codigoEn(desplazamiento);
        if (actual == 0) {
            ponCodigo(desplazamiento, codigoDe(largo, indice));
            ++cuenta;
        } else if (largo > pares.at(actual).largo) {
            ponCodigo(desplazamiento, codigoDe(largo, indice));
        }
    }
    /// Records why the scan failed; the first reason is kept (used by the lexer).
    void marcaError(const QString& mensaje);

private:
    /// A match: its length and the index of its definition.
    struct Par
    {
        qint32 largo = -1;
        qint32 indice = -1;
    };
    /// Lengths below this get their code from a table of the definition
    /// being offered; longer ones from a dictionary.
    static constexpr qint32 largosDirectos = 64;

    /// The code stored at offset i: 0 = no match, else an index into pares.
    quint32 codigoEn(qsizetype i) const
    {
        switch (ancho) {
        case 1:
            return codigos8.at(i);
        case 2:
            return codigos16.at(i);
        default:
            return codigos32.at(i);
        }
    }
    void ponCodigo(qsizetype i, quint32 codigo)
    {
        switch (ancho) {
        case 1:
            codigos8[i] = quint8(codigo);
            break;
        case 2:
            codigos16[i] = quint16(codigo);
            break;
        default:
            codigos32[i] = codigo;
            break;
        }
    }
    /// Number of offsets that hold a code.
    qsizetype numCodigos() const
    {
        return ancho == 1 ? codigos8.size() : ancho == 2 ? codigos16.size() : codigos32.size();
    }
    /// The code of the pair (largo, indice), made when it is new.
    quint32 codigoDe(qint32 largo, qint32 indice)
    {
        if (indice != indiceDirecto) {
            directos.fill(0);
            indiceDirecto = indice;
        }
        if (largo < largosDirectos) {
            quint32& c = directos[largo];
            if (c == 0)
                c = nuevoCodigo(largo, indice);
            return c;
        }
        return codigoLargo(largo, indice);
    }
    quint32 codigoLargo(qint32 largo, qint32 indice);
    quint32 nuevoCodigo(qint32 largo, qint32 indice);
    /// Index into the codes for position p, or -1 outside the stretch.
    qsizetype indiceDe(qint32 p) const;
    /// The pair stored for position p, null when there is none.
    const Par* parEn(qint32 p) const;

    QString tramo;
    qint32 primera = 1;
    qint32 cuenta = 0;
    // One code per offset of the stretch (plus one for an empty match at the
    // very end), as narrow as the number of different matches (length and
    // definition) allows: one byte while there are fewer than 256, which is
    // the usual case, two while fewer than 65536, else four. A scan keeps
    // about a byte per character of text, not a match record per position.
    int ancho = 1;
    QList<quint8> codigos8;
    QList<quint16> codigos16;
    QList<quint32> codigos32;
    // What each code stands for; code 0 is no match.
    QList<Par> pares;
    // While a scan is offering matches: the codes of short matches of the
    // definition being offered, and the codes of longer matches.
    std::array<quint32, largosDirectos> directos{};
    qint32 indiceDirecto = -1;
    QHash<quint64, quint32> codigosLargos;
    QList<std::shared_ptr<const expresionRegular>> definiciones;
    QString textoError;
};
