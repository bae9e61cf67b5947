// Image files that other processes hold, and what saving an image leaves
// beside its target: a copy or a blank image never replaces a file another
// session is using, never deletes a file of the user's, goes through a
// symbolic link, takes any name the filesystem accepts, and tells a failure
// with the system's reason in Spanish.
#include "core/BancoMemoria.h"
#include "core/ErrorMemoria.h"
#include "platform/ErrorSistema.h"
#include "platform/LecturaArchivo.h"
#include "platform/NodoArchivo.h"
#include "tests/core/MensajeDe.h"
#include "tests/core/SegundaCopia.h"
#include "tests/core/SesionMatada.h"
#include "tests/core/TenenciaAjena.h"
#include "tests/platform/ContenidoCarpeta.h"
#include "tests/platform/FallosInyectados.h"
#include "tests/platform/LlamadaDetenida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// An image of its own with one byte set, copied (or made blank) at
/// `destino`; the message of a refusal, empty when it was done.
QString sustituye(const QString& fuente, const QString& destino, bool copia)
{
    return mensajeDe([&] {
        if (copia) {
            BancoMemoria banco(fuente);
            banco.escribe(0x1000, 0x55);
            banco.copiaA(destino);
        } else {
            BancoMemoria::creaEnBlanco(destino);
        }
    });
}

/// The two ways an image takes a file's name, one row each.
void filasCopiaYEnBlanco()
{
    QTest::addColumn<bool>("copia");
    QTest::addRow("copy") << true;
    QTest::addRow("blank image") << false;
}

} // namespace

class TstImagenEnUso : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString fuente;

