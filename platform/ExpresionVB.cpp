#include "ExpresionVB.h"

#include "TraductorPatronVB.h"

namespace {

/// True when texto holds a surrogate that is not part of a pair.
bool tieneSurrogadoSuelto(QStringView texto)
{
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < n && texto[i + 1].isLowSurrogate())
            ++i;
        else
            return true;
    }
    return false;
}

/// A copy of texto with every unpaired surrogate replaced by U+FFFD, so
/// that PCRE2 accepts it; the length and every offset stay the same.
QString sinSurrogadosSueltos(QStringView texto)
{
    QString copia = texto.toString();
    const qsizetype n = copia.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = copia.at(i);
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < n && copia.at(i + 1).isLowSurrogate())
            ++i;
        else
            copia[i] = QChar::ReplacementCharacter;
    }
    return copia;
}

} // namespace

ExpresionVB::ExpresionVB()
{
    prepara();
}

ExpresionVB::ExpresionVB(const QString& patron, bool ignoraMayusculas, bool global)
    : patron(patron), ignoraMayusculas(ignoraMayusculas), global(global)
{
    prepara();
}

void ExpresionVB::setPattern(const QString& valor)
{
    patron = valor;
    prepara();
}

void ExpresionVB::setIgnoreCase(bool valor)
{
    ignoraMayusculas = valor;
    prepara();
}

void ExpresionVB::prepara()
{
    errorTraduccion.clear();
    if (!TraductorPatronVB::traduce(patron, traducido, errorTraduccion))
        traducido.clear();
    expresion.setPattern(traducido);
    expresion.setPatternOptions(ignoraMayusculas ? QRegularExpression::CaseInsensitiveOption
                                                 : QRegularExpression::NoPatternOption);
}

QString ExpresionVB::valida() const
{
    if (!errorTraduccion.isEmpty())
        return errorTraduccion;
    if (!expresion.isValid())
        return expresion.errorString();
    return {};
}

QString ExpresionVB::recorre(QStringView texto, const std::function<void(qint32, qint32)>& visita) const
{
    const QString error = valida();
    if (!error.isEmpty())
        return error;

    QString limpio;
    QStringView sujeto = texto;
    if (tieneSurrogadoSuelto(texto)) {
        limpio = sinSurrogadosSueltos(texto);
        sujeto = limpio;
    }

    const qsizetype n = sujeto.size();
    qsizetype desde = 0;
    while (desde <= n) {
        // The subject was checked above, so PCRE2 need not check it again
        // on every call (that would make a scan quadratic).
        const QRegularExpressionMatch m = expresion.match(sujeto, desde, QRegularExpression::NormalMatch,
                                                          QRegularExpression::DontCheckSubjectStringMatchOption);
        if (!m.isValid())
            return QStringLiteral("el motor de expresiones regulares no pudo terminar la búsqueda "
                                  "(límite de cálculo excedido)");
        if (!m.hasMatch())
            break;
        const qsizetype inicio = m.capturedStart(0);
        const qsizetype fin = m.capturedEnd(0);
        visita(qint32(inicio), qint32(fin - inicio));
        if (!global)
            break;
        // After an empty match the next search starts one character on,
        // never inside a surrogate pair.
        desde = fin > inicio ? fin : fin + 1;
        if (desde > 0 && desde < n && sujeto[desde].isLowSurrogate() && sujeto[desde - 1].isHighSurrogate())
            ++desde;
    }
    return {};
}

ColeccionVB ExpresionVB::Execute(const QString& texto) const
{
    ColeccionVB coleccion;
    const QString error = recorre(texto, [&](qint32 inicio, qint32 largo) {
        coleccion.agrega(CoincidenciaVB{inicio, largo, texto.mid(inicio, largo)});
    });
    if (!error.isEmpty())
        coleccion.marcaError(error);
    return coleccion;
}
