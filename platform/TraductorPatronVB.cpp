#include "platform/TraductorPatronVB.h"

#include "platform/Hex.h"

#include <utility>

namespace {

bool esHex(QChar c)
{
    return Hex::digito(c) >= 0;
}

bool esDigito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool esOctal(QChar c)
{
    return c >= u'0' && c <= u'7';
}

bool esLetraAscii(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

/// A PCRE escape for one UTF-16 code unit.
QString codigo(uint valor)
{
    return QStringLiteral("\\x{%1}").arg(valor, 0, 16);
}

/// At a "[" at i: "[]" and "[^]" are whole classes of their own, so i moves
/// to their last character and no class is left open; any other "[" opens
/// a class.
void saltaClaseEntera(const QString& p, qsizetype& i, bool& enClase)
{
    enClase = false;
    if (i + 1 < p.size() && p.at(i + 1) == u']')
        ++i;
    else if (i + 2 < p.size() && p.at(i + 1) == u'^' && p.at(i + 2) == u']')
        i += 2;
    else
        enClase = true;
}

/// Number of capturing groups: every "(" not followed by "?", outside
/// classes and escapes.
int cuentaGrupos(const QString& p)
{
    int grupos = 0;
    bool enClase = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == u'\\') {
            ++i;
        } else if (enClase) {
            if (c == u']')
                enClase = false;
        } else if (c == u'[') {
            saltaClaseEntera(p, i, enClase);
        } else if (c == u'(' && !(i + 1 < p.size() && p.at(i + 1) == u'?')) {
            ++grupos;
        }
    }
    return grupos;
}

/// The highest group number that a back-reference of the pattern names
/// ("\N" outside classes with 1 <= N <= grupos, read as the translation
/// reads it); 0 when there is none.
int mayorReferencia(const QString& p, int grupos)
{
    int mayor = 0;
    bool enClase = false;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        if (c == u'\\') {
            if (!enClase && i + 1 < p.size() && esDigito(p.at(i + 1)) && p.at(i + 1) != u'0') {
                qsizetype j = i + 1;
                while (j < p.size() && esDigito(p.at(j)))
                    ++j;
                bool ok = false;
                const int n = p.mid(i + 1, j - i - 1).toInt(&ok);
                if (ok && n <= grupos)
                    mayor = qMax(mayor, n);
                i = j - 1;
            } else {
                ++i;
            }
        } else if (enClase) {
            if (c == u']')
                enClase = false;
        } else if (c == u'[') {
            saltaClaseEntera(p, i, enClase);
        }
    }
    return mayor;
}

/// Length of a "{n}", "{n,}" or "{n,m}" quantifier starting at i, or 0.
qsizetype largoLlaves(const QString& p, qsizetype i)
{
    qsizetype j = i + 1;
    const qsizetype primeros = j;
    while (j < p.size() && esDigito(p.at(j)))
        ++j;
    if (j == primeros || j >= p.size())
        return 0;
    if (p.at(j) == u',') {
        ++j;
        while (j < p.size() && esDigito(p.at(j)))
            ++j;
        if (j >= p.size())
            return 0;
    }
    return p.at(j) == u'}' ? j - i + 1 : 0;
}

/// True when the escape at i (a backslash) is one of \d \D \s \S \w \W.
bool esEscapeDeClase(const QString& p, qsizetype i)
{
    if (i + 1 >= p.size() || p.at(i) != u'\\')
        return false;
    const QChar c = p.at(i + 1);
    return c == u'd' || c == u'D' || c == u's' || c == u'S' || c == u'w' || c == u'W';
}

class Traduccion
{
public:
    explicit Traduccion(const QString& p)
        : p(p), grupos(cuentaGrupos(p)), capturados(mayorReferencia(p, grupos))
    {
    }

    bool ejecuta(QString& salida, QString& error)
    {
        salida.reserve(p.size() * 2);
        while (i < p.size()) {
            if (!(enClase ? claseUno() : fueraUno())) {
                error = fallo;
                return false;
            }
        }
        if (enClase) {
            error = QStringLiteral("falta el cierre ']' de una clase de caracteres");
            return false;
        }
        salida = r;
        return true;
    }

private:
    /// One element outside a character class.
    bool fueraUno()
    {
        const QChar c = p.at(i);
        switch (c.unicode()) {
        case u'\\':
            return escape(false);
        case u'$':
            r += QStringLiteral("\\z");
            ++i;
            return true;
        case u'.':
            r += QStringLiteral("[^\\n]");
            ++i;
            return true;
        case u'[':
            return abreClase();
        case u'(':
            return abreGrupo();
        case u'*':
        case u'+':
        case u'?':
            r += c;
            ++i;
            return cuantificadorHecho();
        case u'{': {
            const qsizetype largo = largoLlaves(p, i);
            if (largo == 0) {
                r += QStringLiteral("\\{");
                ++i;
                return true;
            }
            r += p.mid(i, largo);
            i += largo;
            return cuantificadorHecho();
        }
        case u'}':
            r += QStringLiteral("\\}");
            ++i;
            return true;
        case u']':
            r += QStringLiteral("\\]");
            ++i;
            return true;
        default:
            r += c;
            ++i;
            return true;
        }
    }

