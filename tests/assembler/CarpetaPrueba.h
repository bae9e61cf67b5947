#pragma once

// A temporary folder for the assembler tests, with its files' paths and
// their lines as the system reads them.
#include "platform/ArchivoTexto.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct CarpetaPrueba {
    QTemporaryDir dir;

    QString ruta(const QString& nombre) const { return dir.filePath(nombre); }
    /// The lines of a file of the folder (none when it cannot be read).
    QStringList lineas(const QString& nombre) const
    {
        QStringList l;
        QString error;
        ArchivoTexto::leeLineas(ruta(nombre), l, error);
        return l;
    }
};
