/*
 * Translates the editor's document into an output file in two passes over a temporary copy.
 * traduceEn creates and reads the copy, then rellenaArrayEtiquetas (pass 1) resets the shared
 * encoder `cod` and the byte count `total`, recording labels and constants while it counts
 * addresses. Only when pass 1 succeeds do pasadaEjecutable or pasadaHex run pass 2 through
 * codificaPrograma, which hands each line's code to a back end that then appends the data cells.
 * Every step reports through one ResultadoTraduccion: falla for failures that leave existing
 * output alone, errorSentencia for wrong statements, after which traduceEn deletes the output of
 * that name.
 */
#include "assembler/Traductor.h"

#include "platform/ArchivoTexto.h"
#include "platform/Blancos.h"
#include "assembler/CodigoMaquina.h"
#include "assembler/ConversionBases.h"
#include "assembler/CopiaTemporal.h"
#include "assembler/DocumentoEnsamblador.h"
#include "platform/Hex.h"
#include "assembler/RegistrosHex.h"
#include "assembler/SalidaEjecutable.h"

#include <QFile>

namespace {

/// Deletes the temporary copy when the translation ends, whatever the outcome.
class BorraAlSalir
{
public:
    // Holds the copy's path; the removal happens only in the destructor, so every return out of
    // traduceEn after the guard is built deletes the file.
    explicit BorraAlSalir(QString ruta)
        : ruta(std::move(ruta))
    {
    }
    ~BorraAlSalir() { QFile::remove(ruta); }
    // Not copyable: each guard removes its file exactly once, when the one object goes away.
    BorraAlSalir(const BorraAlSalir&) = delete;
    BorraAlSalir& operator=(const BorraAlSalir&) = delete;

private:
    QString ruta;
};

// Records a failure that is not a wrong statement (a file, an address, a data count), for which
// traduceEn leaves any existing output alone. It returns false so that a caller can report and
// stop in one `return falla(...)`; pasada and linea 0 mark no pass and no line.
bool falla(ResultadoTraduccion& r, const QString& mensaje, int pasada = 0, int linea = 0)
{
    r.tipo = ResultadoTraduccion::Tipo::Fallo;
    r.mensaje = mensaje;
    r.pasada = pasada;
    r.linea = linea;
    return false;
}

// Like falla, but of type ErrorSentencia, which makes traduceEn remove the output file of this
// program's name; linea counts from 1 and is 0 when the error belongs to no line.
bool errorSentencia(ResultadoTraduccion& r, const QString& mensaje, int pasada, int linea)
{
    r.tipo = ResultadoTraduccion::Tipo::ErrorSentencia;
    r.mensaje = mensaje;
    r.pasada = pasada;
    r.linea = linea;
    return false;
}

/// A program line without its comment: the text before the first ";", trimmed.
void quitaComentario(QString& linea)
{
    // A line with no ";" is left as it is, untrimmed; "MOV A,B ; copia" becomes "MOV A,B".
    const qsizetype pc = linea.indexOf(u';');
    if (pc >= 0)
        linea = Blancos::quita(linea.left(pc));
}

// The prefix of most statement messages: for n = 7 it is "Error en la linea 7: " followed by a
// line break.
QString enLinea(int n)
{
    return QStringLiteral("Error en la linea %1: \r\n").arg(n);
}

/// A 16-bit address read from hexadecimal text of the copy's header.
bool leeDireccion(const QString& texto, quint16& direccion)
{
    // The address is written only on success; Hex::lee is given FFFFh as the largest value it
    // accepts.
    quint32 v = 0;
    if (!Hex::lee(Blancos::quita(texto), v, 0xFFFF))
        return false;
    direccion = quint16(v);
    return true;
}

/// The data count as typed: blanks around up to nine decimal digits.
bool leeNumDatos(const QString& texto, int& n)
{
    const QString t = Blancos::quita(texto);
    // Empty text, a sign or any other character fails; nine digits at most keep toInt within int,
    // since 999999999 is below its largest value.
    bool bien = !t.isEmpty() && t.size() <= 9;
    for (QChar c : t)
        bien = bien && c >= u'0' && c <= u'9';
    if (bien)
        n = t.toInt();
    return bien;
}

// que names the field in the message; texto is quoted as typed.
QString noEsDireccion(const QString& que, const QString& texto)
{
    return QStringLiteral("%1 \"%2\" no es una dirección hexadecimal de 0000h a FFFFh.").arg(que, texto);
}

} // namespace

