#include "grammar/busquedaLexica.h"

#include "platform/ExpresionVB.h"
#include "platform/SujetoVB.h"

busquedaLexica::busquedaLexica(const ExpresionVB& expresion)
    : motor(expresion.patronTraducido(), expresion.IgnoreCase() ? QRegularExpression::CaseInsensitiveOption
                                                                : QRegularExpression::NoPatternOption)
{
}

QString busquedaLexica::recorre(const SujetoVB& texto, const std::function<void(qint32, qint32)>& visita) const
{
    if (!motor.isValid())
        return motor.errorString();
    const QStringView sujeto = texto.vista();
    const qsizetype n = sujeto.size();
    QString fallo;
    // One character on, never inside a surrogate pair.
    const auto siguiente = [&sujeto, n](qsizetype desde) {
        ++desde;
        if (desde > 0 && desde < n && sujeto[desde].isLowSurrogate() && sujeto[desde - 1].isHighSurrogate())
            ++desde;
        return desde;
    };
    qsizetype desde = 0;
    while (desde <= n) {
        // SujetoVB made the subject valid UTF-16, so PCRE2 need not check it
        // again on every call.
        const QRegularExpressionMatch m = motor.match(sujeto, desde, QRegularExpression::NormalMatch,
                                                      QRegularExpression::DontCheckSubjectStringMatchOption);
        if (!m.isValid()) {
            if (fallo.isEmpty())
                fallo = QStringLiteral("el motor de expresiones regulares no pudo terminar la búsqueda "
                                       "(límite de cálculo excedido)");
            desde = siguiente(desde);
            continue;
        }
        if (!m.hasMatch())
            break;
        const qsizetype inicio = m.capturedStart(0);
        const qsizetype fin = m.capturedEnd(0);
        visita(qint32(inicio), qint32(fin - inicio));
        desde = fin > inicio ? fin : siguiente(fin);
    }
    return fallo;
}
