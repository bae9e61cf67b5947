#pragma once

#include "textcontrol/logica/DocumentoCRLF.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class pilaTokens;

/// Colouring a text by its tokens, without a widget: the stretch of a line,
/// and the walk that paints each token's characters in the colour of its
/// kind and, on request, writes reserved words as they were defined.
class ColoreadoTokens
{
public:
    /// The colour a Windows colour value stands for.
    using ColorDe = std::function<QColor(qint32)>;

    /// A stretch of text: positions from inicio up to but not including fin.
    struct Tramo
    {
        qint32 inicio = 0;
        qint32 fin = 0;
    };

    /// The stretch coloured for the 1-based line linea, its line end
    /// included: from the line's first character to the next line's (or the
    /// end of the text). A line just past the last one stands for the last
    /// line. None for a line that does not exist otherwise.
    static std::optional<Tramo> tramoColoreado(const DocumentoCRLF& documento, qint32 linea);
    /// The stretch painted plain for the 1-based line linea, its line end
    /// included; none for a line that does not exist.
    static std::optional<Tramo> tramoLinea(const DocumentoCRLF& documento, qint32 linea);

    /// Colours the characters of documento from inicio up to but not
    /// including fin: the lexer reads that stretch alone, and the walk goes
    /// from its start, taking at each position the longest token found there
    /// and jumping to its end (an empty match moves on by one character).
    /// A token whose definition has a colour (-1 none) is painted in it;
    /// other characters keep theirs. With corrige, a reserved word or a
    /// fixed-spelling token written in another case than its definition's
    /// pattern is rewritten as the pattern (only when the two differ in case
    /// alone, so a pattern with escapes never reaches the text). Returns the
    /// number of words rewritten.
    static int colorea(DocumentoCRLF& documento, pilaTokens& lexico, qint32 inicio, qint32 fin, bool corrige,
                       const ColorDe& colorDe);
};