// procesaEventos may be empty; avanza then only emits the signal.
Traductor::Traductor(ProcesaEventos procesaEventos, QObject* padre)
    : QObject(padre), procesaEventos(std::move(procesaEventos))
{
}

QString Traductor::nombreSalida(const QString& programaEnsamblador, const QString& extension)
{
    // The name is cut at its first ".", so "suma.v2.ass" with "hex" gives "suma.hex", and so does
    // plain "suma".
    const qsizetype punto = programaEnsamblador.indexOf(u'.');
    return (punto < 0 ? programaEnsamblador + u'.' : programaEnsamblador.left(punto + 1)) + extension;
}

ResultadoTraduccion Traductor::traduce(const DocumentoEnsamblador& documento, bool formatoIntel)
{
    // Both paths end in traduceEn; only pass 2's back end differs.
    return formatoIntel ? ensamblaHex(documento) : ensambla(documento);
}

ResultadoTraduccion Traductor::ensambla(const DocumentoEnsamblador& documento)
{
    return traduceEn(documento, Formato::Ejecutable);
}

ResultadoTraduccion Traductor::ensamblaHex(const DocumentoEnsamblador& documento)
{
    return traduceEn(documento, Formato::Hex);
}

void Traductor::avanza(double valor)
{
    // The signal goes out before events are processed, so a connected bar can repaint during the
    // loop that calls this once per line.
    Q_EMIT progreso(valor);
    if (procesaEventos)
        procesaEventos();
}

ResultadoTraduccion Traductor::traduceEn(const DocumentoEnsamblador& documento, Formato formato)
{
    // r starts as the default result; each step below either fills it with a report or, once pass
    // 2 has written its file, with the output path.
    ResultadoTraduccion r;
    QString error;
    if (!CopiaTemporal::crea(documento, error)) {
        falla(r, error);
        return r;
    }
    // Only the copy this translation created is removed again.
    const BorraAlSalir borrado(documento.ruta(CopiaTemporal::nombre));
    CopiaTemporal copia;
    // The passes read the copy as CopiaTemporal::lee parses it from the file, not the document
    // itself.
    if (!CopiaTemporal::lee(documento.ruta(CopiaTemporal::nombre), copia, error)) {
        falla(r, error);
        return r;
    }
    // Pass 2 runs only when pass 1 returned true; the back end's return value is not needed,
    // because r already carries its report.
    if (rellenaArrayEtiquetas(copia, r)) {
        if (formato == Formato::Ejecutable)
            pasadaEjecutable(documento, copia, r);
        else
            pasadaHex(documento, copia, r);
    }
    // A program with a wrong statement leaves no output behind, so that an
    // older translation is not taken for this one.
    if (r.tipo == ResultadoTraduccion::Tipo::ErrorSentencia) {
        // The extension follows the requested format, so a wrong statement in an Intel HEX
        // translation removes only the .hex file and leaves an .ejc of the same program.
        const QString extension = formato == Formato::Ejecutable ? QStringLiteral("ejc") : QStringLiteral("hex");
        QFile::remove(documento.ruta(nombreSalida(documento.programaEnsamblador, extension)));
    }
    return r;
}

