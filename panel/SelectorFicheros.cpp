/*
 * Supplies the filters and the platform dialogs behind `SelectorFicheros`. The program-file pair
 * and the memory-image pair share one pattern: open or save dialog with the matching filter,
 * starting in the given folder.
 */
#include "panel/SelectorFicheros.h"

#include <QFileDialog>

QString SelectorFicheros::filtroEjecutables()
{
    // Entries are separated by ";;", and the first entry is the one selected at start.
    return QStringLiteral("Ejecutable de Vescora (*.EJC *.ejc);;Todos los ficheros (*)");
}

std::optional<QString> SelectorFicherosQt::abre(QWidget* padre, const QString& titulo, const QString& carpeta)
{
    const QString ruta = QFileDialog::getOpenFileName(padre, titulo, carpeta, filtroEjecutables());
    // The dialog returns an empty path when the user cancels; that becomes no value, so callers
    // never get an empty path.
    if (ruta.isEmpty())
        return std::nullopt;
    return ruta;
}

std::optional<QString> SelectorFicherosQt::guarda(QWidget* padre, const QString& titulo, const QString& carpeta)
{
    const QString ruta = QFileDialog::getSaveFileName(padre, titulo, carpeta, filtroEjecutables());
    if (ruta.isEmpty())
        return std::nullopt;
    return ruta;
}

QString SelectorFicheros::filtroImagenes()
{
    return QStringLiteral("Imagen de Memoria (*.MDB *.mdb);;Todos los archivos (*.*)");
}

std::optional<QString> SelectorFicherosQt::abreImagen(QWidget* padre, const QString& titulo, const QString& carpeta)
{
    const QString ruta = QFileDialog::getOpenFileName(padre, titulo, carpeta, filtroImagenes());
    if (ruta.isEmpty())
        return std::nullopt;
    return ruta;
}

std::optional<QString> SelectorFicherosQt::guardaImagen(QWidget* padre, const QString& titulo,
                                                        const QString& carpeta)
{
    const QString ruta = QFileDialog::getSaveFileName(padre, titulo, carpeta, filtroImagenes());
    if (ruta.isEmpty())
        return std::nullopt;
    return ruta;
}
