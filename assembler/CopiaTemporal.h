#pragma once

#include <QString>
#include <QStringList>

/// What the passes read of the temporary copy "sambler.$$$" of the editor's
/// content: the header's three values as written and the program lines up to
/// the first "---- DaToS ----". The data bytes are taken from the editor.
class DocumentoEnsamblador;

struct CopiaTemporal {
    /// The copy's file name, in the program's folder.
    static const QString nombre;

    QString inicio;   ///< line 2: the program's start address in hexadecimal
    QString datos;    ///< line 3: the data address in hexadecimal
    QString numDatos; ///< line 4: the data count as typed
    QStringList programa;

    /// Writes the copy of the document's content into its folder. A file
    /// that already holds the name is the user's: it is left alone and the
    /// copy is refused with a message that says so.
    static bool crea(const DocumentoEnsamblador& documento, QString& error);
    /// Reads the copy. False with a message when it cannot be read or is cut short.
    static bool lee(const QString& ruta, CopiaTemporal& copia, QString& error);
    /// Takes the copy's lines.
    static bool interpreta(const QStringList& lineas, CopiaTemporal& copia, QString& error);
};