bool Traductor::rellenaArrayEtiquetas(const CopiaTemporal& copia, ResultadoTraduccion& r)
{
    // Labels and constants from an earlier translation are cleared, because pass 2 resolves names
    // only from what this pass records.
    cod.limpia();
    total = 0;
    quint16 inicio = 0;
    // A start address that cannot be read stops the translation in pass 1, with no line marked.
    if (!leeDireccion(copia.inicio, inicio))
        return falla(r, noEsDireccion(QStringLiteral("La posición inicial"), copia.inicio), 1);
    // Counted past FFFFh, so that a program that does not fit in memory is
    // refused instead of wrapping to 0000h.
    quint32 posicion = inicio;

    const int numLineas = int(qMax<qsizetype>(copia.programa.size(), 1));
    for (int n = 1; n <= copia.programa.size(); ++n) {
        avanza(double(n) / (2.0 * numLineas) * 100.0);
        QString linea = copia.programa[n - 1];
        quitaComentario(linea);
        // Comparing the label count before and after encoding tells whether this line declared a
        // label, which the end-of-memory test below needs.
        const int etiquetasAntes = cod.numEtiquetas();
        // Pass 1 passes the current address so that a label receives it. posicion is at most
        // 10000h here, where the cast gives 0000h; the check below refuses any label or byte
        // placed there.
        const QString c = cod.codifica(linea, true, quint16(posicion));

        int bytes = 0;
        // The encoder's own message is used when it gives one; an empty message falls back to a
        // generic syntax error for line n.
        if (c == Codificador::ERROR) {
            return errorSentencia(r,
                                  cod.mensajeErrorEnsamblado.isEmpty()
                                      ? QStringLiteral("Error de Sintaxis en la linea %1.").arg(n)
                                      : cod.mensajeErrorEnsamblado,
                                  1, n);
        } else if (c == Codificador::REPETIDO) {
            // The repeated name is the text before the line's first ":", trimmed.
            return errorSentencia(r,
                                  enLinea(n) + QStringLiteral("Multiple declaración de la etiqueta ")
                                      + Blancos::quita(linea.section(u':', 0, 0)),
                                  1, n);
        } else if (c == Codificador::ERROR_CONSTANTE) {
            return errorSentencia(r, enLinea(n) + cod.mensajeErrorEnsamblado, 1, n);
        } else if (c == Codificador::FALLO) {
            // A statement that cannot be read is as wrong as any other.
            return errorSentencia(r, enLinea(n) + cod.mensajeErrorEnsamblado, 1, n);
        } else if (c == Codificador::CONSTANTE_NO_DEFINIDA) {
            // A constant declared further down: the statement's size is
            // known from its mnemonic; pass 2 encodes it or reports it.
            bytes = cod.longitudPendiente;
        } else if (c != Codificador::NADA && c != Codificador::ETIQUETA && c != Codificador::CONSTANTE) {
            // The code comes back as hexadecimal text, two digits per byte: "3E05" counts 2 bytes.
            bytes = int(c.size() / 2);
        }
        // A byte, or a label, past the last address of memory.
        const bool etiquetaFuera = cod.numEtiquetas() > etiquetasAntes && posicion > 0xFFFF;
        // Ending exactly at FFFFh is allowed: from FFFEh a 2-byte instruction reaches 10000h and
        // passes, while a 3-byte one reaches 10001h and is refused.
        if (etiquetaFuera || posicion + quint32(bytes) > 0x10000)
            return errorSentencia(r, enLinea(n) + QStringLiteral("El programa pasa de la posición FFFFh, la última "
                                                                 "de la memoria."),
                                  1, n);
        posicion += quint32(bytes);
        // total is the program's code size, which pasadaEjecutable later hands to the executable
        // writer.
        total += quint32(bytes);
    }

    // The data area must fit below FFFFh as the code does, or its last bytes
    // would wrap over 0000h. A start or a count that cannot be read is
    // reported where it is used.
    quint16 datos = 0;
    int numDatos = 0;
    // The check applies only when both fields read: from F000h, 4096 data end at FFFFh and pass,
    // while 4097 reach 10001h and are refused, marked on no line.
    if (leeDireccion(copia.datos, datos) && leeNumDatos(copia.numDatos, numDatos)
        && quint32(datos) + quint32(numDatos) > 0x10000)
        return errorSentencia(r,
                              QStringLiteral("Los %1 datos desde la posición %2h pasan de la posición FFFFh, la "
                                             "última de la memoria.")
                                  .arg(numDatos)
                                  .arg(Hex::texto(datos, 4)),
                              1, 0);
    // The labels and constants pass 2 needs are now in cod.
    return true;
}

