#include "SelectorFicheros.h"

#include <QFileDialog>

QString SelectorFicheros::filtroEjecutables()
{
    return QStringLiteral("Ejecutable de Vescora (*.EJC *.ejc);;Todos los ficheros (*)");
}

std::optional<QString> SelectorFicherosQt::abre(QWidget* padre, const QString& titulo, const QString& carpeta)
{
    const QString ruta = QFileDialog::getOpenFileName(padre, titulo, carpeta, filtroEjecutables());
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
