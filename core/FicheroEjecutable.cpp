/*
 * Reads and checks program files, and produces the lines the save window writes. lee opens the
 * file through LecturaArchivo, turns each failure to open into a message, then hands the lines of
 * LectorLineas to interpretaLineas; interpreta hands a list of lines to the same checker, so both
 * follow one set of rules. interpretaLineas stops at the first fault and gives a Lectura with an
 * empty program, the line at fault and the message. A read error or the size bound met while
 * reading replaces whatever the checker gave.
 */
#include "core/FicheroEjecutable.h"

#include "platform/ArchivoTexto.h"
#include "platform/Blancos.h"
#include "core/Generico.h"
#include "platform/ErrorSistema.h"
#include "platform/Hex.h"
#include "platform/LecturaArchivo.h"
#include "platform/Windows1252.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

const QString FicheroEjecutable::separador = QStringLiteral("---- DaToS ----");
const QString FicheroEjecutable::comentarioInstrucciones =
    QStringLiteral("//posición de la primera instrucción máquina:");
const QString FicheroEjecutable::comentarioDatos = QStringLiteral("//posición del primer dato del programa:");
const QString FicheroEjecutable::comentarioLineas = QStringLiteral("//numero total de lineas del programa:");
const QString FicheroEjecutable::comentarioNumDatos = QStringLiteral("//numero total de datos:");
const QString FicheroEjecutable::comentarioListado =
    QStringLiteral("//Listado en código máquina (en hexadecimal):");

namespace {

// Up to four hex digits once blanks are removed, so "12345" is refused on length alone and never
// reaches Hex::lee.
bool leeDireccion(const QString& linea, quint16& direccion)
{
    const QString t = Blancos::quita(linea);
    quint32 v = 0;
    if (t.size() > 4 || !Hex::lee(t, v, 0xFFFF))
        return false;
    direccion = quint16(v);
    return true;
}

// Decimal digits only, one to five of them, and no more than maxLineas: "65537" has five digits
// but is over the bound, "000012" has six and is refused, and an empty text is refused.
bool leeCuenta(const QString& linea, quint32& cuenta)
{
    const QString t = Blancos::quita(linea);
    if (t.isEmpty() || t.size() > 5)
        return false;
    quint32 v = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + quint32(c.unicode() - u'0');
    }
    if (v > FicheroEjecutable::maxLineas)
        return false;
    cuenta = v;
    return true;
}

// At most two hex digits once blanks are removed, bounded by FFh.
bool leeByte(const QString& linea, quint8& byte)
{
    const QString t = Blancos::quita(linea);
    quint32 v = 0;
    if (t.size() > 2 || !Hex::lee(t, v, 0xFF))
        return false;
    byte = quint8(v);
    return true;
}

QString mensajeFichero(const QString& nombre, const QString& detalle)
{
    return QStringLiteral("El fichero \"%1\" no es un programa ejecutable válido: %2").arg(nombre, detalle);
}

QString mensajeNoNormal(const QString& nombre)
{
    return mensajeFichero(nombre, QStringLiteral("no es un fichero normal, sino una carpeta, un dispositivo o una "
                                                 "tubería."));
}

QString mensajeGrande(const QString& nombre)
{
    return mensajeFichero(nombre, QStringLiteral("ocupa más de %1 MB (%2 bytes), y ningún programa ejecutable "
                                                 "ocupa tanto.")
                                      .arg(FicheroEjecutable::tamanoMaximo / (1024 * 1024))
                                      .arg(FicheroEjecutable::tamanoMaximo));
}

/// Names the file; the reason is read from the path it was opened by, which
/// tells a missing file from a working folder removed since.
QString mensajeApertura(const QString& nombre, const QString& ruta, int codigo)
{
    return QStringLiteral("No se puede abrir el fichero \"%1\": %2")
        .arg(nombre, ErrorSistema::textoPara(codigo, ruta));
}

/// A file's lines one at a time, read through a fixed buffer: a line ends at
/// CR LF, a lone CR or a lone LF, and a last line without an end counts. The
/// reading stops at the file's size bound.
class LectorLineas
{
public:
    // Only a reference is kept, so the LecturaArchivo must outlive the reader.
    explicit LectorLineas(LecturaArchivo& archivo)
        : archivo(archivo)
    {
    }

