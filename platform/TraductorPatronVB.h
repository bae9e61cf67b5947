#pragma once

#include <QString>

/// Rewrites a pattern written for the VBScript regular-expression object into
/// the PCRE2 syntax of QRegularExpression, so that both read it alike:
/// - "$" holds only at the very end of the subject (PCRE also allows it
///   before a final line feed);
/// - "." matches any character but a line feed (a carriage return included);
/// - "\v" is the vertical tab only, "\uXXXX" a UTF-16 code unit, "\xHH" needs
///   two hex digits, "\cX" a letter; any other escaped letter stands for
///   itself (PCRE gives many letters a meaning or refuses them);
/// - "\N" is a back-reference only when there are N groups, else an octal
///   escape or the digit itself; a back-reference to a group that has not
///   matched matches the empty text;
/// - groups that no back-reference names become non-capturing: only whole
///   matches are read, and a repeated capturing group makes the engine give
///   up on long runs of text;
/// - "[]" matches nothing, "[^]" anything, "[" inside a class is literal;
/// - PCRE-only syntax that VBScript refuses ("(?<", "(?i)", possessive
///   quantifiers, "(*VERB)") is refused here too.
class TraductorPatronVB
{
public:
    /// Translates patron. On success returns true and sets pcre; otherwise
    /// returns false and sets error to a short description.
    static bool traduce(const QString& patron, QString& pcre, QString& error);
};
