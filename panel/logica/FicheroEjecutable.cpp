#include "FicheroEjecutable.h"

#include "ArchivoTexto.h"
#include "Generico.h"
#include "Hex.h"

#include <QFileInfo>

const QString FicheroEjecutable::separador = QStringLiteral("---- DaToS ----");
const QString FicheroEjecutable::comentarioInstrucciones =
    QStringLiteral("//posición de la primera instrucción máquina:");
const QString FicheroEjecutable::comentarioDatos = QStringLiteral("//posición del primer dato del programa:");
const QString FicheroEjecutable::comentarioLineas = QStringLiteral("//numero total de lineas del programa:");
const QString FicheroEjecutable::comentarioNumDatos = QStringLiteral("//numero total de datos:");
const QString FicheroEjecutable::comentarioListado =
    QStringLiteral("//Listado en código máquina (en hexadecimal):");

namespace {

// Counts of 0 through 65536 inclusive are accepted.
constexpr quint32 maxCuenta = 65536;

bool leeDireccion(const QString& linea, quint16& direccion)
{
    const QString t = linea.trimmed();
    quint32 v = 0;
    // The length cap restricts addresses to at most four hex characters before Hex::lee checks the
    // value against 0xFFFF.
    if (t.size() > 4 || !Hex::lee(t, v, 0xFFFF))
        return false;
    direccion = quint16(v);
    return true;
}

bool leeCuenta(const QString& linea, quint32& cuenta)
{
    const QString t = linea.trimmed();
    // Counts are decimal digits only, without a sign, and at most five digits so the value cannot
    // overflow. "65537" passes the digit check but fails the limit. Blanks are trimmed, so " 12 "
    // written by numeroConBlancos reads back as 12.
    if (t.isEmpty() || t.size() > 5)
        return false;
    quint32 v = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + quint32(c.unicode() - u'0');
    }
    if (v > maxCuenta)
        return false;
    cuenta = v;
    return true;
}

bool leeByte(const QString& linea, quint8& byte)
{
    const QString t = linea.trimmed();
    quint32 v = 0;
    if (t.size() > 2 || !Hex::lee(t, v, 0xFF))
        return false;
    byte = quint8(v);
    return true;
}

} // namespace

FicheroEjecutable::Lectura FicheroEjecutable::lee(const QString& ruta)
{
    QStringList lineas;
    QString error;
    if (!ArchivoTexto::leeLineas(ruta, lineas, error)) {
        Lectura r;
        r.error = error;
        return r;
    }
    return interpreta(lineas, QFileInfo(ruta).fileName());
}

FicheroEjecutable::Lectura FicheroEjecutable::interpreta(const QStringList& lineas, const QString& nombre)
{
    Lectura r;
    // Every failure clears the program, so a caller never receives a partly filled one. Returning
    // r lets each check write "return falla(...)".
    auto falla = [&](int linea, const QString& detalle) {
        r.valida = false;
        r.linea = linea;
        r.error = QStringLiteral("El fichero \"%1\" no es un programa ejecutable válido.\r\n\r\nLínea %2: %3")
                      .arg(nombre)
                      .arg(linea)
                      .arg(detalle);
        r.programa = ProgramaEjecutable();
        return r;
    };
    // Line numbers are 1-based, matching the numbers shown to the user.
    auto linea = [&](int numero) { return lineas[numero - 1]; };
    const int total = int(lineas.size());

    if (total < 9)
        return falla(total + 1, QStringLiteral("el fichero termina antes de completar su cabecera de nueve líneas."));

    ProgramaEjecutable& p = r.programa;
    for (auto [numero, destino] : {std::pair{2, &p.direccionInstrucciones}, std::pair{4, &p.direccionDatos}}) {
        if (!leeDireccion(linea(numero), *destino))
            return falla(numero, QStringLiteral("\"%1\" no es una dirección de 1 a 4 dígitos hexadecimales.")
                                     .arg(linea(numero)));
    }
    for (auto [numero, destino] : {std::pair{6, &p.numCodigo}, std::pair{8, &p.numDatos}}) {
        if (!leeCuenta(linea(numero), *destino))
            return falla(numero, QStringLiteral("\"%1\" no es un número entero de 0 a 65536.").arg(linea(numero)));
    }

    int n = 10;
    // Code bytes are read until the exact separator text or the end of the file. A separator line
    // with surrounding blanks does not count as the separator.
    for (; n <= total && linea(n) != separador; ++n) {
        quint8 byte = 0;
        if (!leeByte(linea(n), byte))
            return falla(n, QStringLiteral("\"%1\" no es un byte de uno o dos dígitos hexadecimales.").arg(linea(n)));
        p.codigo.push_back(byte);
    }
    // If there is no separator, the reported line is one past the last line.
    if (n > total)
        return falla(n, QStringLiteral("falta la línea \"%1\" que cierra el código.").arg(separador));

    for (quint32 j = 1; j <= p.numDatos; ++j) {
        // Data byte j is on the j-th line after the separator. Lines beyond the announced count
        // are not read.
        const int numero = n + int(j);
        if (numero > total)
            return falla(numero, QStringLiteral("el fichero termina tras %1 de los %2 datos que anuncia su cabecera.")
                                     .arg(j - 1)
                                     .arg(p.numDatos));
        quint8 byte = 0;
        if (!leeByte(linea(numero), byte))
            return falla(numero,
                         QStringLiteral("\"%1\" no es un byte de uno o dos dígitos hexadecimales.").arg(linea(numero)));
        p.datos.push_back(byte);
    }
    r.valida = true;
    return r;
}

QString FicheroEjecutable::numeroConBlancos(quint32 numero)
{
    // Numbers are written with one blank on each side: 12 becomes " 12 ".
    return u' ' + QString::number(numero) + u' ';
}

QStringList FicheroEjecutable::lineasSalvado(const QString& textoInicio, const QStringList& celdas)
{
    QStringList l;
    l.reserve(celdas.size() + 10);
    // Saving writes the cell count as the code count, address "0000" and a data count of 0. The
    // separator then ends the file, and reading it back returns the cells as code with no data.
    l << comentarioInstrucciones << textoInicio << comentarioDatos << QStringLiteral("0000") << comentarioLineas
      << numeroConBlancos(quint32(celdas.size())) << comentarioNumDatos << numeroConBlancos(0)
      << comentarioListado;
    l << celdas;
    l << separador;
    return l;
}

bool FicheroEjecutable::escribe(const QString& ruta, const QString& textoInicio, const QStringList& celdas,
                                QString& error)
{
    return ArchivoTexto::escribeLineas(ruta, lineasSalvado(textoInicio, celdas), error);
}
