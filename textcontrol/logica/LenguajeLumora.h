#pragma once

#include "gramatica.h"
#include "pilaTokens.h"

#include <QString>

#include <memory>

class Arbol;

/// The language state of one text control, kept apart from the widget so
/// that a host without windows can use it: the lexer (token definitions,
/// colours by token kind, automatic-numbering flag), the grammar and the
/// syntax tree's root, all owned for the control's lifetime, and the
/// settings that say how the control applies its language.
class LenguajeLumora
{
public:
    /// The state of a new control: a lexer with automatic numbering on and
    /// its colours set (comments &H8000, errors &HFF, numbers &H808000,
    /// operators &H80, reserved words &H800000, labels &HFF8080; strings,
    /// characters and dates 0), an empty grammar and tree, every switch off.
    LenguajeLumora();
    ~LenguajeLumora();
    LenguajeLumora(const LenguajeLumora&) = delete;
    LenguajeLumora& operator=(const LenguajeLumora&) = delete;

    /// The lexer; the colour properties read and write its colours.
    pilaTokens lexico;
    /// The grammar of the language.
    gramatica gramaticaLenguaje;
    /// The root of the last syntax tree built.
    std::shared_ptr<Arbol> arbolSintactico;

    bool lenguajeSensible = false;       ///< token definitions respect letter case
    bool autoCorreccion = false;         ///< colouring rewrites reserved words as defined
    bool colorear = false;               ///< colouring is on
    bool marcarErrores = false;          ///< an analysis marks the line of its error
    bool muestraMensajesDeError = false; ///< an analysis shows its error in a message box
    QString nomLenguaje;                 ///< the language's name
    QString contenidoG;                  ///< grammar source, kept for the design-time windows
    QString codigoPrueba;                ///< test code, kept for the design-time windows
    bool pendienteGuardarG = false;      ///< the grammar source was edited and not saved
};
