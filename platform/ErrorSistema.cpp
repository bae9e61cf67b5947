/*
 * Maps errno values to fixed Spanish texts, and adds one case for paths that fail only because the
 * working folder vanished. `texto` is a plain switch with no shared state. `textoPara` calls
 * `carpetaDeTrabajoExiste` only for a relative path missing with ENOENT, and otherwise falls back
 * to `texto`. Callers pass the errno saved right after their failed call, since
 * `carpetaDeTrabajoExiste` calls getcwd and may change errno.
 */
#include "platform/ErrorSistema.h"

#include <QDir>

#include <cerrno>
#include <climits>

#include <unistd.h>

// The switch returns one literal per listed code, and anything unlisted falls to the default.
// QStringLiteral builds each string from static data, so a lookup never reads a catalogue at run
// time.
QString ErrorSistema::texto(int codigo)
{
    // The C library's own Spanish texts, from its message catalogue, for
    // every errno value it knows. Values it gives no name (41 and 58) and
    // any other number get its Spanish "unknown error" text.
    switch (codigo) {
    // Cases follow ascending Linux errno order. A new code goes at its numeric place. A name whose
    // value equals one already listed cannot get its own case, because duplicate case labels do
    // not compile.
    case EPERM: return QStringLiteral("Operación no permitida");
    case ENOENT: return QStringLiteral("No existe el fichero o el directorio");
    case ESRCH: return QStringLiteral("No existe el proceso");
    case EINTR: return QStringLiteral("Llamada al sistema interrumpida");
    case EIO: return QStringLiteral("Error de entrada/salida");
    case ENXIO: return QStringLiteral("No existe el dispositivo o la dirección");
    case E2BIG: return QStringLiteral("La lista de argumentos es demasiado larga");
    case ENOEXEC: return QStringLiteral("Formato de ejecutable incorrecto");
    case EBADF: return QStringLiteral("Descriptor de fichero erróneo");
    case ECHILD: return QStringLiteral("No hay ningún proceso hijo");
    // EWOULDBLOCK has the same value as EAGAIN on Linux, so it gets this text through this case
    // and cannot have one of its own.
    case EAGAIN: return QStringLiteral("Recurso no disponible temporalmente");
    case ENOMEM: return QStringLiteral("No se pudo asignar memoria");
    case EACCES: return QStringLiteral("Permiso denegado");
    case EFAULT: return QStringLiteral("Dirección incorrecta");
    case ENOTBLK: return QStringLiteral("Se requiere un dispositivo de bloques");
    case EBUSY: return QStringLiteral("Dispositivo o recurso ocupado");
    case EEXIST: return QStringLiteral("El fichero ya existe");
    case EXDEV: return QStringLiteral("Enlace cruzado entre dispositivos no permitido");
    case ENODEV: return QStringLiteral("No existe el dispositivo");
    case ENOTDIR: return QStringLiteral("No es un directorio");
    case EISDIR: return QStringLiteral("Es un directorio");
    case EINVAL: return QStringLiteral("Argumento inválido");
    case ENFILE: return QStringLiteral("Demasiados ficheros abiertos en el sistema");
    case EMFILE: return QStringLiteral("Demasiados ficheros abiertos");
    case ENOTTY: return QStringLiteral("Función ioctl no apropiada para el dispositivo");
    case ETXTBSY: return QStringLiteral("El fichero de texto está ocupado");
    case EFBIG: return QStringLiteral("Fichero demasiado grande");
    case ENOSPC: return QStringLiteral("No queda espacio en el dispositivo");
    case ESPIPE: return QStringLiteral("Desplazamiento ilegal");
    case EROFS: return QStringLiteral("Sistema de ficheros de sólo lectura");
    case EMLINK: return QStringLiteral("Demasiados enlaces");
    case EPIPE: return QStringLiteral("Tubería rota");
    case EDOM: return QStringLiteral("Argumento numérico fuera del dominio de la función");
    case ERANGE: return QStringLiteral("Resultado numérico fuera de rango");
    case EDEADLK: return QStringLiteral("Se ha evitado un bloqueo de recursos");
    case ENAMETOOLONG: return QStringLiteral("Nombre de fichero demasiado largo");
    case ENOLCK: return QStringLiteral("No se pueden bloquear más ficheros");
    case ENOSYS: return QStringLiteral("Función no implementada");
    case ENOTEMPTY: return QStringLiteral("El directorio no está vacío");
    case ELOOP: return QStringLiteral("Demasiados niveles de enlaces simbólicos");
    case ENOMSG: return QStringLiteral("Ningún mensaje del tipo deseado");
    case EIDRM: return QStringLiteral("El identificador se ha eliminado");
    case ECHRNG: return QStringLiteral("Número de canal fuera de rango");
    case EL2NSYNC: return QStringLiteral("Nivel 2 no sincronizado");
    case EL3HLT: return QStringLiteral("Nivel 3 detenido");
    case EL3RST: return QStringLiteral("Nivel 3 restablecido");
    case ELNRNG: return QStringLiteral("Número de enlace fuera de rango");
    // The catalogue gives this one ENOPROTOOPT's text; it needs its own.
    case EUNATCH: return QStringLiteral("Controlador de protocolo no conectado");
    case ENOCSI: return QStringLiteral("No quedan estructuras CSI disponibles");
    case EL2HLT: return QStringLiteral("Nivel 2 detenido");
    case EBADE: return QStringLiteral("Intercambio inválido");
    case EBADR: return QStringLiteral("El descriptor de fichero solicitado es erróneo");
    case EXFULL: return QStringLiteral("Intercambio lleno");
    case ENOANO: return QStringLiteral("No hay ningún ánodo");
    case EBADRQC: return QStringLiteral("Código de petición incorrecto");
    case EBADSLT: return QStringLiteral("Ranura inválida");
    case EBFONT: return QStringLiteral("Formato de fichero fuente incorrecto");
    // The quoting with a backquote and an apostrophe, as in `stream', is the catalogue's own. It
    // is kept as written rather than turned into plain quotes.
    case ENOSTR: return QStringLiteral("El dispositivo no es un `stream'");
    case ENODATA: return QStringLiteral("No hay datos disponibles");
    case ETIME: return QStringLiteral("El temporizador llegó al final");
    case ENOSR: return QStringLiteral("Alcanzado el límite de recursos de `streams'");
    case ENONET: return QStringLiteral("La máquina no está en red");
    case ENOPKG: return QStringLiteral("El paquete no está instalado");
    case EREMOTE: return QStringLiteral("El objeto es remoto");
    case ENOLINK: return QStringLiteral("El enlace se ha cortado");
    case EADV: return QStringLiteral("Error de anuncio");
    case ESRMNT: return QStringLiteral("Error de `srmount'");
    case ECOMM: return QStringLiteral("Error de comunicación al enviar");
    case EPROTO: return QStringLiteral("Error de protocolo");
    case EMULTIHOP: return QStringLiteral("Se ha intentado un `multihop'");
    // The lowercase start here, and at ELIBSCN, follows the catalogue.
    case EDOTDOT: return QStringLiteral("error específico de RFS");
    case EBADMSG: return QStringLiteral("Mensaje erróneo");
    case EOVERFLOW: return QStringLiteral("Valor demasiado grande para el tipo de datos definido");
    case ENOTUNIQ: return QStringLiteral("El nombre no es único en la red");
    case EBADFD: return QStringLiteral("Descriptor de fichero en mal estado");
    case EREMCHG: return QStringLiteral("La dirección remota ha cambiado");
    case ELIBACC: return QStringLiteral("No se puede acceder a una biblioteca compartida necesaria");
    case ELIBBAD: return QStringLiteral("Accediendo a una biblioteca compartida que está corrompida");
    case ELIBSCN: return QStringLiteral("la sección .lib en el a.out está corrompida");
    case ELIBMAX: return QStringLiteral("Se intentaron enlazar demasiadas bibliotecas compartidas");
    case ELIBEXEC: return QStringLiteral("No se puede ejecutar una biblioteca compartida directamente");
    case EILSEQ: return QStringLiteral("El carácter multibyte o extendido está incompleto o es inválido");
    // ERESTART is listed because the catalogue has a text for it, even though the kernel normally
    // keeps it from reaching a program.
    case ERESTART: return QStringLiteral("La llamada al sistema interrumpida debería volverse a iniciar");
    case ESTRPIPE: return QStringLiteral("Error de tubería de `streams'");
    case EUSERS: return QStringLiteral("Demasiados usuarios");
    case ENOTSOCK: return QStringLiteral("Operación de `socket' en un `no-socket'");
    case EDESTADDRREQ: return QStringLiteral("Se debe especificar la dirección de destino");
    case EMSGSIZE: return QStringLiteral("Mensaje demasiado largo");
    case EPROTOTYPE: return QStringLiteral("Tipo de protocolo incorrecto para el `socket'");
    case ENOPROTOOPT: return QStringLiteral("Protocolo no disponible");
    case EPROTONOSUPPORT: return QStringLiteral("Protocolo no soportado");
    case ESOCKTNOSUPPORT: return QStringLiteral("Tipo de `socket' no soportado");
    // ENOTSUP has this same value on Linux, so an operation reported as unsupported under either
    // name lands here.
    case EOPNOTSUPP: return QStringLiteral("La operación no está soportada");
    case EPFNOSUPPORT: return QStringLiteral("Familia de protocolos no soportada");
    case EAFNOSUPPORT: return QStringLiteral("Esta familia de direcciones no está soportada por el protocolo");
    case EADDRINUSE: return QStringLiteral("La dirección ya se está usando");
    case EADDRNOTAVAIL: return QStringLiteral("No se puede asignar la dirección solicitada");
    case ENETDOWN: return QStringLiteral("La red no está activa");
    case ENETUNREACH: return QStringLiteral("La red es inaccesible");
    case ENETRESET: return QStringLiteral("La conexión de red se perdió al reinicializar");
    case ECONNABORTED: return QStringLiteral("El programa provocó el fin de la conexión");
    case ECONNRESET: return QStringLiteral("Conexión reinicializada por la máquina remota");
    case ENOBUFS: return QStringLiteral("No queda espacio para memoria intermedia");
    case EISCONN: return QStringLiteral("El otro extremo ya está conectado");
    case ENOTCONN: return QStringLiteral("El otro extremo de la conexión no está conectado");
    case ESHUTDOWN: return QStringLiteral("No se puede enviar tras la destrucción del punto de destino");
    case ETOOMANYREFS: return QStringLiteral("Demasiadas referencias: no se pueden solapar");
    case ETIMEDOUT: return QStringLiteral("Expiró el tiempo de conexión");
    case ECONNREFUSED: return QStringLiteral("Conexión rehusada");
    case EHOSTDOWN: return QStringLiteral("El `host' no está operativo");
    case EHOSTUNREACH: return QStringLiteral("No existe ninguna ruta hasta el `host'");
    case EALREADY: return QStringLiteral("La operación ya se está llevando a cabo");
    case EINPROGRESS: return QStringLiteral("Operación en curso");
    case ESTALE: return QStringLiteral("`handle' de fichero en desuso");
    case EUCLEAN: return QStringLiteral("La estructura necesita una limpieza");
    case ENOTNAM: return QStringLiteral("No es un fichero XENIX del tipo `named'");
    case ENAVAIL: return QStringLiteral("No quedan semáforos XENIX disponibles");
    case EISNAM: return QStringLiteral("Es un fichero de tipo `named'");
    case EREMOTEIO: return QStringLiteral("Error de E/S en la máquina remota");
    case EDQUOT: return QStringLiteral("Se ha excedido la cuota de disco");
    case ENOMEDIUM: return QStringLiteral("No se ha encontrado el medio");
    case EMEDIUMTYPE: return QStringLiteral("Tipo de medio erróneo");
    case ECANCELED: return QStringLiteral("Operación cancelada");
    case ENOKEY: return QStringLiteral("La clave requerida no está disponible");
    case EKEYEXPIRED: return QStringLiteral("La clave ha caducado");
    case EKEYREVOKED: return QStringLiteral("La clave ha sido revocada");
    case EKEYREJECTED: return QStringLiteral("La clave fue rechazada por el servicio");
    case EOWNERDEAD: return QStringLiteral("El propietario ha muerto");
    case ENOTRECOVERABLE: return QStringLiteral("El estado es irrecuperable");
    case ERFKILL: return QStringLiteral("Operación imposible por estar la radiofrecuencia desactivada");
    case EHWPOISON: return QStringLiteral("La página de memoria tiene un error de hardware");
    // The number is appended so it is never lost from the message. For example, -3 gives "Error
    // desconocido -3" and 200 gives "Error desconocido 200".
    default: return QStringLiteral("Error desconocido %1").arg(codigo);
    }
}

// Only ENOENT on a relative path can be blamed on the working folder. Every other code, and every
// absolute path, goes straight to `texto`, so getcwd runs only in that one case.
QString ErrorSistema::textoPara(int codigo, const QString& ruta)
{
    // The checks short-circuit left to right. Suppose the folder the program runs in was deleted
    // and "datos/lista.txt" failed with ENOENT: the result is the folder message. For
    // "/tmp/lista.txt" the same ENOENT still reads "No existe el fichero o el directorio".
    if (codigo == ENOENT && QDir::isRelativePath(ruta) && !carpetaDeTrabajoExiste())
        return QStringLiteral("La carpeta de trabajo ya no existe");
    return texto(codigo);
}

// Asks the kernel afresh on every call and caches nothing, so a folder removed between two calls
// is seen by the second.
bool ErrorSistema::carpetaDeTrabajoExiste()
{
    // The kernel gives no path for a working folder that was removed.
    char ruta[PATH_MAX];
    // getcwd fails with ENOENT when the working folder has been unlinked. Any other failure, such
    // as ERANGE for a path longer than the buffer, proves nothing about removal and counts as
    // existing. So only a proven removal changes the message.
    return ::getcwd(ruta, sizeof ruta) != nullptr || errno != ENOENT;
}