private Q_SLOTS:
    void init()
    {
        fuente = dir.filePath(QStringLiteral("memoria.mdb"));
        QFile::remove(fuente);
        BancoMemoria::creaEnBlanco(fuente);
    }

    // Another process works on the file: a copy or a blank image over it is
    // refused as in use, and every store of that session, before and after,
    // stays in the file.
    void imagenDeOtraSesion_data()
    {
        filasCopiaYEnBlanco();
    }
    void imagenDeOtraSesion()
    {
        QFETCH(bool, copia);
        QTemporaryDir carpeta;
        const QString prueba = carpeta.filePath(QStringLiteral("prueba.mdb"));
        BancoMemoria::creaEnBlanco(prueba);
        BancoMemoria* enHijo = nullptr;
        QString mensaje;
        const bool muerto = muereTrasTrabajo(
            [&] {
                enHijo = new BancoMemoria(prueba); // never closed: the process dies holding it
                enHijo->escribe(0x1000, 0xA1);
            },
            [&] { mensaje = sustituye(fuente, prueba, copia); }, [&] { enHijo->escribe(0x1001, 0xA2); });
        QVERIFY(muerto);
        QCOMPARE(mensaje, QStringLiteral("La imagen de memoria %1 está en uso por otra copia de Vescora.").arg(prueba));
        BancoMemoria tras(prueba);
        QCOMPARE(tras.lee(0x1000), quint8(0xA1));
        QCOMPARE(tras.lee(0x1001), quint8(0xA2));
    }

    // An image file another process holds: opened, or copied or made blank
    // over, it is refused, and stays as it was. Only another copy that has
    // it open is told as one; a lock that no open image takes (a reader's,
    // an SQLite program's, a save's at work) is told as another program's.
    void retenidaPorOtroProceso_data()
    {
        QTest::addColumn<int>("tenencia");
        QTest::addColumn<QString>("que");
        const std::pair<const char*, const char*> operaciones[] = {
            {"abre", "opened"}, {"copia", "copied over"}, {"en blanco", "made blank over"}};
        for (const auto& [tenencia, nombre] : tenencias())
            for (const auto& [que, como] : operaciones)
                QTest::addRow("%s, %s", nombre, como) << int(tenencia) << QString::fromLatin1(que);
    }
    void retenidaPorOtroProceso()
    {
        QFETCH(int, tenencia);
        QFETCH(QString, que);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("prueba.mdb"));
        BancoMemoria::creaEnBlanco(ruta);
        BancoMemoria(ruta).escribe(0x1000, 0x33);
        const auto antes = NodoArchivo::deRuta(ruta);
        QString mensaje;
        const bool retenida = retenidaMientras(Tenencia(tenencia), ruta, [&] {
            if (que == QStringLiteral("abre"))
                mensaje = mensajeDe([&] { BancoMemoria abierta(ruta); });
            else
                mensaje = sustituye(fuente, ruta, que == QStringLiteral("copia"));
        });
        QVERIFY(retenida);
        QCOMPARE(mensaje, Tenencia(tenencia) == Tenencia::OtraCopia
                              ? QStringLiteral("La imagen de memoria %1 está en uso por otra copia de Vescora.").arg(ruta)
                              : QStringLiteral("La imagen de memoria %1 está bloqueada por otro programa.").arg(ruta));
        QCOMPARE(NodoArchivo::deRuta(ruta), antes);
        QCOMPARE(BancoMemoria(ruta).lee(0x1000), quint8(0x33));
    }

    // The open image stays held whatever this copy opens and closes, under
    // any name of its file: a second copy started afterwards is refused, and
    // every store of the first is kept.
    void imagenAbiertaDeNuevo_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addRow("another name opened and closed") << "otro nombre";
        QTest::addRow("its own name opened and closed") << "mismo nombre";
        QTest::addRow("read by the file reader under another name") << "lector";
        QTest::addRow("opened as an image under another name") << "como imagen";
        QTest::addRow("copied onto another name of itself") << "copia";
    }
    void imagenAbiertaDeNuevo()
    {
        QFETCH(QString, como);
        QTemporaryDir carpeta;
        const QString ruta = carpeta.filePath(QStringLiteral("memoria.mdb"));
        const QString enlace = carpeta.filePath(QStringLiteral("enlace.mdb"));
        BancoMemoria::creaEnBlanco(ruta);
        QCOMPARE(::link(QFile::encodeName(ruta).constData(), QFile::encodeName(enlace).constData()), 0);
        auto primera = std::make_unique<BancoMemoria>(ruta);
        primera->escribe(0x1000, 0x11);
        if (como == "otro nombre" || como == "mismo nombre") {
            const int fd = ::open(QFile::encodeName(como == "otro nombre" ? enlace : ruta).constData(), O_RDONLY);
            QVERIFY(fd >= 0);
            ::close(fd);
        } else if (como == "lector") {
            QByteArray bytes;
            QString error;
            QVERIFY2(LecturaArchivo::leeTodo(enlace, 16 * 1024 * 1024, bytes, error), qPrintable(error));
        } else if (como == "como imagen") {
            QCOMPARE(mensajeDe([&] { BancoMemoria otra(enlace); }),
                     QStringLiteral("La imagen de memoria %1 está en uso por otra copia de Vescora.").arg(enlace));
        } else {
            primera->copiaA(enlace);
        }
        const QString fallo = segundaRechazadaYNadaPerdido(
            ruta, [&](quint16 direccion, quint8 valor) { primera->escribe(direccion, valor); },
            [&] { primera.reset(); });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
        QCOMPARE(BancoMemoria(ruta).lee(0x1000), quint8(0x11));
    }

    // A copy or a blank image the user saves gets the mode of any file he
    // creates (the umask's), or keeps the mode of the file it replaces.
    void permisosDeLoGuardado_data()
    {
        QTest::addColumn<bool>("copia");
        QTest::addColumn<int>("mascara");
        QTest::addColumn<int>("previos"); // the mode of the file replaced; 0: none
        QTest::addColumn<int>("permisos");
        for (const bool copia : {true, false}) {
            const char* que = copia ? "copy" : "blank image";
            QTest::addRow("%s, umask 022", que) << copia << 022 << 0 << 0644;
            QTest::addRow("%s, umask 027", que) << copia << 027 << 0 << 0640;
            QTest::addRow("%s over a file of mode 0604", que) << copia << 022 << 0604 << 0604;
        }
    }
    void permisosDeLoGuardado()
    {
        QFETCH(bool, copia);
        QFETCH(int, mascara);
        QFETCH(int, previos);
        QFETCH(int, permisos);
        QTemporaryDir carpeta;
        const QString destino = carpeta.filePath(QStringLiteral("guardada.mdb"));
        if (previos != 0) {
            BancoMemoria::creaEnBlanco(destino);
            QCOMPARE(::chmod(QFile::encodeName(destino).constData(), mode_t(previos)), 0);
        }
        const int codigo = codigoEnHijo([&] {
            ::umask(mode_t(mascara));
            return sustituye(fuente, destino, copia).isEmpty() ? 0 : 1;
        });
        QCOMPARE(codigo, 0);
        struct stat vista {};
        QCOMPARE(::stat(QFile::encodeName(destino).constData(), &vista), 0);
        QCOMPARE(QString::number(vista.st_mode & 07777, 8), QString::number(permisos, 8));
    }

    // Files of the user's beside the target are never touched, whatever
    // their names look like.
    void archivosDelUsuarioQuedan_data()
    {
        filasCopiaYEnBlanco();
    }
    void archivosDelUsuarioQuedan()
    {
        QFETCH(bool, copia);
        QTemporaryDir carpeta;
        const QString destino = carpeta.filePath(QStringLiteral("a.mdb"));
        const QStringList suyos{QStringLiteral("a.mdb.nuevo"), QStringLiteral("a.mdb.tmp"),
                                QStringLiteral(".a.mdb.swp")};
        for (const QString& nombre : suyos) {
            QFile f(carpeta.filePath(nombre));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(nombre.toUtf8());
        }
        const QString mensaje = sustituye(fuente, destino, copia);
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        for (const QString& nombre : suyos)
            QCOMPARE(bytesDe(carpeta.filePath(nombre)), nombre.toUtf8());
        QCOMPARE(archivosDe(carpeta), (QStringList{QStringLiteral(".a.mdb.swp"), QStringLiteral("a.mdb"),
                                                   QStringLiteral("a.mdb.nuevo"), QStringLiteral("a.mdb.tmp")}));
        QCOMPARE(BancoMemoria(destino).lee(0x1000), quint8(copia ? 0x55 : 0));
    }

    // Through a symbolic link the file it leads to takes the image; the link
    // stays a link.
    void atravesDeUnEnlace_data()
    {
        filasCopiaYEnBlanco();
    }
    void atravesDeUnEnlace()
    {
        QFETCH(bool, copia);
        QTemporaryDir carpeta;
        const QString real = carpeta.filePath(QStringLiteral("real.mdb"));
        const QString enlace = carpeta.filePath(QStringLiteral("enlace.mdb"));
        BancoMemoria::creaEnBlanco(real);
        BancoMemoria(real).escribe(0x1000, 0x77);
        QVERIFY(QFile::link(real, enlace));
        const QString mensaje = sustituye(fuente, enlace, copia);
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        QVERIFY(QFileInfo(enlace).isSymLink());
        QCOMPARE(BancoMemoria(real).lee(0x1000), quint8(copia ? 0x55 : 0));
        QCOMPARE(archivosDe(carpeta), (QStringList{QStringLiteral("enlace.mdb"), QStringLiteral("real.mdb")}));
    }

    // A name of as many bytes as the filesystem allows.
    void nombreMasLargo_data()
    {
        filasCopiaYEnBlanco();
    }
    void nombreMasLargo()
    {
        QFETCH(bool, copia);
        QTemporaryDir carpeta;
        const QString nombre = QString(251, u'n') + QStringLiteral(".mdb");
        const QString destino = carpeta.filePath(nombre);
        const QString mensaje = sustituye(fuente, destino, copia);
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        QCOMPARE(archivosDe(carpeta), QStringList{nombre});
    }

    // A failed save names the file the user chose and gives the system's
    // reason in Spanish.
    void motivosEnCastellano_data()
    {
        QTest::addColumn<bool>("copia");
        QTest::addColumn<QString>("contexto");
        QTest::addRow("copy into a missing folder") << true << "No se puede copiar la imagen de memoria a";
        QTest::addRow("blank image in a missing folder") << false << "No se puede crear la imagen de memoria";
    }
    void motivosEnCastellano()
    {
        QFETCH(bool, copia);
        QFETCH(QString, contexto);
        const QString destino = dir.filePath(QStringLiteral("falta/copia.mdb"));
        const QString mensaje = sustituye(fuente, destino, copia);
        QCOMPARE(mensaje, QStringLiteral("%1 %2: No existe el fichero o el directorio").arg(contexto, destino));
    }

    // A copy or a blank image over an image, killed anywhere in its save,
    // leaves the old image whole and nothing that the next save of that
    // file does not clear.
    void restosDeUnaImagenMatada_data()
    {
        QTest::addColumn<bool>("copia");
        QTest::addColumn<int>("llamada");
        for (const bool copia : {true, false}) {
            const char* que = copia ? "copy" : "blank image";
            QTest::addRow("%s killed while writing", que) << copia << int(SYS_write);
            QTest::addRow("%s killed in the last flush", que) << copia << int(SYS_fsync);
            QTest::addRow("%s killed at the rename", que) << copia << int(SYS_renameat2);
        }
    }
    void restosDeUnaImagenMatada()
    {
        QFETCH(bool, copia);
        QFETCH(int, llamada);
        QTemporaryDir carpeta;
        const QString destino = carpeta.filePath(QStringLiteral("a.mdb"));
        BancoMemoria::creaEnBlanco(destino);
        BancoMemoria(destino).escribe(0x1000, 0x33);
        std::vector<long> llamadas{llamada};
        if (llamada == SYS_renameat2)
            llamadas = renombres();
        std::unique_ptr<BancoMemoria> abierta;
        {
            LlamadaDetenida guardado(
                [&] {
                    if (copia)
                        abierta->copiaA(destino);
                    else
                        BancoMemoria::creaEnBlanco(destino);
                },
                llamadas, 1,
                [&] {
                    if (copia) {
                        abierta = std::make_unique<BancoMemoria>(fuente);
                        abierta->escribe(0x1000, 0x55);
                    }
                });
            EXIGE_DETENCION(guardado);
            QVERIFY(guardado.mata());
        }
        QCOMPARE(BancoMemoria(destino).lee(0x1000), quint8(0x33)); // the old image, whole
        const QString mensaje = sustituye(fuente, destino, copia);
        QVERIFY2(mensaje.isEmpty(), qPrintable(mensaje));
        QCOMPARE(archivosDe(carpeta), QStringList{QStringLiteral("a.mdb")});
        QCOMPARE(BancoMemoria(destino).lee(0x1000), quint8(copia ? 0x55 : 0));
    }

    // An image that cannot be opened says why: its folder cannot be
    // searched, or its logs' names would be too long for the filesystem.
    void motivosAlAbrir_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addRow("open, folder that cannot be searched") << "carpeta";
        QTest::addRow("start-up, folder that cannot be searched") << "arranque";
        QTest::addRow("name too long for its log") << "nombre largo";
    }
    void motivosAlAbrir()
    {
        QFETCH(QString, caso);
        QTemporaryDir carpeta;
        const QString dentro = carpeta.filePath(QStringLiteral("practicas"));
        QVERIFY(QDir().mkdir(dentro));
        const QString nombre = caso == "nombre largo" ? QString(251, u'n') + QStringLiteral(".mdb")
                                                      : QStringLiteral("memoria.mdb");
        const QString ruta = QDir(dentro).filePath(nombre);
        BancoMemoria::creaEnBlanco(ruta);
        QString mensaje;
        if (caso == "nombre largo") {
            mensaje = mensajeDe([&] { BancoMemoria imagen(ruta); });
            QCOMPARE(mensaje, QStringLiteral("La imagen de memoria %1 no se puede abrir: el nombre de su diario sería "
                                             "demasiado largo. Dé a la imagen un nombre más corto.")
                                  .arg(ruta));
            return;
        }
        if (::geteuid() == 0)
            QSKIP("permissions do not bind the superuser");
        QVERIFY(QFile::setPermissions(dentro, QFile::ReadOwner | QFile::WriteOwner));
        mensaje = mensajeDe([&] {
            if (caso == "carpeta")
                BancoMemoria imagen(ruta);
            else
                BancoMemoria::creaEnBlanco(ruta, BancoMemoria::Creacion::SiFalta);
        });
        QFile::setPermissions(dentro, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(mensaje, QStringLiteral("No se puede leer la carpeta %1 de la imagen de memoria %2: Permiso denegado")
                              .arg(dentro, ruta));
    }

    // The working image made only where its name is free, opened, and
    // copied over another file, on filesystems without unnamed files,
    // renames that keep a name, hard links, permissions or marks.
    void sinFunciones_data()
    {
        filasSistemas();
    }
    void sinFunciones()
    {
        QFETCH(int, sistema);
        QTemporaryDir carpeta;
        const QString imagen = carpeta.filePath(QStringLiteral("memoria.mdb"));
        const QString copia = carpeta.filePath(QStringLiteral("copia.mdb"));
        BancoMemoria::creaEnBlanco(copia);
        const int codigo = enHijoConFallos(fallosDe(SistemaArchivos(sistema)), [&] {
            if (!BancoMemoria::creaEnBlanco(imagen, BancoMemoria::Creacion::SiFalta))
                return 1;
            if (BancoMemoria::creaEnBlanco(imagen, BancoMemoria::Creacion::SiFalta))
                return 2; // the name is taken now
            BancoMemoria abierta(imagen);
            abierta.escribe(0x1000, 0x66);
            abierta.copiaA(copia);
            return 0;
        });
        QCOMPARE(codigo, 0);
        QCOMPARE(BancoMemoria(imagen).lee(0x1000), quint8(0x66));
        QCOMPARE(BancoMemoria(copia).lee(0x1000), quint8(0x66));
        QCOMPARE(archivosDe(carpeta), (QStringList{QStringLiteral("copia.mdb"), QStringLiteral("memoria.mdb")}));
    }

    // On a filesystem without renames that keep a name and without hard
    // links, the working image first takes its free name with an empty file.
    // While it stands it is held: a second start-up neither places its own
    // image there nor opens one, and the first goes on. Killed right then,
    // the start-up leaves the empty file, which the next start-up's blank
    // image takes, while an image with bytes is never replaced.
    void reservaDelNombre_data()
    {
        QTest::addColumn<bool>("matado");
        QTest::addRow("the first start-up goes on") << false;
        QTest::addRow("the first start-up killed") << true;
    }
    void reservaDelNombre()
    {
        QFETCH(bool, matado);
        const std::vector<FalloInyectado> fallos = fallosDe(SistemaArchivos::Fat);
        QTemporaryDir carpeta;
        const QString imagen = carpeta.filePath(QStringLiteral("memoria.mdb"));
        // The start-up renames twice: first with RENAME_NOREPLACE, which the
        // filter refuses (the stop at a call's entry comes before the
        // refusal), then over the empty file that has taken the name.
        LlamadaDetenida arranque([&] { BancoMemoria::creaEnBlanco(imagen, BancoMemoria::Creacion::SiFalta); },
                                 renombres(), 2, [&] { instalaFallosOSale(fallos); });
        EXIGE_DETENCION(arranque);
        struct stat vacia {};
        QVERIFY2(::lstat(QFile::encodeName(imagen).constData(), &vacia) == 0, "no empty file holds the name");
        QVERIFY(S_ISREG(vacia.st_mode));
        QCOMPARE(qint64(vacia.st_size), qint64(0));
        const int segundo = enHijoConFallos(fallos, [&] {
            if (BancoMemoria::creaEnBlanco(imagen, BancoMemoria::Creacion::SiFalta))
                return 1; // placed its own image over the first one's name
            const QString mensaje = mensajeDe([&] { BancoMemoria abierta(imagen); });
            return mensaje == QStringLiteral("La imagen de memoria %1 está en uso por otra copia de Vescora.").arg(imagen)
                       ? 0
                       : 2;
        });
        QCOMPARE(segundo, 0);
        if (!matado) {
            QCOMPARE(arranque.sigue(), 0);
            QCOMPARE(BancoMemoria(imagen).lee(0x1000), quint8(0));
        } else {
            QVERIFY(arranque.mata());
            const int siguiente = enHijoConFallos(fallos, [&] {
                if (!BancoMemoria::creaEnBlanco(imagen, BancoMemoria::Creacion::SiFalta))
                    return 1; // the empty file kept as if it were an image
                BancoMemoria(imagen).escribe(0x1000, 0x77);
                return BancoMemoria::creaEnBlanco(imagen, BancoMemoria::Creacion::SiFalta) ? 2 : 0;
            });
            QCOMPARE(siguiente, 0);
            QCOMPARE(BancoMemoria(imagen).lee(0x1000), quint8(0x77));
        }
        QCOMPARE(archivosDe(carpeta), QStringList{QStringLiteral("memoria.mdb")});
    }

    // On a filesystem without renames that keep a name and without hard
    // links, another program that locks the empty file taking the free name
    // each time it is made: the save looks again and again, and then gives
    // that reason, not that another copy holds the image. Nothing is left.
    void reservaBloqueadaCadaVez_data()
    {
        QTest::addColumn<QString>("como");
        QTest::addColumn<QString>("contexto");
        QTest::addRow("copy") << "copia" << "No se puede copiar la imagen de memoria a";
        QTest::addRow("blank image") << "en blanco" << "No se puede crear la imagen de memoria";
        QTest::addRow("working image at start-up") << "si falta" << "No se puede crear la imagen de memoria";
    }
    void reservaBloqueadaCadaVez()
    {
        QFETCH(QString, como);
        QFETCH(QString, contexto);
        QTemporaryDir carpeta;
        const QString destino = carpeta.filePath(QStringLiteral("memoria.mdb"));
        const BancoMemoria abierta(fuente);
        // The new file's own hold goes through; every lock of the empty file
        // after it is refused as held by another.
        std::vector<FalloInyectado> fallos = fallosDe(SistemaArchivos::Fat);
        fallos.push_back({SYS_fcntl, EAGAIN, 1, 0xFFFFFFFFu, quint32(F_OFD_SETLK), 1000, 1});
        const QString mensaje = textoEnHijoConFallos(fallos, [&] {
            return mensajeDe([&] {
                if (como == QLatin1String("copia"))
                    abierta.copiaA(destino);
                else
                    BancoMemoria::creaEnBlanco(destino, como == QLatin1String("si falta")
                                                            ? BancoMemoria::Creacion::SiFalta
                                                            : BancoMemoria::Creacion::Sustituye);
            });
        });
        QCOMPARE(mensaje, QStringLiteral("%1 %2: otro programa lo tiene bloqueado").arg(contexto, destino));
        QCOMPARE(archivosDe(carpeta), QStringList());
    }

    // Another file takes the free name each time, just before the save puts
    // its own there, as another copy's saves would: the save looks again and
    // again, and then says the image is in use, not that a file exists
    // where it meant to replace one. Nothing is left.
    void nombreTomadoCadaVez_data()
    {
        QTest::addColumn<bool>("copia");
        QTest::addRow("copy") << true;
        QTest::addRow("blank image") << false;
    }
    void nombreTomadoCadaVez()
    {
        QFETCH(bool, copia);
        QTemporaryDir carpeta;
        const QString destino = carpeta.filePath(QStringLiteral("memoria.mdb"));
        const BancoMemoria abierta(fuente);
        const QString mensaje = textoEnHijoConFallos({{SYS_linkat, EEXIST}}, [&] {
            return mensajeDe([&] {
                if (copia)
                    abierta.copiaA(destino);
                else
                    BancoMemoria::creaEnBlanco(destino);
            });
        });
        QCOMPARE(mensaje, QStringLiteral("La imagen de memoria %1 está en uso por otra copia de Vescora.").arg(destino));
        QCOMPARE(archivosDe(carpeta), QStringList());
    }

    void discoLlenoEnCastellano()
    {
        // In a child process the file size limit makes the disk refuse the
        // copy part-way.
        const QString destino = dir.filePath(QStringLiteral("copia.mdb"));
        const int codigo = codigoEnHijo([&] {
            BancoMemoria banco(fuente);
            rlimit limite{16384, 16384};
            setrlimit(RLIMIT_FSIZE, &limite);
            try {
                banco.copiaA(destino);
            } catch (const ErrorMemoria& e) {
                const QString inicio = QStringLiteral("No se puede copiar la imagen de memoria a %1: ").arg(destino);
                for (const int motivo : {EFBIG, ENOSPC})
                    if (e.mensaje() == inicio + ErrorSistema::texto(motivo))
                        return 0;
                return 3; // another text
            }
            return 2; // never refused
        });
        QCOMPARE(codigo, 0);
        QVERIFY(!QFile::exists(destino));
    }
};

QTEST_GUILESS_MAIN(TstImagenEnUso)
#include "tst_imagen_en_uso.moc"
