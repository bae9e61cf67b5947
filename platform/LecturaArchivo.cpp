/*
 * Reads ordinary files up to a size bound through POSIX calls. abre checks the name with stat
 * before opening it, opens it without waiting, then checks the opened descriptor again with fstat,
 * so a name that came to stand for a folder, device or larger file in between is still refused.
 * lee counts every byte against the bound, and each failure is recorded by falla in estado and
 * errorSistema, which motivo turns into words. leeTodo joins these: one open, reads in 64 KiB
 * chunks until lee gives 0 or -1, then one check of the result.
 */
#include "platform/LecturaArchivo.h"

#include "platform/ErrorSistema.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

LecturaArchivo::LecturaArchivo(qint64 tamanoMaximo)
    : limite(tamanoMaximo)
{
}

LecturaArchivo::~LecturaArchivo()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

LecturaArchivo::Resultado LecturaArchivo::falla(Resultado r, int codigoSistema)
{
    estado = r;
    errorSistema = codigoSistema;
    return r;
}

LecturaArchivo::Resultado LecturaArchivo::abre(const QString& ruta)
{
    // Any earlier file is closed and every field reset, so one reader can open several files in
    // turn.
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    leidos = 0;
    tamanoAbierto = 0;
    estado = Resultado::Bien;
    errorSistema = 0;
    rutaAbierta = ruta;

    const QByteArray nombre = QFile::encodeName(ruta);
    struct stat info;
    if (::stat(nombre.constData(), &info) != 0)
        return falla(Resultado::Apertura, errno);
    if (!S_ISREG(info.st_mode))
        return falla(Resultado::NoNormal);
    if (info.st_size > limite)
        return falla(Resultado::Grande);
    // O_NONBLOCK keeps open from waiting on a writer if the name became a pipe after the stat
    // above.
    const int abierto = ::open(nombre.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (abierto < 0)
        return falla(Resultado::Apertura, errno);
    if (::fstat(abierto, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(abierto);
        return falla(Resultado::NoNormal);
    }
    if (info.st_size > limite) {
        ::close(abierto);
        return falla(Resultado::Grande);
    }
    descriptor = abierto;
    tamanoAbierto = info.st_size;
    return estado;
}

qint64 LecturaArchivo::lee(char* destino, qint64 maximo)
{
    if (descriptor < 0 || estado != Resultado::Bien)
        return -1;
    // One byte past the bound is asked for, so a file that grew is noticed.
    const qint64 pedido = std::min(maximo, limite + 1 - leidos);
    for (;;) {
        const ssize_t n = ::read(descriptor, destino, size_t(std::max<qint64>(pedido, 0)));
        // A read cut short by a signal is simply asked for again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            falla(Resultado::Lectura, errno);
            return -1;
        }
        leidos += n;
        if (leidos > limite) {
            falla(Resultado::Grande);
            return -1;
        }
        return n;
    }
}

QString LecturaArchivo::motivo() const
{
    switch (estado) {
    case Resultado::Bien:
        return {};
    case Resultado::NoNormal:
        return QStringLiteral("no es un fichero normal, sino una carpeta, un dispositivo o una tubería");
    case Resultado::Grande:
        // Integer division: a bound of 16777216 gives "16 MB (16777216 bytes)", and a bound of 1.5
        // MiB shows as 1 MB.
        return QStringLiteral("ocupa más de %1 MB (%2 bytes), el máximo que se admite")
            .arg(limite / (1024 * 1024))
            .arg(limite);
    case Resultado::Apertura:
    case Resultado::Lectura:
        break;
    }
    return ErrorSistema::textoPara(errorSistema, rutaAbierta);
}

bool LecturaArchivo::leeTodo(const QString& ruta, qint64 tamanoMaximo, QByteArray& bytes, QString& error)
{
    LecturaArchivo lectura(tamanoMaximo);
    QByteArray leido;
    if (lectura.abre(ruta) == Resultado::Bien) {
        leido.reserve(lectura.tamano() + 1);
        QByteArray trozo(64 * 1024, Qt::Uninitialized);
        qint64 n = 0;
        while ((n = lectura.lee(trozo.data(), trozo.size())) > 0)
            leido.append(trozo.constData(), n);
    }
    // Checked after the loop, so it covers both a failed open and a read that failed or passed the
    // bound; lee returning 0 at the end leaves Bien.
    if (lectura.resultado() != Resultado::Bien) {
        // Only a failed read says "leer"; a bound passed while reading still says "abrir".
        const char* accion = lectura.resultado() == Resultado::Lectura ? "leer" : "abrir";
        error = QStringLiteral("No se puede %1 el archivo %2: %3").arg(QLatin1String(accion), ruta, lectura.motivo());
        return false;
    }
    // bytes is only written here, once the whole file has been read without trouble.
    bytes = leido;
    return true;
}
