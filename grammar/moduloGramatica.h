#pragma once

#include <QString>
#include <QStringList>

class gramatica;
class pilaTokens;

/// The writer of a language-loading module: a Basic source module "<name>.bas"
/// that a host program includes and calls (name.CargaLenguaje control) to
/// load a finished language into a text control without its grammar source:
/// the token definitions, the rules, the SLR table and its column symbols,
/// through the control's public methods. Windows-1252 text, CR LF lines.
class moduloGramatica
{
public:
    /// Table entries per loading procedure; more go on in CargaLenguaje1,
    /// CargaLenguaje2 and so on.
    static constexpr int entradasPorProcedimiento = 2000;

    /// Whether a language name can name the module and its file: letters,
    /// digits and "_", not empty and not beginning with a digit. No separator
    /// or ".." can pass.
    static bool nombreValido(const QString& nombre);
    /// The refusal of a name that is not valid.
    static QString mensajeNombreIncorrecto()
    {
        return QStringLiteral("El nombre seleccionado para el lenguaje es incorrecto");
    }

    /// The lines of the module for the language nombre, the grammar's rules
    /// and table and the lexer's token definitions, without their line ends.
    static QStringList lineas(const QString& nombre, const gramatica& g, const pilaTokens& lexer);
    /// A Basic string literal for texto: between double quotes, with each
    /// double quote and each control character spliced in as Chr$(code), so
    /// that the line stays one valid line and rebuilds the same text.
    static QString literal(const QString& texto);

    /// Writes nombre + ".bas" into the folder carpeta, which it first
    /// normalises in place (as the report does). Returns "" when written or
    /// when the folder is empty (nothing is written); the refusal of an
    /// invalid name; or, when the file cannot be written, a message with the
    /// system's reason, an existing file staying whole.
    static QString GuardaModuloGramatica(const gramatica& g, const QString& nombre, const pilaTokens& lexer,
                                         QString& carpeta);
};
