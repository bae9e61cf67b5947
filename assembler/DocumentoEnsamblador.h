#pragma once

#include "assembler/ContenidoEnsamblador.h"
#include "platform/EscrituraArchivo.h"

#include <QString>

/// The program open in the assembler editor, without its window: the
/// content, the folder its files live in, its file name
/// (`programaEnsamblador`) and the modified mark of its text. Saving and
/// opening the assembly text file go through here.
class DocumentoEnsamblador
{
public:
    /// The name of a new program.
    static const QString sinTitulo;

    /// How opening a file went, and what the window shows for it.
    struct Apertura {
        enum class Resultado {
            Abierto,      ///< the program was replaced by the file's
            Incompatible, ///< not an assembly text file: show `mensaje` titled "Atención"
            Fallo,        ///< unreadable or broken: show `mensaje` titled "Error en la Apertura"
        };
        Resultado resultado = Resultado::Abierto;
        QString mensaje;
        QString titulo;
        bool abierto() const { return resultado == Resultado::Abierto; }
    };

    ContenidoEnsamblador contenido;
    /// The folder of the program's files: its own file, the translator's
    /// temporary copy and its output.
    QString carpeta;
    QString programaEnsamblador = sinTitulo;
    /// The text has changed since the program was last opened or saved.
    bool textoModificado = false;

    /// The editor's caption: "Ensamblador de Vescora [" and the program name
    /// up to its first "." (the whole name when it has none) and "]".
    QString titulo() const;
    /// A file of the program's folder.
    QString ruta(const QString& nombre) const;

    /// Writes the content into the program's folder under `nombre`, through
    /// `EscrituraArchivo` (replacing an old file, or only under a free name
    /// with `Modo::Nuevo`). Nothing else changes.
    bool escribe(const QString& nombre, QString& error,
                 EscrituraArchivo::Modo modo = EscrituraArchivo::Modo::Sustituye) const;
    /// Saves as `escribe`; when `adoptar` is true and the file was written,
    /// `nombre` becomes the program's name and the text counts as unmodified.
    bool guarda(const QString& nombre, bool adoptar, QString& error);
    /// Saves into another folder and takes that folder and the name.
    bool guardaComo(const QString& carpetaNueva, const QString& nombre, QString& error);

    /// Replaces the program by the file `nombre` of `carpetaFichero`. The file
    /// is read and checked whole first: only a file taken whole changes the
    /// content, the folder, the name and the modified mark; a refused or
    /// unreadable file leaves the program exactly as it was.
    /// The caller offers to save a modified program first.
    Apertura abre(const QString& carpetaFichero, const QString& nombre);
};
