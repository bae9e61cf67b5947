/*
 * Blank-separated text helpers that the grammar procedures share; none of them keeps state, and
 * the two symbol texts are built once on first use.
 */
#include "grammar/textoRegla.h"

const QString& textoRegla::cadenaVacia()
{
    static const QString vacia(QChar(0x00D8));
    return vacia;
}

const QString& textoRegla::finEntrada()
{
    static const QString fin(QLatin1Char('$'));
    return fin;
}

QString textoRegla::recorta(const QString& texto)
{
    qsizetype inicio = 0;
    qsizetype fin = texto.size();
    while (inicio < fin && texto.at(inicio) == QLatin1Char(' '))
        ++inicio;
    while (fin > inicio && texto.at(fin - 1) == QLatin1Char(' '))
        --fin;
    // Returns the argument itself when there is nothing to trim.
    if (inicio == 0 && fin == texto.size())
        return texto;
    return texto.mid(inicio, fin - inicio);
}

bool textoRegla::esNoTerminal(const QString& simbolo)
{
    if (simbolo.isEmpty())
        return false;
    const char16_t c = simbolo.at(0).unicode();
    // Only ASCII capitals qualify; a lower-case or accented first letter makes the symbol a
    // terminal.
    return c >= u'A' && c <= u'Z';
}

QStringList textoRegla::simbolos(const QString& derecha)
{
    return derecha.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

int textoRegla::estaEnRegla(const QString& derecha, const QString& simbolo)
{
    const QLatin1Char blanco(' ');
    // With no blank the right side is a single symbol, found only by exact equality, at position
    // 1.
    if (!derecha.contains(blanco))
        return derecha == simbolo ? 1 : 0;
    if (derecha.startsWith(simbolo + blanco))
        return 1;
    qsizetype q = derecha.indexOf(blanco + simbolo + blanco);
    // Returns the 1-based position of the symbol itself, one past the blank; for example, 'A b C'
    // with 'b' finds ' b ' at 1 and returns 3.
    if (q >= 0)
        return int(q) + 2;
    // Only an occurrence that ends the text counts, and only the first
    // blank-and-symbol occurrence is looked at.
    q = derecha.indexOf(blanco + simbolo);
    // For example, 'A xy B x' with 'x' finds ' x' at 1, inside ' xy'. That is not at the end, so
    // the result is 0 even though 'x' ends the text.
    if (q >= 0 && q + 1 == derecha.size() - simbolo.size())
        return int(q) + 2;
    return 0;
}

int textoRegla::numElementos(const QString& derecha)
{
    QString resto = recorta(derecha);
    int n = 0;
    // Each pass counts the symbol before the first blank and trims the rest, so a run of blanks
    // counts once; for example, 'A b Ø' gives 2.
    while (!resto.isEmpty()) {
        const qsizetype blanco = resto.indexOf(QLatin1Char(' '));
        if (blanco < 0) {
            if (resto != cadenaVacia())
                ++n;
            break;
        }
        ++n;
        resto = recorta(resto.mid(blanco + 1));
    }
    return n;
}

QString textoRegla::reglaConPunto(const QString& derecha, int punto)
{
    const QStringList lista = simbolos(derecha);
    QString texto;
    for (int k = 0; k < lista.size(); ++k) {
        // On 'A b C', punto 1 puts the dot in place of the blank before b, giving 'A.b C'. Punto 0
        // gives '.A b C', and 3 or more gives 'A b C.'.
        if (k == punto)
            texto += QLatin1Char('.');
        else if (k > 0)
            texto += QLatin1Char(' ');
        texto += lista.at(k);
    }
    if (punto >= lista.size())
        texto += QLatin1Char('.');
    return texto;
}
