#pragma once

#include <QString>

class Generico;
class Maquina;

/// What a command on memory images leaves behind: whether it did its work
/// and, when not, the message for the user.
struct ResultadoImagen {
    bool bien = true;
    QString mensaje;
};

/// The whole-image commands of the memory window, without the window:
/// loading another image as the working image, saving a copy of the working
/// image, and clearing a page or every page. Image files live in the
/// application folder; the name the user chose counts without its folder and
/// is matched without regard to case, so "Memoria.mdb" and "memoria.mdb"
/// are one image.
class ImagenesMemoria
{
public:
    /// The caption of the memory window for an image file name:
    /// "Estado Interno de la Memoria [" & the name up to its first "." & "]".
    static QString caption(const QString& imagen);

    /// The name of the file in the folder that matches `nombre` without
    /// regard to case (the exact spelling first); empty when there is none.
    static QString buscaEnCarpeta(const QString& carpeta, const QString& nombre);

    /// Makes the chosen image (by its name, in the application folder) the
    /// working image. The file is opened and checked before anything
    /// switches: on any failure the previous image stays the working image,
    /// open and unchanged. On success imagenMemoria takes the file's name
    /// and memoriaModificada is set.
    static ResultadoImagen carga(Generico& generico, Maquina& maquina, const QString& elegido);

    /// Copies the working image, as it is now, to the chosen name in the
    /// application folder, replacing a file there only once the copy is
    /// whole. The working image stays the same file. Saving onto the
    /// working image's own name leaves it as it is.
    static ResultadoImagen salva(const Generico& generico, const Maquina& maquina, const QString& elegido);

    /// Sets every cell of one page (0 to 15) to 00; sets memoriaModificada.
    static ResultadoImagen borraPagina(Maquina& maquina, int pagina);
    /// Sets every cell of the memory to 00 in one transaction, so that a
    /// failure part-way changes nothing; sets memoriaModificada.
    static ResultadoImagen borraTodo(Maquina& maquina);
};
