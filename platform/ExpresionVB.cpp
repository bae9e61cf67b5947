/*
 * Keeps a pattern in VBScript syntax together with its translation for PCRE2 and a compiled engine
 * built lazily from that translation. Each change of pattern or case option translates again and
 * drops the compiled engine, and motor() compiles it at its next use. valida() reports a
 * translation error before any compile error. recorre() runs the engine's searches along the text
 * and passes each match's position to a callback, and Execute() gathers those matches into a
 * ColeccionVB.
 */
#include "platform/ExpresionVB.h"

#include "platform/SujetoVB.h"
#include "platform/TraductorPatronVB.h"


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
    // When translation fails, traducido is cleared and errorTraduccion holds the reason, which
    // valida() returns before the engine is ever asked.
    if (!TraductorPatronVB::traduce(patron, traducido, errorTraduccion))
        traducido.clear();
    // Dropping the engine here means setting the pattern and then the case compiles only once, at
    // the next motor() call.
    compilado = MotorPcre();
    hayCompilado = false;
}

const MotorPcre& ExpresionVB::motor() const
{
    if (!hayCompilado) {
        compilado = MotorPcre(traducido, ignoraMayusculas);
        hayCompilado = true;
    }
    return compilado;
}

QString ExpresionVB::valida() const
{
    if (!errorTraduccion.isEmpty())
        return errorTraduccion;
    if (!motor().valido())
        return motor().error();
    return {};
}

QString ExpresionVB::recorre(QStringView texto, const std::function<void(qint32, qint32)>& visita) const
{
    return recorre(SujetoVB(texto), visita);
}

QString ExpresionVB::recorre(const SujetoVB& texto, const std::function<void(qint32, qint32)>& visita) const
{
    const QString error = valida();
    if (!error.isEmpty())
        return error;

    const MotorPcre& m = motor();
    const QStringView sujeto = texto.vista();
    const qsizetype n = sujeto.size();
    qsizetype desde = 0;
    // The bound is n, not n - 1, so an empty match can still be found at the very end: an empty
    // pattern over "ab" visits 0, 1 and 2, and then desde becomes 3 and the loop stops.
    while (desde <= n) {
        // SujetoVB made the subject valid UTF-16, so PCRE2 need not check it
        // again on every call (that would make a scan quadratic).
        qsizetype inicio = 0;
        qsizetype fin = 0;
        const int r = m.busca(sujeto, desde, inicio, fin);
        // A negative result is an engine failure; matches already visited stay visited.
        if (r < 0)
            return MotorPcre::razonFallo(r);
        if (r == 0)
            break;
        visita(qint32(inicio), qint32(fin - inicio));
        if (!global)
            break;
        // After an empty match the next search starts one character on,
        // never inside a surrogate pair.
        desde = fin > inicio ? fin : fin + 1;
        // For example, an empty match at 3 where 3 and 4 hold a surrogate pair gives desde 4,
        // which this step moves on to 5.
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
