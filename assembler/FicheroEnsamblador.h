#pragma once

#include "assembler/ContenidoEnsamblador.h"
#include "platform/EscrituraArchivo.h"

#include <QString>
#include <QStringList>

/// The assembly text file (*.ASS): a header line, the start and data
/// addresses in hexadecimal, the data count, "Tipo Numeración" and the view's
/// base, the comment, the program text, "---- DaToS ----" and the data bytes
/// in hexadecimal, one per line. Windows-1252 text with CR LF. An older
/// layout without the two number-base lines is read as well.
class FicheroEnsamblador
{
public:
    /// Line 1 of every assembly text file.
    static const QString cabecera;
    /// Line 5 of the current layout.
    static const QString tipoNumeracion;
    /// The line that ends the program text.
    static const QString separador;

    /// How reading a file went.
    enum class Lectura {
        Leido,        ///< the whole file was taken
        Incompatible, ///< line 1 is not the header
        Fallo,        ///< the file could not be read or is cut short or wrong
    };

    /// The file's lines for a content: addresses and data converted to
    /// hexadecimal in the decimal view. Fails with a message when a value is
    /// not a number of its range, or the count asks for more data cells than
    /// the content holds.
    static bool lineas(const ContenidoEnsamblador& contenido, QStringList& lineas, QString& error);
    /// Writes a content through `EscrituraArchivo`: a failure says why and
    /// leaves the old file whole.
    static bool escribe(const QString& ruta, const ContenidoEnsamblador& contenido, QString& error,
                        EscrituraArchivo::Modo modo = EscrituraArchivo::Modo::Sustituye);

    /// Takes a file's lines into `contenido`, converting to the decimal view
    /// when the file says "decimal". A file of the older layout is shown in
    /// `vistaActual`. On any result but Leido, `contenido` is left alone and
    /// `error` holds the message.
    static Lectura interpreta(const QStringList& lineas, Numeracion vistaActual, ContenidoEnsamblador& contenido,
                              QString& error);
    /// Reads and takes a file: an ordinary file of at most
    /// `ArchivoTexto::tamanoMaximo` bytes.
    static Lectura lee(const QString& ruta, Numeracion vistaActual, ContenidoEnsamblador& contenido,
                       QString& error);

    /// The program text's lines as they are written: split at every line
    /// break, so a text that ends with one gives a last empty line and an
    /// empty text one empty line.
    static QStringList lineasTexto(const QString& texto);
};
