/*
 * Reads and writes the assembly text file. Its layout is: the heading line, the start address, the
 * data address, the count, optionally "Tipo Numeración" and the base name, the comment, the
 * program lines, the separator, and then one line per data cell. Addresses and data are always
 * hexadecimal in the file, so a decimal view is converted on writing and converted back on
 * reading. `lineas` builds the lines and `escribe` writes them. `lee` reads the lines and
 * `interpreta` checks them into a fresh content, which replaces the caller's only when the whole
 * file has been accepted.
 */
#include "assembler/FicheroEnsamblador.h"

#include "platform/ArchivoTexto.h"
#include "assembler/ConversionBases.h"

const QString FicheroEnsamblador::cabecera =
    QStringLiteral("Fichero de texto para el ensamblador de la máquina Tolvera");
const QString FicheroEnsamblador::tipoNumeracion = QStringLiteral("Tipo Numeración");
const QString FicheroEnsamblador::separador = QStringLiteral("---- DaToS ----");

namespace {

const QString textoDecimal = QStringLiteral("decimal");
const QString textoHexadecimal = QStringLiteral("hexadecimal");

/// Most data cells a file may announce: one per memory byte.
constexpr qint64 maxDatos = 65536;

QString noEsDecimal(const QString& que, const QString& texto, int maximo)
{
    return QStringLiteral("%1 \"%2\" no es un número decimal de 0 a %3.").arg(que, texto).arg(maximo);
}

QString noEsHex(int linea, const QString& texto)
{
    return QStringLiteral("Línea %1: \"%2\" no es un número hexadecimal de 0 a FFFF.").arg(linea).arg(texto);
}

} // namespace

QStringList FicheroEnsamblador::lineasTexto(const QString& texto)
{
    QString t = texto;
    // CR LF is replaced first so that it becomes one break rather than two; a lone CR is handled
    // next, so "A\r\nB\rC" gives A, B, C.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n');
}

bool FicheroEnsamblador::lineas(const ContenidoEnsamblador& c, QStringList& lineas, QString& error)
{
    const bool decimal = c.numeracion == Numeracion::Decimal;
    QString inicio = c.CPInicial;
    QString datos = c.initDatos;
    // A decimal view's addresses become four hex digits, so "4096" becomes "1000"; the error names
    // the start address before the data address.
    if (decimal) {
        const auto i = ConversionBases::decimalAHex(c.CPInicial, 4, 0xFFFF);
        const auto d = ConversionBases::decimalAHex(c.initDatos, 4, 0xFFFF);
        if (!i || !d) {
            error = !i ? noEsDecimal(QStringLiteral("La posición inicial"), c.CPInicial, 65535)
                       : noEsDecimal(QStringLiteral("El inicio de datos"), c.initDatos, 65535);
            return false;
        }
        inicio = *i;
        datos = *d;
    }
    const qint64 n = ConversionBases::cuentaDatos(c.numDatos);
    // A rounded count larger than the grid is refused, and a count of 0 writes no data lines.
    if (n > c.datos.size()) {
        error = QStringLiteral("El número de datos (%1) es mayor que el de celdas de la tabla de datos (%2).")
                    .arg(n)
                    .arg(c.datos.size());
        return false;
    }

    QStringList l;
    l.reserve(int(n) + 16);
    // The count is written as it was typed, and the base line is always written.
    l << cabecera << inicio << datos << c.numDatos << tipoNumeracion << (decimal ? textoDecimal : textoHexadecimal)
      << c.comentario << lineasTexto(c.texto) << separador;
    // Only the first n cells are written; in a decimal view each is converted, so "255" is written
    // as "FF".
    for (qint64 i = 0; i < n; ++i) {
        if (!decimal) {
            l << c.datos[i];
            continue;
        }
        const auto h = ConversionBases::decimalAHex(c.datos[i], 2, 0xFF);
        if (!h) {
            error = noEsDecimal(QStringLiteral("El dato %1").arg(i + 1), c.datos[i], 255);
            return false;
        }
        l << *h;
    }
    // The output list is assigned only at the end, so it stays untouched when an error occurs.
    lineas = l;
    return true;
}

bool FicheroEnsamblador::escribe(const QString& ruta, const ContenidoEnsamblador& contenido, QString& error,
                                 EscrituraArchivo::Modo modo)
{
    QStringList l;
    return lineas(contenido, l, error) && ArchivoTexto::escribeLineas(ruta, l, error, modo);
}

