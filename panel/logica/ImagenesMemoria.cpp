/*
 * Carries out the memory window's whole-image commands on the machine's image store. Any
 * ErrorMemoria the store throws becomes a ResultadoImagen with bien false and the exception's
 * message, so callers test a value instead of catching. A chosen name is cut to its file name and
 * resolved in the application folder through buscaEnCarpeta, which prefers the exact spelling and
 * then takes a case-insensitive match. carga and salva first ask the store whether the path is its
 * own file, so the open image is never opened again or copied onto itself.
 */
#include "panel/logica/ImagenesMemoria.h"

#include "core/BancoMemoria.h"
#include "core/ErrorMemoria.h"
#include "core/Generico.h"
#include "core/Maquina.h"

#include <QDir>
#include <QFileInfo>


namespace {

// The failing result; a default-built ResultadoImagen ({}) is the success value.
ResultadoImagen falla(const QString& mensaje)
{
    return {false, mensaje};
}

} // namespace

QString ImagenesMemoria::caption(const QString& imagen)
{
    // Only the first dot counts: "mem.v2.mdb" gives "[mem]", and a name without a dot is used
    // whole.
    const qsizetype punto = imagen.indexOf(u'.');
    return QStringLiteral("Estado Interno de la Memoria [") + (punto < 0 ? imagen : imagen.left(punto))
           + QStringLiteral("]");
}

QString ImagenesMemoria::buscaEnCarpeta(const QString& carpeta, const QString& nombre)
{
    // An empty name matches nothing instead of resolving to the folder itself.
    if (nombre.isEmpty())
        return QString();
    const QDir dir(carpeta);
    // The exact spelling is checked first, so the folder is listed only when it is absent.
    if (QFileInfo(dir.filePath(nombre)).isFile())
        return nombre;
    // Hidden files count too; with several case variants the first in name order is returned.
    const QStringList archivos = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& archivo : archivos)
        if (archivo.compare(nombre, Qt::CaseInsensitive) == 0)
            return archivo;
    return QString();
}

ResultadoImagen ImagenesMemoria::carga(Generico& generico, Maquina& maquina, const QString& elegido)
{
    // Any folder in the chosen path is dropped; only the application folder is searched.
    const QString nombre = QFileInfo(elegido).fileName();
    const QDir carpeta(generico.rutaAplicacion);
    const QString encontrado = buscaEnCarpeta(generico.rutaAplicacion, nombre);
    if (encontrado.isEmpty())
        return falla(QStringLiteral("No existe la imagen de memoria %1")
                         .arg(QDir::toNativeSeparators(carpeta.filePath(nombre))));
    // The path carries the spelling found on disk, which both esSuArchivo and abre receive.
    const QString ruta = carpeta.filePath(encontrado);

    // The working image chosen again, under any of its names (a hard link
    // too): it is already open, and is never opened a second time.
    if (maquina.baseDatosMemoria.esSuArchivo(ruta)) {
        generico.imagenMemoria = encontrado;
        // Setting the flag makes the next ModeloFraccionMemoria::refresca read its bytes again.
        maquina.memoriaModificada = true;
        return {};
    }
    // Opened and checked before it replaces the working image (which the
    // image announces).
    try {
        // If abre throws, imagenMemoria is left as it was, so the name still matches the image in
        // use.
        maquina.baseDatosMemoria.abre(ruta);
    } catch (const ErrorMemoria& e) {
        return falla(e.mensaje());
    }
    generico.imagenMemoria = encontrado;
    return {};
}

ResultadoImagen ImagenesMemoria::salva(const Generico& generico, const Maquina& maquina, const QString& elegido)
{
    if (!maquina.baseDatosMemoria.abierta())
        return falla(QStringLiteral("No hay ninguna imagen de memoria abierta"));
    const QString nombre = QFileInfo(elegido).fileName();
    if (nombre.isEmpty())
        return falla(QStringLiteral("Falta el nombre de la imagen de memoria"));
    // An existing file of another spelling is the same image: replace it.
    const QString existente = buscaEnCarpeta(generico.rutaAplicacion, nombre);
    // The on-disk spelling when a file already exists, so it is replaced rather than joined by a
    // second spelling.
    const QString destino = QDir(generico.rutaAplicacion).filePath(existente.isEmpty() ? nombre : existente);
    if (maquina.baseDatosMemoria.esSuArchivo(destino))
        return {}; // every write is already in the file
    try {
        maquina.baseDatosMemoria.copiaA(destino);
    } catch (const ErrorMemoria& e) {
        return falla(e.mensaje());
    }
    return {};
}

ResultadoImagen ImagenesMemoria::borraPagina(Maquina& maquina, int pagina)
{
    try {
        // The page number goes to the store unchanged; any refusal comes back as ErrorMemoria.
        maquina.baseDatosMemoria.borraPagina(pagina);
    } catch (const ErrorMemoria& e) {
        return falla(e.mensaje());
    }
    return {};
}

ResultadoImagen ImagenesMemoria::borraTodo(Maquina& maquina)
{
    try {
        // Any failure of the store arrives here as ErrorMemoria and becomes the message.
        maquina.baseDatosMemoria.borraTodo();
    } catch (const ErrorMemoria& e) {
        return falla(e.mensaje());
    }
    return {};
}
