#include "platform/PantallaVescora.h"

#include "platform/Descriptor.h"
#include "platform/ErrorSistema.h"
#include "platform/FuenteEnlace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

/// Tries of a socket whose queue of connections is full, and the pause
/// between them: a second in all.
constexpr int intentosConexion = 20;
constexpr auto pausaConexion = std::chrono::milliseconds(50);
/// Tries of the run's lock on its list of programs, which it holds only for
/// an instant, and the pause between them: two seconds in all.
constexpr int intentosCerrojo = 40;
constexpr auto pausaCerrojo = std::chrono::milliseconds(50);
/// The most of a process's environment that is read.
constexpr qint64 entornoMaximo = 1 << 20;

/// Reads the open file `fd` to its end, or up to `maximo` bytes, into
/// `datos`. False when a read fails (errno says why); `datos` then holds
/// what was read before.
bool leeHasta(int fd, qint64 maximo, QByteArray& datos)
{
    char trozo[4096];
    while (datos.size() < maximo) {
        const ssize_t leidos = ::read(fd, trozo, sizeof trozo);
        if (leidos < 0 && errno == EINTR)
            continue;
        if (leidos < 0)
            return false;
        if (leidos == 0)
            break;
        datos.append(trozo, leidos);
    }
    datos.truncate(maximo);
    return true;
}