    /// The next line, decoded from 1252; false at the end of the file, on a
    /// read error or past the bound.
    bool siguiente(QString& linea)
    {
        // Holds the part of a line read so far; a line that spans two buffers is joined here
        // across refills.
        QByteArray bytes;
        for (;;) {
            if (pos == buffer.size() && !rellena()) {
                // Nothing pending when the file runs out means no more lines, so a file ending in
                // a line end gives no extra empty line: "a\n" gives "a" and then false, while
                // "a\n\n" gives "a", "" and then false.
                if (bytes.isEmpty())
                    return false;
                linea = Windows1252::decodifica(bytes);
                return true;
            }
            // trasCR survives a refill, so a CR ending one buffer and a LF starting the next still
            // end one line, not two.
            if (trasCR) {
                // A LF right after a CR ends the same line.
                trasCR = false;
                if (buffer[pos] == '\n') {
                    ++pos;
                    continue;
                }
            }
            qsizetype i = pos;
            while (i < buffer.size() && buffer[i] != '\r' && buffer[i] != '\n')
                ++i;
            bytes.append(buffer.constData() + pos, i - pos);
            pos = i;
            if (i < buffer.size()) {
                // Only a CR can be followed by the LF of the same line end; a LF ends the line by
                // itself.
                trasCR = buffer[i] == '\r';
                ++pos;
                linea = Windows1252::decodifica(bytes);
                return true;
            }
        }
    }

private:
    // Reads up to 64 KB; the buffer is cut to the bytes actually read, and a negative count (an
    // error) leaves it empty and gives false.
    bool rellena()
    {
        buffer.resize(64 * 1024);
        pos = 0;
        const qint64 n = archivo.lee(buffer.data(), buffer.size());
        buffer.resize(qsizetype(std::max<qint64>(n, 0)));
        return n > 0;
    }

    LecturaArchivo& archivo;
    QByteArray buffer;
    qsizetype pos = 0;
    bool trasCR = false;
};

} // namespace

FicheroEjecutable::Lectura FicheroEjecutable::lee(const QString& ruta)
{
    Lectura r;
    // Messages name the file without its folder.
    const QString nombre = QFileInfo(ruta).fileName();
    LecturaArchivo archivo(tamanoMaximo);
    switch (archivo.abre(ruta)) {
    case LecturaArchivo::Resultado::Bien:
        break;
    case LecturaArchivo::Resultado::NoNormal:
        r.error = mensajeNoNormal(nombre);
        return r;
    case LecturaArchivo::Resultado::Grande:
        r.error = mensajeGrande(nombre);
        return r;
    case LecturaArchivo::Resultado::Apertura:
    case LecturaArchivo::Resultado::Lectura:
        r.error = mensajeApertura(nombre, ruta, archivo.codigo());
        return r;
    }
    LectorLineas lector(archivo);
    r = interpretaLineas([&lector](QString& linea) { return lector.siguiente(linea); }, nombre);
    // LectorLineas takes a read error or the size bound for the end of the file, so the checker
    // may have reported a missing separator or even passed a cut-short file; that outcome is
    // thrown away for an empty Lectura holding only this error, with linea 0.
    if (archivo.resultado() != LecturaArchivo::Resultado::Bien) {
        const QString error = archivo.resultado() == LecturaArchivo::Resultado::Grande
            ? mensajeGrande(nombre)
            : QStringLiteral("No se puede leer el fichero \"%1\": %2").arg(nombre, archivo.motivo());
        r = Lectura();
        r.error = error;
    }
    return r;
}

FicheroEjecutable::Lectura FicheroEjecutable::interpreta(const QStringList& lineas, const QString& nombre)
{
    // Captured by reference, so each call of the lambda moves one line on.
    qsizetype i = 0;
    return interpretaLineas(
        [&](QString& linea) {
            if (i >= lineas.size())
                return false;
            linea = lineas[i++];
            return true;
        },
        nombre);
}

