#pragma once

#include <QString>

/// The text control's plain text files: Windows-1252 text, lines ending in
/// CR LF, no header.
class FicheroTextoLumora
{
public:
    /// Writes texto followed by one CR LF through `EscrituraArchivo`. On
    /// failure returns false with the reason in error; an existing file
    /// stays whole.
    static bool guarda(const QString& ruta, const QString& texto, QString& error);
    /// Reads the file as the control's text: its lines joined by CR LF,
    /// whatever line breaks (CR LF, CR or LF) the file used, without a final
    /// line end. An empty file gives an empty text. Only an ordinary file of
    /// at most `ArchivoTexto::tamanoMaximo` bytes is read. On failure returns
    /// false with the reason in error and leaves texto alone.
    static bool lee(const QString& ruta, QString& texto, QString& error);
};
