#include "ImagenesMemoria.h"

#include "BancoMemoria.h"
#include "ErrorMemoria.h"
#include "Generico.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

ResultadoImagen falla(const QString& mensaje)
{
    return {false, mensaje};
}

bool mismoArchivo(const QString& a, const QString& b)
{
    const QFileInfo ia(a);
    const QFileInfo ib(b);
    if (ia.exists() && ib.exists())
        return ia.canonicalFilePath() == ib.canonicalFilePath();
    return QDir::cleanPath(ia.absoluteFilePath()) == QDir::cleanPath(ib.absoluteFilePath());
}

} // namespace

QString ImagenesMemoria::caption(const QString& imagen)
{
    const qsizetype punto = imagen.indexOf(u'.');
    return QStringLiteral("Estado Interno de la Memoria [") + (punto < 0 ? imagen : imagen.left(punto))
           + QStringLiteral("]");
}

QString ImagenesMemoria::buscaEnCarpeta(const QString& carpeta, const QString& nombre)
{
    if (nombre.isEmpty())
        return QString();
    const QDir dir(carpeta);
    if (QFileInfo(dir.filePath(nombre)).isFile())
        return nombre;
    const QStringList archivos = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& archivo : archivos)
        if (archivo.compare(nombre, Qt::CaseInsensitive) == 0)
            return archivo;
    return QString();
}

ResultadoImagen ImagenesMemoria::carga(Generico& generico, const QString& elegido)
{
    const QString nombre = QFileInfo(elegido).fileName();
    const QDir carpeta(generico.rutaAplicacion);
    const QString encontrado = buscaEnCarpeta(generico.rutaAplicacion, nombre);
    if (encontrado.isEmpty())
        return falla(QStringLiteral("No existe la imagen de memoria %1")
                         .arg(QDir::toNativeSeparators(carpeta.filePath(nombre))));
    const QString ruta = carpeta.filePath(encontrado);

    // The working image chosen again: it is already open.
    if (generico.baseDatosMemoria && mismoArchivo(generico.baseDatosMemoria->ruta(), ruta)) {
        generico.imagenMemoria = encontrado;
        generico.memoriaModificada = true;
        return {};
    }
    std::unique_ptr<BancoMemoria> nueva;
    try {
        nueva = std::make_unique<BancoMemoria>(ruta);
    } catch (const ErrorMemoria& e) {
        return falla(e.mensaje());
    }
    generico.baseDatosMemoria = std::move(nueva);
    generico.imagenMemoria = encontrado;
    generico.memoriaModificada = true;
    return {};
}

ResultadoImagen ImagenesMemoria::salva(Generico& generico, const QString& elegido)
{
    if (!generico.baseDatosMemoria)
        return falla(QStringLiteral("No hay ninguna imagen de memoria abierta"));
    const QString nombre = QFileInfo(elegido).fileName();
    if (nombre.isEmpty())
        return falla(QStringLiteral("Falta el nombre de la imagen de memoria"));
    // An existing file of another spelling is the same image: replace it.
    const QString existente = buscaEnCarpeta(generico.rutaAplicacion, nombre);
    const QString destino = QDir(generico.rutaAplicacion).filePath(existente.isEmpty() ? nombre : existente);
    if (mismoArchivo(generico.baseDatosMemoria->ruta(), destino))
        return {}; // every write is already in the file
    try {
        generico.baseDatosMemoria->copiaA(destino);
    } catch (const ErrorMemoria& e) {
        return falla(e.mensaje());
    }
    return {};
}

ResultadoImagen ImagenesMemoria::borraPagina(Generico& generico, int pagina)
{
    if (!generico.baseDatosMemoria)
        return falla(QStringLiteral("No hay ninguna imagen de memoria abierta"));
    try {
        generico.baseDatosMemoria->borraPagina(pagina);
    } catch (const ErrorMemoria& e) {
        return falla(e.mensaje());
    }
    generico.memoriaModificada = true;
    return {};
}

ResultadoImagen ImagenesMemoria::borraTodo(Generico& generico)
{
    if (!generico.baseDatosMemoria)
        return falla(QStringLiteral("No hay ninguna imagen de memoria abierta"));
    try {
        generico.baseDatosMemoria->borraTodo();
    } catch (const ErrorMemoria& e) {
        return falla(e.mensaje());
    }
    generico.memoriaModificada = true;
    return {};
}
