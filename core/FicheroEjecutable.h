#pragma once

#include "core/ProgramaEjecutable.h"

#include <QString>
#include <QStringList>

#include <functional>

/// The executable program file (*.EJC): nine header lines (five comments,
/// the first instruction and first data address in hex, the code and data
/// byte counts in decimal), one code byte per line, the separator
/// "---- DaToS ----" and the data bytes. Windows-1252 text with CR LF.
///
/// Reading checks the whole file before anything uses it, so a bad file is
/// refused as a whole with one message that names the line at fault; so is
/// a file whose data bytes would run past FFFFh. Only an ordinary file no
/// larger than `tamanoMaximo` is read, line by line, so the memory a reading
/// takes grows with the program, not with the file. Only spaces count as
/// blanks around a value.
class FicheroEjecutable
{
public:
    /// Largest file that can hold a program: 65536 code and 65536 data
    /// lines of two digits and CR LF take 512 KB; this leaves room for
    /// comments and blanks.
    static constexpr qint64 tamanoMaximo = 4 * 1024 * 1024;
    /// Most code lines (and data lines) a program can have.
    static constexpr quint32 maxLineas = 65536;
    /// Most characters of a line that a message quotes.
    static constexpr int maxCita = 80;

    /// The line that ends the code bytes.
    static const QString separador;
    /// Header comments of lines 1, 3, 5, 7 and 9 as the system writes them.
    static const QString comentarioInstrucciones;
    static const QString comentarioDatos;
    static const QString comentarioLineas;
    static const QString comentarioNumDatos;
    static const QString comentarioListado;

    /// The result of reading a file.
    struct Lectura {
        bool valida = false;
        /// The message for the user when not valid.
        QString error;
        /// The line at fault, counted from 1 (0 when the file could not be read).
        int linea = 0;
        ProgramaEjecutable programa;
    };

    /// Reads and checks a file. Anything that is not an ordinary file (a
    /// folder, a device, a pipe) is refused before it is opened, and so is
    /// a file larger than `tamanoMaximo`.
    static Lectura lee(const QString& ruta);
    /// Checks the lines of a file; nombre is the file's name for the message.
    static Lectura interpreta(const QStringList& lineas, const QString& nombre);
    /// A line as a message quotes it: its first `maxCita` characters, then
    /// "…" when it is longer, with control characters shown as \xNN.
    static QString cita(const QString& linea);

    /// The lines the save window writes for a memory range: the header with
    /// the start box's text, the cells' texts and the separator; no data.
    static QStringList lineasSalvado(const QString& textoInicio, const QStringList& celdas);
    /// Writes those lines through a temporary file renamed over the old one.
    static bool escribe(const QString& ruta, const QString& textoInicio, const QStringList& celdas,
                        QString& error);

    /// A count as the save window prints it: a blank, the digits, a blank.
    static QString numeroConBlancos(quint32 numero);

private:
    /// Gives the next line of a file; false when there is none.
    using SiguienteLinea = std::function<bool(QString& linea)>;
    static Lectura interpretaLineas(const SiguienteLinea& siguiente, const QString& nombre);
};
