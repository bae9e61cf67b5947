/*
 * Keeps a register of titles and program instances as lock files in one folder: each name maps to
 * a file named by its space and the hex SHA-256 of the name, held exclusively to claim a title and
 * shared to mark an instance.
 */
#include "platform/RegistroTitulos.h"

#include <QCryptographicHash>
#include <QDir>

RegistroTitulos::RegistroTitulos(QString carpeta)
    : carpetaRegistro(std::move(carpeta))
{
}

QString RegistroTitulos::archivoDe(const QString& espacio, const QString& nombre) const
{
    // Hashing gives a fixed-length file name whatever characters the name holds: "titulo-" plus 64
    // hex digits plus ".lock".
    const QByteArray digesto = QCryptographicHash::hash(nombre.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(carpetaRegistro).filePath(espacio + u'-' + QString::fromLatin1(digesto) + QStringLiteral(".lock"));
}

bool RegistroTitulos::existe(const QString& titulo)
{
    return CerrojoArchivo::ocupado(archivoDe(QStringLiteral("titulo"), titulo), CerrojoArchivo::Modo::Exclusivo);
}

std::unique_ptr<CerrojoArchivo> RegistroTitulos::reclama(const QString& titulo)
{
    return CerrojoArchivo::toma(archivoDe(QStringLiteral("titulo"), titulo), CerrojoArchivo::Modo::Exclusivo);
}

std::unique_ptr<CerrojoArchivo> RegistroTitulos::marcaInstancia(const QString& programa, bool& habiaOtra)
{
    const QString ruta = archivoDe(QStringLiteral("instancia"), programa);
    // Checked before this process takes its own shared lock, so that lock does not count.
    habiaOtra = CerrojoArchivo::ocupado(ruta, CerrojoArchivo::Modo::Exclusivo);
    return CerrojoArchivo::toma(ruta, CerrojoArchivo::Modo::Compartido);
}