    /// After a quantifier: an optional lazy "?" and no possessive "+".
    bool cuantificadorHecho()
    {
        if (i < p.size() && p.at(i) == u'?') {
            r += u'?';
            ++i;
        }
        if (i < p.size() && p.at(i) == u'+') {
            fallo = QStringLiteral("cuantificador sin nada que repetir");
            return false;
        }
        return true;
    }

    bool abreGrupo()
    {
        if (i + 1 < p.size() && p.at(i + 1) == u'?') {
            const QChar tipo = i + 2 < p.size() ? p.at(i + 2) : QChar();
            if (tipo != u':' && tipo != u'=' && tipo != u'!') {
                fallo = QStringLiteral("grupo '(?' no admitido");
                return false;
            }
            r += p.mid(i, 3);
            i += 3;
            return true;
        }
        if (i + 1 < p.size() && p.at(i + 1) == u'*') {
            fallo = QStringLiteral("cuantificador sin nada que repetir");
            return false;
        }
        // Only whole matches are read, so a group that no back-reference
        // names need not capture. A repeated capturing group costs the engine
        // far more per repetition and makes it give up on long runs (a word
        // of some 17,000 letters under <letra>(<letra>|<digito>)*). Groups up
        // to the highest referenced number keep capturing, so every
        // reference still names the group it names in the pattern.
        ++grupoActual;
        if (grupoActual <= capturados) {
            r += u'(';
            ++i;
            return true;
        }
        if (unaClase())
            return true;
        r += QStringLiteral("(?:");
        ++i;
        return true;
    }

    /// At a "(" of a group that need not capture: when every alternative of
    /// the group is one character (a class, an escape for one character or
    /// a plain character), the group is written as one class. It matches the
    /// same, but even a repeated group of alternatives costs the engine stack
    /// at every repetition and makes it give up on long runs (an identifier
    /// of a megabyte under <letra>(<digito>|<letra>)*), while a repeated
    /// class costs nothing per character. Returns false and writes nothing
    /// when the group is of another kind.
    bool unaClase()
    {
        const qsizetype antesI = i;
        QString cuerpo;
        QString resto;
        std::swap(r, resto);
        bool es = true;
        ++i;
        for (;;) {
            r.clear();
            if (i >= p.size() || !unCaracter()) {
                es = false;
                break;
            }
            cuerpo += r;
            if (i < p.size() && p.at(i) == u')') {
                ++i;
                break;
            }
            if (i >= p.size() || p.at(i) != u'|') {
                es = false;
                break;
            }
            ++i;
        }
        std::swap(r, resto);
        if (!es) {
            i = antesI;
            fallo.clear();
            enClase = false;
            return false;
        }
        r += u'[' + cuerpo + u']';
        return true;
    }

    /// One alternative of unaClase at i: writes into r what stands for its
    /// character inside a class and moves past it; false when it is not one
    /// character.
    bool unCaracter()
    {
        const QChar c = p.at(i);
        if (c == u'[') {
            if (!abreClase() || !enClase || r.startsWith(QStringLiteral("[^")))
                return false;
            while (enClase && i < p.size()) {
                if (!claseUno())
                    return false;
            }
            if (enClase) {
                enClase = false;
                return false;
            }
            // The class's body without its brackets; a hyphen at either end
            // is written escaped, so bodies can stand side by side.
            r = r.mid(1, r.size() - 2);
            return true;
        }
        if (c == u'\\') {
            if (i + 1 >= p.size())
                return false;
            const QChar x = p.at(i + 1);
            // Digits may name a group, \b and \B are boundaries outside a
            // class, \c, \x and \u may stand for more than one character.
            if (esDigito(x) || x == u'b' || x == u'B' || x == u'c' || x == u'x' || x == u'u')
                return false;
            return escape(true);
        }
        if (QStringView(u"\\[]()|*+?{}.$^").contains(c) || c.isSurrogate())
            return false;
        r += c.isLetterOrNumber() ? QString(c) : codigo(c.unicode());
        ++i;
        return true;
    }

