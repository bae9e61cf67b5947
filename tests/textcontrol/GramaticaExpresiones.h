/*
 * Returns, as one string, the source of a grammar for sums and products of numbers, lowercase
 * names and bracketed expressions, with one left-recursive rule per precedence level: E for +, T
 * for *, F for operands.
 */
#pragma once

#include <QString>

/// Grammar source of small arithmetic expressions, as a teacher writes it.
inline QString fuenteExpresiones()
{
    return QStringLiteral("' Expresiones aritméticas\n"
                          "ExpReg digito = \"[0-9]\";\n"
                          "Token num = \"<digito>+\", TipoToken = TTNumero, BaseToken = BTDecimal (\"numero\");\n"
                          "Token id = \"[a-z]+\" (\"identificador\");\n"
                          "Token mas = \"\\+\" (\"+\");\n"
                          "Token por = \"\\*\" (\"*\");\n"
                          "Token abre = \"\\(\" (\"(\");\n"
                          "Token cierra = \"\\)\" (\")\");\n"
                          "E -> E mas T | T;\n"
                          "T -> T por F | F;\n"
                          "F -> abre E cierra | num | id;\n");
}
