#pragma once

#include "platform/CoincidenciaVB.h"

#include <QList>
#include <QString>
#include <QtGlobal>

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
    /// longer than the one stored (used by the lexer).
    void ofrece(qint32 desplazamiento, qint32 largo, qint32 indice)
    {
        Entrada& e = entradas[desplazamiento];
        if (e.largo < 0) {
            e = {largo, indice};
            ++cuenta;
        } else if (largo > e.largo) {
            e = {largo, indice};
        }
    }
    /// Records why the scan failed; the first reason is kept (used by the lexer).
    void marcaError(const QString& mensaje);

private:
    struct Entrada
    {
        qint32 largo = -1;  ///< match length, -1 = no match here
        qint32 indice = -1; ///< index into definiciones
    };

    /// Index into entradas for position p, or -1 outside the stretch.
    qsizetype indiceDe(qint32 p) const;

    QString tramo;
    qint32 primera = 1;
    qint32 cuenta = 0;
    QList<Entrada> entradas;
    QList<std::shared_ptr<const expresionRegular>> definiciones;
    QString textoError;
};