    bool abreClase()
    {
        if (i + 1 < p.size() && p.at(i + 1) == u']') {
            r += QStringLiteral("(?!)");
            i += 2;
            return true;
        }
        if (i + 2 < p.size() && p.at(i + 1) == u'^' && p.at(i + 2) == u']') {
            r += QStringLiteral("[\\s\\S]");
            i += 3;
            return true;
        }
        r += u'[';
        ++i;
        if (i < p.size() && p.at(i) == u'^') {
            r += u'^';
            ++i;
        }
        enClase = true;
        anteriorEsClase = false;
        primeroDeClase = true;
        return true;
    }

    /// One element inside a character class.
    bool claseUno()
    {
        const QChar c = p.at(i);
        if (c == u']') {
            r += u']';
            ++i;
            enClase = false;
            return true;
        }
        if (c == u'\\') {
            const bool esClase = esEscapeDeClase(p, i);
            if (!escape(true))
                return false;
            anteriorEsClase = esClase;
            primeroDeClase = false;
            return true;
        }
        if (c == u'-') {
            // Next to \d, \s or \w, and first or last in the class, a
            // hyphen is a plain character, not a range; written escaped, it
            // stays one when the class is joined to another.
            const bool literal = anteriorEsClase || esEscapeDeClase(p, i + 1) || primeroDeClase
                                 || (i + 1 < p.size() && p.at(i + 1) == u']');
            r += literal ? QStringLiteral("\\-") : QStringLiteral("-");
        } else if (c == u'[') {
            r += QStringLiteral("\\[");
        } else {
            r += c;
        }
        anteriorEsClase = false;
        primeroDeClase = false;
        ++i;
        return true;
    }

    /// An escape sequence at i (the backslash).
    bool escape(bool clase)
    {
        if (i + 1 >= p.size()) {
            fallo = QStringLiteral("'\\' al final de la expresión");
            return false;
        }
        const QChar x = p.at(i + 1);
        i += 2;
        if (esDigito(x))
            return escapeNumerico(x, clase);
        if (!esLetraAscii(x)) {
            if (x.unicode() < 0x80)
                r += u'\\';
            r += x;
            return true;
        }
        switch (x.unicode()) {
        case u'd': case u'D': case u's': case u'S': case u'w': case u'W':
        case u'f': case u'n': case u'r': case u't':
            r += u'\\';
            r += x;
            return true;
        case u'b':
            r += clase ? codigo(8) : QStringLiteral("\\b");
            return true;
        case u'B':
            r += clase ? QStringLiteral("B") : QStringLiteral("\\B");
            return true;
        case u'v':
            r += codigo(0x0B);
            return true;
        case u'c':
            if (i < p.size() && esLetraAscii(p.at(i))) {
                r += codigo(p.at(i).unicode() % 32);
                ++i;
            } else {
                // Not a control letter: a backslash and a "c".
                r += QStringLiteral("\\\\c");
            }
            return true;
        case u'x':
            return escapeHex(2, u'x');
        case u'u':
            return escapeHex(4, u'u');
        default:
            // Any other letter stands for itself.
            r += x;
            return true;
        }
    }

    bool escapeHex(int digitos, char16_t letra)
    {
        if (i + digitos > p.size()) {
            r += letra;
            return true;
        }
        for (int k = 0; k < digitos; ++k) {
            if (!esHex(p.at(i + k))) {
                r += letra;
                return true;
            }
        }
        r += codigo(Hex::leeInicio(QStringView(p).mid(i, digitos), digitos));
        i += digitos;
        return true;
    }

    /// "\" and a digit x (already consumed): a back-reference, an octal
    /// escape, or the digit itself.
    bool escapeNumerico(QChar x, bool clase)
    {
        if (!clase && x != u'0') {
            qsizetype j = i;
            while (j < p.size() && esDigito(p.at(j)))
                ++j;
            bool ok = false;
            const int n = (QString(x) + p.mid(i, j - i)).toInt(&ok);
            if (ok && n <= grupos) {
                // A group that has not matched makes the reference match "".
                r += QStringLiteral("(?(%1)\\g{%1})").arg(n);
                i = j;
                return true;
            }
        }
        if (!esOctal(x)) {
            r += x;
            return true;
        }
        uint valor = x.unicode() - u'0';
        const int maximo = x <= u'3' ? 2 : 1;
        for (int k = 0; k < maximo && i < p.size() && esOctal(p.at(i)); ++k, ++i)
            valor = valor * 8 + (p.at(i).unicode() - u'0');
        r += codigo(valor);
        return true;
    }

    const QString& p;
    const int grupos;
    const int capturados;
    int grupoActual = 0;
    qsizetype i = 0;
    bool enClase = false;
    bool anteriorEsClase = false;
    bool primeroDeClase = false;
    QString r;
    QString fallo;
};

} // namespace

bool TraductorPatronVB::traduce(const QString& patron, QString& pcre, QString& error)
{
    Traduccion t(patron);
    return t.ejecuta(pcre, error);
}
