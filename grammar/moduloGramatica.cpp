/*
 * Writes a grammar, its SLR table and the lexer's token definitions as a Visual Basic module whose
 * procedures load them into a Lumora control through calls on LumoraRefParam. lineas builds the
 * module as a list of lines: a header, the table procedure (split into chained procedures), then
 * the procedure for the tokens and the one for the rules. GuardaModuloGramatica checks the name,
 * normalizes the folder and writes those lines to a .bas file of that name. literal and
 * nombreValido keep strings and names in a form the module and the file name can hold.
 */
#include "grammar/moduloGramatica.h"

#include "platform/ArchivoTexto.h"
#include "platform/Windows1252.h"
#include "grammar/gramatica.h"
#include "grammar/informeGramatica.h"
#include "grammar/pilaTokens.h"
#include "grammar/textoRegla.h"

namespace {

const QString llamada = QStringLiteral("\tLumoraRefParam.");

// elemento(3, 5, 7) gives "\tLumoraRefParam.SetElementoTablaSLR 3, 5, 7".
QString elemento(int fila, int columna, int valor)
{
    return llamada + QStringLiteral("SetElementoTablaSLR %1, %2, %3").arg(fila).arg(columna).arg(valor);
}

} // namespace

bool moduloGramatica::nombreValido(const QString& nombre)
{
    // The name is used both as the file name and as the module name written into Attribute
    // VB_Name.
    if (nombre.isEmpty() || (nombre.at(0) >= u'0' && nombre.at(0) <= u'9'))
        return false;
    for (const QChar c : nombre) {
        const bool digito = c >= u'0' && c <= u'9';
        // Letters that the module's code page can hold, so the file name and
        // the module name agree.
        const bool letra = c.isLetter() && Windows1252::representable(c);
        // Only digits, representable letters and '_' pass, so separators, dots and blanks are
        // refused.
        if (!digito && !letra && c != u'_')
            return false;
    }
    return true;
}

QString moduloGramatica::literal(const QString& texto)
{
    QString r = QStringLiteral("\"");
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // Quotes, control characters and DEL go outside the literal as Chr$(code) joined with &:
        // a"b becomes "a" & Chr$(34) & "b".
        if (u == u'"' || u < 32 || u == 127)
            r += QStringLiteral("\" & Chr$(%1) & \"").arg(int(u));
        else
            r += c;
    }
    return r + u'"';
}

