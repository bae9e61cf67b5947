#pragma once

#include <QString>

/// Builds the program's help page from its hand-written text and the
/// machine's instruction table, so the list of instructions in the help is
/// always the one the machine, the assembler and the disassembler use.
class GeneradorAyuda
{
public:
    /// The mark in the hand-written text that the instruction table replaces.
    static const QString marcaInstrucciones;

    /// One HTML table row per opcode of the machine, grouped by operation: the
    /// opcode, the statement as the assembler reads it (operands in italics),
    /// its length, what it does and the flags it changes.
    static QString tablaInstrucciones();

    /// The hand-written page with the instruction table in place of its mark.
    /// Empty when the page holds no mark, or more than one.
    static QString pagina(const QString& plantilla);
};