bool Traductor::codificaPasada2(QString& linea, int n, int numLineas, ResultadoTraduccion& r, QString& codigo)
{
    avanza(double(n) / (2.0 * numLineas) * 100.0 + 50.0);
    Q_EMIT estado(QStringLiteral("ensamblando linea %1").arg(n));
    quitaComentario(linea);
    // No position is given in pass 2: label addresses come from the tables pass 1 built.
    codigo = cod.codifica(linea, false);

    if (codigo == Codificador::ERROR) {
        // Pass 1 lets only unknown labels through, and statements whose
        // constant it had not met yet: say which it is.
        if (cod.etiquetaInexistente) {
            // The missing label is everything after the first blank, trimmed: "JMP  fin" names
            // "fin"; a line without a blank names the whole line.
            const qsizetype blanco = linea.indexOf(u' ');
            return errorSentencia(r,
                                  enLinea(n) + QStringLiteral("La etiqueta %1 no existe")
                                                   .arg(Blancos::quita(linea.mid(blanco + 1))),
                                  2, n);
        }
        return errorSentencia(r,
                              cod.mensajeErrorEnsamblado.isEmpty()
                                  ? QStringLiteral("Error de Sintaxis en la linea %1.").arg(n)
                                  : cod.mensajeErrorEnsamblado,
                              2, n);
    }
    // A constant still undefined after pass 1 has seen every line is never declared; the message
    // quotes the whole line without its comment.
    if (codigo == Codificador::CONSTANTE_NO_DEFINIDA)
        return errorSentencia(r, enLinea(n) + QStringLiteral("La constante %1 no existe").arg(linea), 2, n);
    if (codigo == Codificador::FALLO)
        return errorSentencia(r, enLinea(n) + cod.mensajeErrorEnsamblado, 2, n);
    // Markers for lines without code become empty text, so callers see only real bytes or nothing.
    if (codigo == Codificador::CONSTANTE || codigo == Codificador::ETIQUETA || codigo == Codificador::NADA)
        codigo.clear();
    return true;
}

bool Traductor::codificaPrograma(const CopiaTemporal& copia, ResultadoTraduccion& r,
                                 const std::function<void(int n, const QString& codigo)>& alCodigo)
{
    // Each line is copied before encoding because codificaPasada2 strips its comment in place.
    const int numLineas = int(qMax<qsizetype>(copia.programa.size(), 1));
    for (int n = 1; n <= copia.programa.size(); ++n) {
        QString linea = copia.programa[n - 1];
        QString codigo;
        if (!codificaPasada2(linea, n, numLineas, r, codigo))
            return false;
        // alCodigo runs for every line, including lines without code, so pasadaHex can close its
        // last record at the final line.
        alCodigo(n, codigo);
    }
    return true;
}

bool Traductor::pasadaEjecutable(const DocumentoEnsamblador& documento, const CopiaTemporal& copia,
                                 ResultadoTraduccion& r)
{
    // The writer is fed the code first, then the data cells; nothing reaches disk until escribe,
    // so a failure before it leaves an older output file as it was.
    SalidaEjecutable salida(copia);
    const bool bien = codificaPrograma(copia, r, [&](int, const QString& codigo) {
        if (!codigo.isEmpty())
            salida.agregaCodigo(codigo);
    });
    if (!bien)
        return false;

    int numDatos = 0;
    // The data count is read here, after the whole program has encoded, so a bad count is reported
    // only once the code is known to be right.
    if (!cuentaDatos(documento, numDatos, r))
        return false;
    for (int i = 0; i < numDatos; ++i) {
        QString dato;
        if (!lineaDato(documento, i, dato, r))
            return false;
        salida.agregaDato(dato);
    }

    const QString ruta = documento.ruta(nombreSalida(documento.programaEnsamblador, QStringLiteral("ejc")));
    QString error;
    // escribe also receives total, the code byte count pass 1 measured.
    if (!salida.escribe(ruta, total, error))
        return falla(r, error);
    // r.salida is set only once the file is written.
    r.salida = ruta;
    return true;
}