QStringList moduloGramatica::lineas(const QString& n, const gramatica& g, const pilaTokens& lexer)
{
    const QString comentario = QStringLiteral("'") + QString(110, u'/');
    QStringList l;
    l << QStringLiteral("Attribute VB_Name = ") + literal(n) << QStringLiteral("Option Explicit") << comentario
      << QStringLiteral("' Módulo de carga del lenguaje ") + n << QStringLiteral("'")
      << QStringLiteral("'\tpara ejecutar escriba ") + n + QStringLiteral(".CargaLenguaje(LumoraControl)")
      << QStringLiteral("'\tsiendo LumoraControl en control Lumora donde desea inyectar el lenguaje.")
      << QStringLiteral("'") << comentario << QString();

    // One table row per state, so rows run from 1 to the number of states.
    const int m = int(g.listaEstados().size());
    const conjunto& simbolos = g.simbolosTabla();
    const int columnas = simbolos.totalElementos();
    l << QStringLiteral("Public Sub CargaLenguaje(LumoraRefParam As Lumora)") << QString()
      << QStringLiteral("\t'Esta función carga la tabla SLR en un control Lumora")
      << QStringLiteral("\t'que ha sido pasado por referencia como parámetro.") << QString()
      << u'\t' + n + QStringLiteral(".CargaTokensLenguaje LumoraRefParam")
      << u'\t' + n + QStringLiteral(".CargaGramaticaLenguaje LumoraRefParam")
      << llamada + QStringLiteral("SetDimensionTablaSLR %1, %2").arg(m).arg(columnas) << QString();

    // The goto of state 0 on the start symbol and the accept of state 1.
    const QString s = g.leftRegla(1);
    // Rows are states plus one, so state 0's goto lands in row 1 and state 1's accept in row 2.
    // These two entries come from the symbol list alone, before the stored ones.
    for (int j = 1; j <= columnas; ++j) {
        if (simbolos.elementoAt(j) == s)
            l << elemento(1, j, 1);
        else if (simbolos.elementoAt(j) == textoRegla::finEntrada())
            l << elemento(2, j, gramatica::aceptar);
    }

    // The stored entries, at most entradasPorProcedimiento per procedure;
    // each procedure but the last calls the next one.
    const matrizSLR& tabla = g.tablaSLR();
    // Capped at the table's own size, so a smaller table, or one never dimensioned, cannot make
    // valor throw.
    const int filas = tabla.dimensionada() ? qMin(m, tabla.filas()) : 0;
    const int cols = tabla.dimensionada() ? qMin(columnas, tabla.columnas()) : 0;
    int cuenta = 0;
    int continuacion = 0;
    for (int r = 1; r <= filas; ++r) {
        for (int j = 1; j <= cols; ++j) {
            // A full procedure ends by calling the next numbered one, which opens here:
            // CargaLenguaje calls CargaLenguaje1, that one CargaLenguaje2, and so on.
            if (cuenta >= entradasPorProcedimiento) {
                ++continuacion;
                cuenta = 0;
                l << QString() << u'\t' + n + QStringLiteral(".CargaLenguaje%1 LumoraRefParam").arg(continuacion)
                  << QString() << QStringLiteral("End Sub") << QString()
                  << QStringLiteral("Public Sub CargaLenguaje%1(LumoraRefParam As Lumora)").arg(continuacion)
                  << QString();
            }
            const int v = tabla.valor(r, j);
            // Zero cells are not written and do not count toward a procedure's limit.
            if (v != 0) {
                ++cuenta;
                l << elemento(r, j, v);
            }
        }
    }
    l << QString();
    // The symbol list is written in the last procedure, after every table entry.
    for (int j = 1; j <= columnas; ++j)
        l << llamada + QStringLiteral("InsertarSimboloGramatica ") + literal(simbolos.elementoAt(j));
    l << QString() << QStringLiteral("End Sub") << QString();

    l << QString() << QStringLiteral("Public Sub CargaTokensLenguaje(LumoraRefParam As Lumora)") << QString();
    l << QString() << QStringLiteral("'Función para cargar las definiciones léxicas de los tokens del lenguaje:")
      << QString();
    // The lexer's token definitions are 1-based. Each becomes one SetER call with its expression,
    // name, True, type, pseudo token, base and colorTexto.
    for (qint32 i = 1; i <= lexer.getNumTokensLenguaje(); ++i) {
        const expresionRegular* d = lexer.getTokenLenguaje(i);
        l << llamada + QStringLiteral("SetER ") + literal(d->expresion) + QStringLiteral(", ") + literal(d->nomToken)
                 + QStringLiteral(", True, ") + QString::number(d->tipo) + QStringLiteral(", ")
                 + literal(d->pseudoToken) + QStringLiteral(", ") + QString::number(d->base) + QStringLiteral(", ")
                 + QString::number(d->colorTexto);
    }
    l << QString() << QStringLiteral("End Sub") << QString() << QString();

    l << QString() << QStringLiteral("Public Sub CargaGramaticaLenguaje(LumoraRefParam As Lumora)") << QString();
    l << QString() << QStringLiteral("'Función para cargar las reglas del lenguaje ") + n << QString();
    // Rules are 1-based, and each is written as one "left -> right" string.
    for (int r = 1; r <= g.getNumReglas(); ++r)
        l << llamada + QStringLiteral("SetRegla ") + literal(g.GetLeftRegla(r) + QStringLiteral(" -> ") + g.GetRightRegla(r));
    l << QString() << QStringLiteral("End Sub") << QString() << QString();
    return l;
}

QString moduloGramatica::GuardaModuloGramatica(const gramatica& g, const QString& nombre, const pilaTokens& lexer,
                                               QString& carpeta)
{
    // The name becomes a file name: no separator or ".." may reach the path.
    if (!nombreValido(nombre))
        return mensajeNombreIncorrecto();
    // An empty folder after normalizing ends the call with no file written and an empty result,
    // the same result as success.
    informeGramatica::normalizaCarpeta(carpeta);
    if (carpeta.isEmpty())
        return {};
    QString error;
    // The writer's error text is returned as is; an empty result means the file was written.
    if (!ArchivoTexto::escribeLineas(carpeta + nombre + QStringLiteral(".bas"), lineas(nombre, g, lexer), error))
        return error;
    return {};
}
