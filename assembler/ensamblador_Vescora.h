#pragma once

#include <QList>
#include <QString>

/// The assembly language as the editor's text control knows it: 58 token
/// definitions and no grammar. The control colours assembly text by them;
/// the translator does not use them (it reads statements its own way).
/// Loaded once into a new control when the editor window loads.
class ensamblador_Vescora
{
public:
    /// The language's name, the control's stored `NombreLenguaje`.
    static const QString nombre;

    /// One definition, as the control's `SetER` takes it (always a token,
    /// `baseToken` 0).
    struct Definicion {
        QString expresion;
        QString nomER;
        qint32 tipoToken = 0; ///< a member of the control's `TipoExpReg`
        QString pseudoToken;
        qint32 colorTexto = 0;
    };

    /// The 58 definitions, in the order they are given to the control.
    static const QList<Definicion>& definiciones();

    /// Loads the language into a control: its tokens, then its grammar.
    /// Nothing is cleared first; a failure inside the control reaches the caller.
    template <class Control>
    static void CargaLenguaje(Control& control)
    {
        CargaTokensLenguaje(control);
        CargaGramaticaLenguaje(control);
    }

    /// One `SetER` call per definition, in table order.
    template <class Control>
    static void CargaTokensLenguaje(Control& control)
    {
        for (const Definicion& d : definiciones())
            control.SetER(d.expresion, d.nomER, true, d.tipoToken, d.pseudoToken, 0, d.colorTexto);
    }

    /// The language has no rules: nothing to load.
    template <class Control>
    static void CargaGramaticaLenguaje(Control&)
    {
    }
};
