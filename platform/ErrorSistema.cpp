#include "platform/ErrorSistema.h"

#include <QDir>

#include <cerrno>
#include <climits>
#include <cstring>

#include <unistd.h>

QString ErrorSistema::texto(int codigo)
{
    // The C library's own Spanish texts.
    switch (codigo) {
    case ENOSPC: return QStringLiteral("No queda espacio en el dispositivo");
    case EDQUOT: return QStringLiteral("Se ha excedido la cuota de disco");
    case EFBIG: return QStringLiteral("Fichero demasiado grande");
    case EACCES: return QStringLiteral("Permiso denegado");
    case EPERM: return QStringLiteral("Operación no permitida");
    case EROFS: return QStringLiteral("Sistema de ficheros de sólo lectura");
    case EIO: return QStringLiteral("Error de entrada/salida");
    case ENOENT: return QStringLiteral("No existe el fichero o el directorio");
    case ENOTDIR: return QStringLiteral("No es un directorio");
    case EISDIR: return QStringLiteral("Es un directorio");
    case EEXIST: return QStringLiteral("El fichero ya existe");
    case ENAMETOOLONG: return QStringLiteral("Nombre de fichero demasiado largo");
    case ELOOP: return QStringLiteral("Demasiados niveles de enlaces simbólicos");
    case EMFILE: return QStringLiteral("Demasiados ficheros abiertos");
    case ENFILE: return QStringLiteral("Demasiados ficheros abiertos en el sistema");
    case EBUSY: return QStringLiteral("Dispositivo o recurso ocupado");
    case ETXTBSY: return QStringLiteral("El fichero de texto está ocupado");
    case ENOMEM: return QStringLiteral("No se pudo asignar memoria");
    case EINVAL: return QStringLiteral("Argumento inválido");
    case EXDEV: return QStringLiteral("Enlace cruzado entre dispositivos no permitido");
    case ENXIO: return QStringLiteral("No existe el dispositivo o la dirección");
    case ENODEV: return QStringLiteral("No existe el dispositivo");
    case EAGAIN: return QStringLiteral("Recurso no disponible temporalmente");
    case EOVERFLOW: return QStringLiteral("Valor demasiado grande para el tipo de datos definido");
    default: return QString::fromLocal8Bit(std::strerror(codigo));
    }
}

QString ErrorSistema::textoPara(int codigo, const QString& ruta)
{
    if (codigo == ENOENT && QDir::isRelativePath(ruta) && !carpetaDeTrabajoExiste())
        return QStringLiteral("La carpeta de trabajo ya no existe");
    return texto(codigo);
}

bool ErrorSistema::carpetaDeTrabajoExiste()
{
    // The kernel gives no path for a working folder that was removed.
    char ruta[PATH_MAX];
    return ::getcwd(ruta, sizeof ruta) != nullptr || errno != ENOENT;
}