FicheroEjecutable::Lectura FicheroEjecutable::interpretaLineas(const SiguienteLinea& siguiente,
                                                               const QString& nombre)
{
    Lectura r;
    // Empties the program, so a refused file never hands on bytes read before its fault; the
    // lambda returns a copy of r for the caller to return.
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
    // When a line is missing, the fault names numero + 1, the line that should have come.
    int numero = 0; // lines read so far
    auto lee = [&](QString& linea) {
        if (!siguiente(linea))
            return false;
        ++numero;
        return true;
    };
    auto noEsByte = [](const QString& linea) {
        return QStringLiteral("\"%1\" no es un byte de uno o dos dígitos hexadecimales.").arg(cita(linea));
    };

    std::array<QString, 9> cabecera;
    for (QString& linea : cabecera)
        if (!lee(linea))
            return falla(numero + 1,
                         QStringLiteral("el fichero termina antes de completar su cabecera de nueve líneas."));

    ProgramaEjecutable& p = r.programa;
    for (auto [n, destino] : {std::pair{2, &p.direccionInstrucciones}, std::pair{4, &p.direccionDatos}}) {
        if (!leeDireccion(cabecera[size_t(n - 1)], *destino))
            return falla(n, QStringLiteral("\"%1\" no es una dirección de 1 a 4 dígitos hexadecimales.")
                                .arg(cita(cabecera[size_t(n - 1)])));
    }
    for (auto [n, destino] : {std::pair{6, &p.numCodigo}, std::pair{8, &p.numDatos}}) {
        if (!leeCuenta(cabecera[size_t(n - 1)], *destino))
            return falla(n, QStringLiteral("\"%1\" no es un número entero de 0 a %2.")
                                .arg(cita(cabecera[size_t(n - 1)]))
                                .arg(maxLineas));
    }
    // The data bytes go from their first address up: they must end at FFFFh
    // at the latest, or the last ones would wrap over 0000h.
    if (quint32(p.direccionDatos) + p.numDatos > 0x10000)
        return falla(8, QStringLiteral("los %1 datos desde la posición %2h pasan de la posición FFFFh, la última de "
                                       "la memoria.")
                            .arg(p.numDatos)
                            .arg(Hex::texto(p.direccionDatos, 4)));

    QString linea;
    // The code bytes run until the separator; their number is not compared with the header's code
    // count.
    for (;;) {
        if (!lee(linea))
            return falla(numero + 1, QStringLiteral("falta la línea \"%1\" que cierra el código.").arg(separador));
        // Compared whole and exactly: a separator with blanks around it is taken as a code byte
        // and refused.
        if (linea == separador)
            break;
        // Checked before the byte is read, so the first code line past maxLineas is the one named.
        if (p.codigo.size() == maxLineas)
            return falla(numero, QStringLiteral("hay más de %1 líneas de código, y ningún programa tiene tantas.")
                                     .arg(maxLineas));
        quint8 byte = 0;
        if (!leeByte(linea, byte))
            return falla(numero, noEsByte(linea));
        p.codigo.push_back(byte);
    }

    // Exactly as many data lines as the header announces are read; anything after the last is
    // never read.
    for (quint32 j = 1; j <= p.numDatos; ++j) {
        if (!lee(linea))
            return falla(numero + 1, QStringLiteral("el fichero termina tras %1 de los %2 datos que anuncia su cabecera.")
                                         .arg(j - 1)
                                         .arg(p.numDatos));
        quint8 byte = 0;
        if (!leeByte(linea, byte))
            return falla(numero, noEsByte(linea));
        p.datos.push_back(byte);
    }
    r.valida = true;
    return r;
}

QString FicheroEjecutable::cita(const QString& linea)
{
    QString texto;
    // A line of exactly maxCita characters is quoted whole, without the ellipsis.
    const qsizetype n = std::min<qsizetype>(linea.size(), maxCita);
    texto.reserve(n + 1);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = linea[i];
        // A tab, for example, is shown as \x09; every Other_Control character fits in two hex
        // digits.
        if (c.category() == QChar::Other_Control)
            texto += QStringLiteral("\\x") + Hex::texto(c.unicode(), 2);
        else
            texto += c;
    }
    if (linea.size() > maxCita)
        texto += QChar(0x2026);
    return texto;
}

QString FicheroEjecutable::numeroConBlancos(quint32 numero)
{
    // 12 gives " 12 ".
    return u' ' + QString::number(numero) + u' ';
}

QStringList FicheroEjecutable::lineasSalvado(const QString& textoInicio, const QStringList& celdas)
{
    // Nine header lines and the separator besides the cells.
    QStringList l;
    l.reserve(celdas.size() + 10);
    // The data address is always written as "0000" and the data count as 0, so the file reads back
    // with no data; the code count is the number of cells, and the start text and the cells are
    // written as given, unchecked.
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