bool Traductor::pasadaHex(const DocumentoEnsamblador& documento, const CopiaTemporal& copia, ResultadoTraduccion& r)
{
    quint16 direccionCodigo = 0;
    quint16 direccionDatos = 0;
    // Both addresses are read again: pass 1 checked the start, but used the data start only when
    // the data count also read.
    if (!leeDireccion(copia.inicio, direccionCodigo))
        return falla(r, noEsDireccion(QStringLiteral("La posición inicial"), copia.inicio));
    if (!leeDireccion(copia.datos, direccionDatos))
        return falla(r, noEsDireccion(QStringLiteral("El inicio de datos"), copia.datos));

    RegistrosHex registros;
    // The first record opens at the program's start; direccionCodigo follows every byte so that
    // each new record opens at the next free address.
    registros.abre(direccionCodigo);
    const bool bien = codificaPrograma(copia, r, [&](int n, const QString& codigo) {
        for (quint8 b : CodigoMaquina::bytes(codigo)) {
            registros.agrega(b);
            ++direccionCodigo;
        }
        // A statement is never split: the record closes after the line that
        // fills it, and at the end of the program even when empty.
        if (n == copia.programa.size() || registros.numBytes() >= 8) {
            // For instance, 6 bytes followed by a 3-byte line give one 9-byte record, and the next
            // record opens at the address after those 9 bytes.
            registros.cierra();
            registros.abre(direccionCodigo);
        }
    });
    if (!bien)
        return false;

    int numDatos = 0;
    if (!cuentaDatos(documento, numDatos, r))
        return false;
    // Data records start at the data area's own address, apart from the code.
    registros.abre(direccionDatos);
    for (int i = 0; i < numDatos; ++i) {
        quint8 b = 0;
        if (!byteDato(documento, i, b, r))
            return false;
        registros.agrega(b);
        ++direccionDatos;
        // Each datum is one byte, so data records hold exactly 8 and the last holds what remains:
        // 20 data make records of 8, 8 and 4.
        if (i + 1 == numDatos || registros.numBytes() == 8) {
            registros.cierra();
            registros.abre(direccionDatos);
        }
    }
    // termina runs once, after the data loop and before the lines are written out.
    registros.termina();

    const QString ruta = documento.ruta(nombreSalida(documento.programaEnsamblador, QStringLiteral("hex")));
    QString error;
    // The file is written only after all records exist, so a data error above leaves an earlier
    // .hex file whole.
    if (!ArchivoTexto::escribeLineas(ruta, registros.lineas, error))
        return falla(r, error);
    r.salida = ruta;
    return true;
}

bool Traductor::cuentaDatos(const DocumentoEnsamblador& documento, int& n, ResultadoTraduccion& r) const
{
    // The count comes from the document's content, not from the copy pass 1 read.
    const QString& texto = documento.contenido.numDatos;
    if (!leeNumDatos(texto, n))
        return falla(r, QStringLiteral("El número de datos \"%1\" no es un número entero.").arg(texto));
    // Zero data is allowed; a count above the number of grid cells is refused, because lineaDato
    // would index past them.
    if (n > documento.contenido.datos.size())
        return falla(r, QStringLiteral("El número de datos (%1) es mayor que el de celdas de la tabla de datos (%2).")
                            .arg(n)
                            .arg(documento.contenido.datos.size()));
    return true;
}

bool Traductor::lineaDato(const DocumentoEnsamblador& documento, int i, QString& linea, ResultadoTraduccion& r) const
{
    const QString& celda = documento.contenido.datos[i];
    // In the hexadecimal view the cell passes through unchecked here; byteDato checks it for the
    // HEX file.
    if (documento.contenido.numeracion == Numeracion::Hexadecimal) {
        linea = celda;
        return true;
    }
    // decimalAHex gives two digits and refuses values above FFh, so "200" becomes "C8"; the
    // message numbers data from 1.
    const auto h = ConversionBases::decimalAHex(celda, 2, 0xFF);
    if (!h)
        return falla(r, QStringLiteral("El dato %1 \"%2\" no es un número decimal de 0 a 255.").arg(i + 1).arg(celda));
    linea = *h;
    return true;
}

bool Traductor::byteDato(const DocumentoEnsamblador& documento, int i, quint8& byte, ResultadoTraduccion& r) const
{
    QString texto;
    if (!lineaDato(documento, i, texto, r))
        return false;
    quint32 v = 0;
    // The same text the executable file would get must read as hexadecimal 00 to FF to become one
    // byte.
    if (!Hex::lee(Blancos::quita(texto), v, 0xFF))
        return falla(r, QStringLiteral("El dato %1 \"%2\" no es un número hexadecimal de 00 a FF.")
                            .arg(i + 1)
                            .arg(texto));
    byte = quint8(v);
    return true;
}
