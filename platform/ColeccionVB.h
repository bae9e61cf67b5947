#pragma once

#include "platform/CoincidenciaVB.h"

#include <QList>
#include <QString>

/// The matches of one search, from left to right, as the VBScript match
/// collection offers them. A search that the engine could not finish (a
/// pattern it refuses, a text that exceeds its match limit) carries the
/// reason in error() and holds the matches found before it stopped.
class ColeccionVB
{
public:
    /// Number of matches.
    qint32 Count() const { return qint32(items.size()); }
    /// The match at a 0-based index (0 .. Count() - 1).
    const CoincidenciaVB& Item(qint32 indice) const { return items.at(indice); }
    /// True when the search failed; the matches are then incomplete.
    bool hayError() const { return !textoError.isEmpty(); }
    /// Why the search failed, or "" when it did not.
    QString error() const { return textoError; }

    /// Adds a match at the end (used by the search).
    void agrega(const CoincidenciaVB& c) { items.append(c); }
    /// Records the failure of the search (used by the search).
    void marcaError(const QString& mensaje) { textoError = mensaje; }

    /// The first match, for range-for.
    auto begin() const { return items.cbegin(); }
    /// One past the last match.
    auto end() const { return items.cend(); }

private:
    QList<CoincidenciaVB> items;
    QString textoError;
};
