#pragma once

#include <QString>

class Lumora;

/// What the text control adds to its language state when a host defines a
/// language or parses: the messages it shows (through the control's dialog
/// service), the busy pointer while the parser is built, and the error
/// line marked after a failed analysis.
class AnalisisLumora
{
public:
    explicit AnalisisLumora(Lumora& control);

    /// Shows a refused token definition's message, when there is one, in
    /// the exclamation box "Lumora: Error en especificación léxica".
    void avisaDefinicion(const QString& mensaje);
    /// Builds the parser; a grammar that fails its check (or a build step
    /// that cannot finish) is shown in the critical box "ERROR en la
    /// definición de la gramática" and gives false.
    bool GeneraCompilador();
    /// Parses the visible text (visible) or the invisible one. A failed
    /// analysis shows its message when MuestraMensajesDeError is on ("ERROR
    /// Léxico" or "ERROR de Sintaxis") and then, when MarcarErrores is on,
    /// marks the line of the offending token.
    bool construye(bool visible);

private:
    Lumora& control;
};