/// The whole of a small file of /proc, up to `maximo` bytes; empty when it
/// cannot be opened.
QByteArray leeProc(const QByteArray& ruta, qint64 maximo)
{
    Descriptor fd(::open(ruta.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    QByteArray datos;
    if (fd)
        leeHasta(fd.get(), maximo, datos);
    return datos;
}

/// The environment a process was started with, from the file `ruta`, its
/// /proc/PID/environ; empty with `motivo` set when it cannot be read. A
/// process that may not be traced refuses it (one that changed its user,
/// one started from a program this user may not read); a file mounted over
/// it is not the kernel's record, whatever it holds.
QByteArray leeEntorno(const QByteArray& ruta, QString& motivo)
{
    const QString nombre = QFile::decodeName(ruta);
    Descriptor fd(::open(ruta.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    if (!fd) {
        motivo = ErrorSistema::textoPara(errno, nombre);
        return {};
    }
    struct statfs sistema {};
    if (::fstatfs(fd.get(), &sistema) != 0 || sistema.f_type != PROC_SUPER_MAGIC) {
        motivo = QStringLiteral("%1 is not the kernel's record of it").arg(nombre);
        return {};
    }
    QByteArray datos;
    if (!leeHasta(fd.get(), entornoMaximo, datos)) {
        motivo = ErrorSistema::textoPara(errno, nombre);
        return {};
    }
    return datos;
}

/// The process listening on the local socket `ruta` and its user, as the
/// kernel recorded them when it started listening. The connection is made
/// without waiting and closed at once: the program is asked nothing.
enum class Conexion { Hecha, Ninguna, Llena };
Conexion conecta(const QString& ruta, struct ucred& credencial)
{
    const QByteArray nativa = QFile::encodeName(ruta);
    struct sockaddr_un direccion {};
    direccion.sun_family = AF_UNIX;
    if (nativa.size() >= qsizetype(sizeof direccion.sun_path))
        return Conexion::Ninguna; // no source can listen there either
    std::memcpy(direccion.sun_path, nativa.constData(), size_t(nativa.size()));
    for (int intento = 0; intento < intentosConexion; ++intento) {
        Descriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!fd)
            return Conexion::Ninguna;
        int resultado;
        do
            resultado = ::connect(fd.get(), reinterpret_cast<const struct sockaddr*>(&direccion), sizeof direccion);
        while (resultado != 0 && errno == EINTR);
        if (resultado != 0) {
            // A full queue: the program takes no connection now (it may be
            // stopped with many waiting). Anything else: nobody listens.
            if (errno != EAGAIN)
                return Conexion::Ninguna;
            std::this_thread::sleep_for(pausaConexion);
            continue;
        }
        socklen_t longitud = sizeof credencial;
        if (::getsockopt(fd.get(), SOL_SOCKET, SO_PEERCRED, &credencial, &longitud) != 0
            || longitud != sizeof credencial || credencial.pid <= 0)
            return Conexion::Ninguna;
        return Conexion::Hecha;
    }
    return Conexion::Llena;
}

/// The fields of a process's stat line after its command, from the state
/// (field 3) on; empty when the line is not one. The command may hold
/// spaces and parentheses, so the fields follow the last closing one.
QList<QByteArray> camposTrasNombre(const QByteArray& stat)
{
    const qsizetype cierre = stat.lastIndexOf(')');
    if (cierre < 0 || cierre + 2 >= stat.size() || stat.at(cierre + 1) != ' ')
        return {};
    return stat.mid(cierre + 2).trimmed().split(' ');
}

} // namespace

const QByteArray PantallaVescora::variableEjecucion = QByteArrayLiteral("VESCORA_EJECUCION");

const QList<QByteArray>& PantallaVescora::variables()
{
    static const QList<QByteArray> nombres {QByteArrayLiteral("DISPLAY"), QByteArrayLiteral("XAUTHORITY"),
                                            QByteArrayLiteral("VESCORA_PANTALLA_OCULTA"), variableEjecucion};
    return nombres;
}

PantallaVescora::Resultado PantallaVescora::busca(const QString& carpeta, const QStringList& ediciones)
{
    for (const QString& edicion : ediciones) {
        Resultado hallado = buscaEn(FuenteEnlace::rutaSocket(carpeta, edicion), edicion);
        if (hallado.estado != Estado::Ninguna)
            return hallado;
    }
    return {};
}

PantallaVescora::Resultado PantallaVescora::buscaEn(const QString& ruta, const QString& edicion,
                                                   const QByteArray& entorno)
{
    Resultado hallado;
    hallado.edicion = edicion;
    struct ucred credencial {};
    switch (conecta(ruta, credencial)) {
    case Conexion::Ninguna:
        return hallado;
    case Conexion::Llena:
        hallado.estado = Estado::Ocupada;
        return hallado;
    case Conexion::Hecha:
        break;
    }
    // Only this user can listen in the private folder; a socket of anyone
    // else's is not this user's program, whatever it says.
    if (credencial.uid != ::geteuid())
        return hallado;
    hallado.proceso = credencial.pid;
    const QByteArray proc = "/proc/" + QByteArray::number(credencial.pid);
    const char estado = estadoDe(leeProc(proc + "/stat", 4096));
    // Gone, or ended and not yet reaped: it listens no more.
    if (estado == 0 || estado == 'Z' || estado == 'X' || estado == 'x')
        return hallado;
    if (detenido(estado)) {
        hallado.estado = Estado::Detenida;
        return hallado;
    }
    // An environment that cannot be read says nothing of the display: it
    // is not one started with no DISPLAY.
    QString motivo;
    const QByteArray bloque = leeEntorno(entorno.isEmpty() ? proc + "/environ" : entorno, motivo);
    if (!motivo.isEmpty()) {
        hallado.estado = Estado::Ilegible;
        hallado.motivo = motivo;
        return hallado;
    }
    hallado.entorno = variablesDe(bloque, variables());
    hallado.estado = Estado::SinPantalla;
    bool conPantalla = false;
    for (const auto& [nombre, valor] : std::as_const(hallado.entorno)) {
        // Each value travels as one line of text.
        if (valor.contains('\n')) {
            hallado.motivo = QStringLiteral("its %1 holds a line break").arg(QString::fromLatin1(nombre));
            return hallado;
        }
        if (nombre == "DISPLAY" && !valor.isEmpty())
            conPantalla = true;
    }
    if (!conPantalla) {
        hallado.motivo = QStringLiteral("it was started with no DISPLAY");
        return hallado;
    }
    hallado.estado = Estado::Encontrada;
    return hallado;
}

PantallaVescora::Anotacion PantallaVescora::anotaCliente(const QString& carpeta, const QString& ejecucion,
                                                         pid_t proceso, const QString& programa, QString& motivo)
{
    const QFileInfo info(ejecucion);
    if (!info.isAbsolute() || QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(carpeta)) {
        motivo = QStringLiteral("the run's folder %1 is not in the private folder %2").arg(ejecucion, carpeta);
        return Anotacion::SinAnotar;
    }
    const QByteArray ruta = QFile::encodeName(QDir(ejecucion).filePath(QStringLiteral("clientes")));
    Descriptor fd(::open(ruta.constData(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!fd) {
        if (errno == ENOENT)
            return Anotacion::Terminada;
        motivo = ErrorSistema::textoPara(errno, QFile::decodeName(ruta));
        return Anotacion::SinAnotar;
    }
    int intento = 0;
    while (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            motivo = ErrorSistema::textoPara(errno, QFile::decodeName(ruta));
            return Anotacion::SinAnotar;
        }
        // The run holds it only while it takes the file at its end.
        if (++intento >= intentosCerrojo)
            return Anotacion::Terminada;
        std::this_thread::sleep_for(pausaCerrojo);
    }
    struct stat datos {};
    if (::fstat(fd.get(), &datos) != 0 || datos.st_nlink == 0)
        return Anotacion::Terminada;
    if (!S_ISREG(datos.st_mode) || datos.st_uid != ::geteuid()) {
        motivo = QStringLiteral("%1 is not a file of this user's").arg(QFile::decodeName(ruta));
        return Anotacion::SinAnotar;
    }
    const QByteArray inicio = inicioDe(leeProc("/proc/" + QByteArray::number(proceso) + "/stat", 4096));
    if (inicio.isEmpty()) {
        motivo = QStringLiteral("process %1 has ended").arg(proceso);
        return Anotacion::SinAnotar;
    }
    // The name is the rest of the line: a line break or another control
    // character in it would break the list.
    QByteArray nombre = programa.toLocal8Bit();
    for (char& c : nombre) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    const QByteArray linea =
        QByteArray::number(proceso) + ' ' + inicio + (nombre.isEmpty() ? QByteArray() : ' ' + nombre) + '\n';
    const ssize_t escritos = ::write(fd.get(), linea.constData(), size_t(linea.size()));
    if (escritos != linea.size()) {
        motivo = ErrorSistema::textoPara(escritos < 0 ? errno : ENOSPC, QFile::decodeName(ruta));
        return Anotacion::SinAnotar;
    }
    return Anotacion::Anotado;
}

char PantallaVescora::estadoDe(const QByteArray& stat)
{
    const QList<QByteArray> campos = camposTrasNombre(stat);
    return campos.isEmpty() || campos.first().isEmpty() ? char(0) : campos.first().at(0);
}

QByteArray PantallaVescora::inicioDe(const QByteArray& stat)
{
    // The state is field 3 of the line, the start field 22.
    const QList<QByteArray> campos = camposTrasNombre(stat);
    if (campos.size() < 20)
        return {};
    const QByteArray& inicio = campos.at(19);
    if (inicio.isEmpty() || inicio.size() > 20)
        return {};
    for (const char c : inicio) {
        if (c < '0' || c > '9')
            return {};
    }
    return inicio;
}

QList<QPair<QByteArray, QByteArray>> PantallaVescora::variablesDe(const QByteArray& bloque,
                                                                 const QList<QByteArray>& nombres)
{
    QList<QPair<QByteArray, QByteArray>> halladas;
    const QList<QByteArray> entradas = bloque.split('\0');
    for (const QByteArray& nombre : nombres) {
        const QByteArray prefijo = nombre + '=';
        for (const QByteArray& entrada : entradas) {
            if (entrada.startsWith(prefijo)) {
                halladas.append({nombre, entrada.mid(prefijo.size())});
                break;
            }
        }
    }
    return halladas;
}
