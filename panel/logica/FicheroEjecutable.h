#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// An executable program as its file carries it: the header's addresses and
/// counts, and the code and data bytes.
struct ProgramaEjecutable {
    quint16 direccionInstrucciones = 0; ///< first instruction address
    quint16 direccionDatos = 0;         ///< first data address
    quint32 numCodigo = 0;              ///< N, the header's count of code bytes
    quint32 numDatos = 0;               ///< D, the header's count of data bytes
    /// Every code line up to the separator (may differ in number from N).
    std::vector<quint8> codigo;
    /// The D data lines.
    std::vector<quint8> datos;
};

/// The executable program file (*.EJC): nine header lines (five comments,
/// the first instruction and first data address in hex, the code and data
/// byte counts in decimal), one code byte per line, the separator
/// "---- DaToS ----" and the data bytes. Windows-1252 text with CR LF.
///
/// Reading checks the whole file before anything uses it, so a bad file is
/// refused as a whole with one message that names the line at fault.
class FicheroEjecutable
{
public:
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

    /// Reads and checks a file.
    static Lectura lee(const QString& ruta);
    /// Checks the lines of a file; nombre is the file's name for the message.
    static Lectura interpreta(const QStringList& lineas, const QString& nombre);

    /// The lines the save window writes for a memory range: the header with
    /// the start box's text, the cells' texts and the separator; no data.
    static QStringList lineasSalvado(const QString& textoInicio, const QStringList& celdas);
    /// Writes those lines through a temporary file renamed over the old one.
    static bool escribe(const QString& ruta, const QString& textoInicio, const QStringList& celdas,
                        QString& error);

    /// A count as the save window prints it: a blank, the digits, a blank.
    static QString numeroConBlancos(quint32 numero);
};
