#pragma once

#include "platform/MotorPcre.h"
#include "platform/SujetoVB.h"

#include <QString>
#include <QtGlobal>

class ExpresionVB;

/// The lexer's search with one token definition: the matches of its pattern
/// in a text, from left to right, found as the VBScript object finds them
/// (ExpresionVB: after an empty match the next search starts one character
/// on, each search starts where the previous match ended). When the engine
/// gives up (an engine limit) the search of this definition ends there: a
/// pattern that runs into a limit once mostly runs into it again at every
/// later place, each time after spending the engine's whole allowance.
class busquedaLexica
{
public:
    /// The search for a definition's compiled expression (its translated
    /// pattern and its letter-case option), sharing its compiled form.
    explicit busquedaLexica(const ExpresionVB& expresion);

    /// Calls visita(firstIndex, length) for every match in texto up to the
    /// first engine failure. Returns "" or the reason of that failure.
    template <typename Visita>
    QString recorre(const SujetoVB& texto, Visita&& visita) const
    {
        if (!motor.valido())
            return motor.error();
        const QStringView sujeto = texto.vista();
        const qsizetype n = sujeto.size();
        qsizetype desde = 0;
        while (desde <= n) {
            qsizetype inicio = 0;
            qsizetype fin = 0;
            const int r = motor.busca(sujeto, desde, inicio, fin);
            if (r < 0)
                return MotorPcre::razonFallo(r);
            if (r == 0)
                break;
            visita(qint32(inicio), qint32(fin - inicio));
            if (fin > inicio) {
                desde = fin;
            } else {
                // One character on, never inside a surrogate pair.
                desde = fin + 1;
                if (desde < n && sujeto[desde].isLowSurrogate() && sujeto[desde - 1].isHighSurrogate())
                    ++desde;
            }
        }
        return {};
    }

private:
    MotorPcre motor;
};
