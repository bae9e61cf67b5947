#pragma once

// What a save left in a folder, for the tests of the writer and the memory
// image: a file's bytes and every name in the folder.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

/// The bytes of a file; a text that no file holds when it cannot be read.
inline QByteArray bytesDe(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no se lee)");
}

/// Every name in a folder, hidden ones too, in order.
inline QStringList archivosDe(const QString& carpeta)
{
    QStringList nombres =
        QDir(carpeta).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    nombres.sort();
    return nombres;
}

inline QStringList archivosDe(const QTemporaryDir& dir)
{
    return archivosDe(dir.path());
}

/// Every name in a folder, in order, as one text separated by "/", which no
/// name holds: compared whole, a failure shows each name found.
inline QString listaDe(const QString& carpeta)
{
    return archivosDe(carpeta).join(u'/');
}