FicheroEnsamblador::Lectura FicheroEnsamblador::interpreta(const QStringList& lineas, Numeracion vistaActual,
                                                           ContenidoEnsamblador& contenido, QString& error)
{
    const qsizetype total = lineas.size();
    // Reports the 1-based number of the first line the file lacks.
    auto termina = [&](qsizetype linea) {
        error = QStringLiteral("El archivo termina antes de la línea %1.").arg(linea);
        return Lectura::Fallo;
    };
    if (total == 0)
        return termina(1);
    // A wrong heading is reported as `Incompatible` rather than `Fallo`, which the document titles
    // "Atención".
    if (lineas[0] != cabecera) {
        error = QStringLiteral("Formato de archivo incompatible");
        return Lectura::Incompatible;
    }
    // At least the heading, three header values and one more line are needed.
    if (total < 5)
        return termina(total + 1);

    ContenidoEnsamblador c;
    c.CPInicial = lineas[1];
    c.initDatos = lineas[2];
    c.numDatos = lineas[3];
    // A file without a base line takes the view's current base.
    c.numeracion = vistaActual;
    qsizetype i = 4;
    if (lineas[4] == tipoNumeracion) {
        if (total < 7)
            return termina(total + 1);
        // Any text other than "decimal" is taken as hexadecimal.
        c.numeracion = lineas[5] == textoDecimal ? Numeracion::Decimal : Numeracion::Hexadecimal;
        c.comentario = lineas[6];
        i = 7;
    } else {
        c.comentario = lineas[4];
        i = 5;
    }

    // The first separator after the header closes the program, so a program line equal to the
    // separator would cut the program short.
    const qsizetype fin = lineas.indexOf(separador, i);
    if (fin < 0) {
        error = QStringLiteral("Falta la línea \"%1\" que cierra el programa.").arg(separador);
        return Lectura::Fallo;
    }
    c.texto = lineas.mid(i, fin - i).join(QStringLiteral("\r\n"));

    // The count is rounded, so "2.5" gives 2, and counts above one per memory byte are refused.
    const qint64 n = ConversionBases::cuentaDatos(c.numDatos);
    if (n > maxDatos) {
        error = QStringLiteral("Línea 4: el número de datos %1 es mayor que %2.").arg(n).arg(maxDatos);
        return Lectura::Fallo;
    }
    // The count is rewritten as the rounded number, and the cells start as "00", so fewer data
    // lines than announced leaves the rest at zero.
    c.numDatos = QString::number(n);
    c.datos = QStringList(n, QStringLiteral("00"));
    const qsizetype numLineasDatos = total - fin - 1;
    // More data lines than the header announces is refused rather than cut.
    if (numLineasDatos > n) {
        error = QStringLiteral("El archivo tiene %1 datos y su cabecera solo anuncia %2.").arg(numLineasDatos).arg(n);
        return Lectura::Fallo;
    }

    const bool decimal = c.numeracion == Numeracion::Decimal;
    for (qsizetype k = 0; k < numLineasDatos; ++k) {
        const QString& dato = lineas[fin + 1 + k];
        if (!decimal) {
            // The hexadecimal view takes each data line as it stands.
            c.datos[k] = dato;
            continue;
        }
        const auto v = ConversionBases::hexADecimal(dato, 2, 0xFFFF);
        if (!v) {
            // The separator sits on 1-based line fin + 1, so data line k is on line fin + 2 + k.
            error = noEsHex(int(fin + 2 + k), dato);
            return Lectura::Fallo;
        }
        c.datos[k] = *v;
    }
    // The addresses are converted last, so "1000" is shown as "4096" in a decimal view.
    if (decimal) {
        const auto inicio = ConversionBases::hexADecimal(c.CPInicial, 1, 0xFFFF);
        if (!inicio) {
            error = noEsHex(2, c.CPInicial);
            return Lectura::Fallo;
        }
        const auto datos = ConversionBases::hexADecimal(c.initDatos, 1, 0xFFFF);
        if (!datos) {
            error = noEsHex(3, c.initDatos);
            return Lectura::Fallo;
        }
        c.CPInicial = *inicio;
        c.initDatos = *datos;
    }
    // The caller's content changes only here, once every check has passed.
    contenido = c;
    return Lectura::Leido;
}

FicheroEnsamblador::Lectura FicheroEnsamblador::lee(const QString& ruta, Numeracion vistaActual,
                                                    ContenidoEnsamblador& contenido, QString& error)
{
    QStringList l;
    if (!ArchivoTexto::leeLineas(ruta, l, error))
        return Lectura::Fallo;
    return interpreta(l, vistaActual, contenido, error);
}
