// The new file of a save where the filesystem grants no locks, keeps no
// marks, shares no locks between machines, or has every fixed name of a
// target taken: the user's file is saved, nothing is left behind, and
// nothing of another user's or of another save is removed or put in place.
#include "platform/ErrorSistema.h"
#include "platform/EscrituraArchivo.h"
#include "tests/platform/ContenidoCarpeta.h"
#include "tests/platform/FallosInyectados.h"
#include "tests/platform/LlamadaDetenida.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <tuple>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

void escribeDirecto(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

/// A save in this process: 0 when it was done, else 1.
int guarda(const QString& ruta, const QByteArray& bytes,
           EscrituraArchivo::Modo modo = EscrituraArchivo::Modo::Sustituye)
{
    QString error;
    return EscrituraArchivo::escribe(ruta, bytes, error, modo) ? 0 : 1;
}

/// The one name that stands in a folder now and did not before; else what
/// does.
QString nombreNuevo(const QTemporaryDir& dir, const QStringList& previos)
{
    QStringList nuevos = archivosDe(dir);
    for (const QString& nombre : previos)
        nuevos.removeAll(nombre);
    return nuevos.size() == 1 ? nuevos.first() : QStringLiteral("(new: %1)").arg(nuevos.join(u' '));
}

/// How a save of another user is made.
enum class OtroUsuario {
    Supuesto,      ///< the saving process reads another user id from the kernel
    GuardaRoot,    ///< the killed save was nobody's, root saves
    GuardaUsuario, ///< the killed save was root's, nobody saves
};

uid_t uidDe(const char* usuario)
{
    const passwd* p = ::getpwnam(usuario);
    return p ? p->pw_uid : uid_t(-1);
}

} // namespace

class TstArchivoProvisional : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Where the filesystem grants no locks, every save still saves the
    // user's file and leaves nothing behind, however often it is made.
    void guardadoSinCerrojos_data()
    {
        QTest::addColumn<int>("sistema");
        QTest::addRow("unnamed files") << -1;
        QTest::addRow("no unnamed files") << int(SistemaArchivos::SinAnonimos);
        QTest::addRow("FAT") << int(SistemaArchivos::Fat);
    }
    void guardadoSinCerrojos()
    {
        QFETCH(int, sistema);
        const std::vector<FalloInyectado> fallos = cerrojosRehusados(
            ENOLCK, sistema < 0 ? std::vector<FalloInyectado>{} : fallosDe(SistemaArchivos(sistema)));
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("programa.ass"));
        const QString nuevo = dir.filePath(QStringLiteral("nuevo.ass"));
        escribeDirecto(ruta, "viejo");
        for (int vez = 0; vez < 6; ++vez) {
            const QByteArray bytes = "guardado " + QByteArray::number(vez);
            QCOMPARE(enHijoConFallos(fallos, [&] { return guarda(ruta, bytes); }), 0);
            QCOMPARE(bytesDe(ruta), bytes);
            QCOMPARE(archivosDe(dir), QStringList{QStringLiteral("programa.ass")});
        }
        QCOMPARE(enHijoConFallos(fallos, [&] { return guarda(nuevo, "nuevo", EscrituraArchivo::Modo::Nuevo); }), 0);
        QCOMPARE(bytesDe(nuevo), QByteArray("nuevo"));
        QCOMPARE(archivosDe(dir), (QStringList{QStringLiteral("nuevo.ass"), QStringLiteral("programa.ass")}));
    }

    // A save to a new name whose new file cannot be locked, for any reason
    // but "this filesystem grants no locks", is refused and leaves nothing
    // behind; a lock request that every time comes back interrupted ends the
    // save instead of keeping it waiting for ever.
    void cerrojoNuevoRehusado_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<int>("sistema");
        for (const int codigo : {EINTR, ENOMEM}) {
            QTest::addRow("%s, no unnamed files", codigo == EINTR ? "EINTR" : "ENOMEM")
                << codigo << int(SistemaArchivos::SinAnonimos);
            QTest::addRow("%s, FAT", codigo == EINTR ? "EINTR" : "ENOMEM") << codigo << int(SistemaArchivos::Fat);
        }
    }
    void cerrojoNuevoRehusado()
    {
        QFETCH(int, codigo);
        QFETCH(int, sistema);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("nuevo.ass"));
        const auto fallos = cerrojosRehusados(codigo, fallosDe(SistemaArchivos(sistema)));
        QCOMPARE(enHijoConFallos(fallos, [&] { return guarda(ruta, "nuevo"); }, 20), 1);
        QCOMPARE(archivosDe(dir), QStringList());
    }

    // Without renames that keep a name and without hard links (FAT), a save
    // to a free name first takes it with an empty file, which it locks. A
    // lock that fails refuses the save for the lock's own reason: another
    // program holds it (it opened the file the moment it was made), or the
    // request failed; never as if the name were taken. Nothing is left.
    void reservaRehusada_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<bool>("nuevo");
        QTest::addColumn<QString>("motivo");
        const QString bloqueado = QStringLiteral("otro programa lo tiene bloqueado");
        const std::tuple<int, const char*, QString> codigos[] = {
            {EAGAIN, "EAGAIN", bloqueado},
            {EACCES, "EACCES", bloqueado},
            {ENOMEM, "ENOMEM", ErrorSistema::texto(ENOMEM)},
        };
        for (const bool nuevo : {true, false})
            for (const auto& [codigo, nombre, motivo] : codigos)
                QTest::addRow("%s, %s", nombre, nuevo ? "new file" : "save to a free name")
                    << codigo << nuevo << motivo;
    }
    void reservaRehusada()
    {
        QFETCH(int, codigo);
        QFETCH(bool, nuevo);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("nuevo.ass"));
        // Only the request at once fails: the new file's own lock waits.
        std::vector<FalloInyectado> fallos = fallosDe(SistemaArchivos::Fat);
        fallos.push_back({SYS_fcntl, codigo, 1, 0xFFFFFFFFu, quint32(F_OFD_SETLK)});
        const QString dicho = textoEnHijoConFallos(fallos, [&] {
            QString error;
            const auto modo = nuevo ? EscrituraArchivo::Modo::Nuevo : EscrituraArchivo::Modo::Sustituye;
            return EscrituraArchivo::escribe(ruta, "nuevo", error, modo) ? QStringLiteral("saved") : error;
        });
        QCOMPARE(dicho, QStringLiteral("No se puede escribir el archivo %1: %2").arg(ruta, motivo));
        QCOMPARE(archivosDe(dir), QStringList());
    }

    // Where files carry no marks but the filesystem keeps owners (ramfs, a
    // network or shared folder), what a killed save of one user left is
    // never removed by a save of another, even one the folder and the file
    // let remove it. Run by root, the users are real: neither root's file
    // is removed by an ordinary user, in a folder both may write, nor the
    // ordinary user's by root. By anyone, the saving process is told by the
    // kernel that it is another user (its geteuid refused, so it reads
    // uid -1) while its rights stay those of the file's owner.
    void restosDeOtroUsuario_data()
    {
        QTest::addColumn<int>("como");
        QTest::addRow("saved over by a process of another user id") << int(OtroUsuario::Supuesto);
        if (::geteuid() == 0) {
            QTest::addRow("an ordinary user's, saved over by root") << int(OtroUsuario::GuardaRoot);
            QTest::addRow("root's, saved over by an ordinary user") << int(OtroUsuario::GuardaUsuario);
        }
    }
    void restosDeOtroUsuario()
    {
        QFETCH(int, como);
        const uid_t usuario = uidDe("nobody");
        QVERIFY(usuario != uid_t(-1));
        std::vector<FalloInyectado> fallos = fallosDe(SistemaArchivos::SinMarcas);
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
        const QString ruta = dir.filePath(QStringLiteral("programa.ass"));
        escribeDirecto(ruta, "viejo");
        QVERIFY(QFile::setPermissions(ruta, QFileDevice::Permissions(0x6666)));
        const auto comoUsuario = [&] {
            if (::setgid(usuario) != 0 || ::setuid(usuario) != 0)
                ::_exit(96);
        };
        // What a save killed at its rename leaves: its new file, under a
        // name of its own.
        const QStringList previos = archivosDe(dir);
        {
            LlamadaDetenida matado([&] { guarda(ruta, "del guardado matado"); }, renombres(), 1, [&] {
                if (OtroUsuario(como) == OtroUsuario::GuardaRoot)
                    comoUsuario();
                instalaFallosOSale(fallos);
            });
            EXIGE_DETENCION(matado);
            QVERIFY(matado.mata());
        }
        const QString resto = nombreNuevo(dir, previos);
        QVERIFY2(resto.startsWith(u'.'), qPrintable(resto));
        const QByteArray suyo = bytesDe(dir.filePath(resto));
        if (OtroUsuario(como) == OtroUsuario::Supuesto)
            fallos.push_back({SYS_geteuid, EPERM});
        const int codigo = enHijoConFallos(fallos, [&] {
            if (OtroUsuario(como) == OtroUsuario::GuardaUsuario)
                comoUsuario();
            return guarda(ruta, "nuevo");
        });
        QCOMPARE(codigo, 0);
        QCOMPARE(bytesDe(ruta), QByteArray("nuevo"));
        QCOMPARE(archivosDe(dir), (QStringList{resto, QStringLiteral("programa.ass")}));
        QCOMPARE(bytesDe(dir.filePath(resto)), suyo);
    }

    // Where locks are not shared between machines, another machine's save
    // may take this save's new file for a killed save's, remove it and put
    // its own, half written, under the same name. The rename would then put
    // the other save's file in place and this save report success: instead
    // this save is made again, whole.
    void nuevoArchivoPerdido()
    {
        const std::vector<FalloInyectado> fallos = fallosDe(SistemaArchivos::SinAnonimos);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("programa.ass"));
        escribeDirecto(ruta, "viejo");
        const QByteArray completo(64 * 1024, 'A');
        const QStringList antes = archivosDe(dir);
        LlamadaDetenida guardado([&] { ::_exit(guarda(ruta, completo)); }, {SYS_fsync, SYS_fdatasync}, 1,
                                 [&] { instalaFallosOSale(fallos); });
        EXIGE_DETENCION(guardado);
        const QString suyo = nombreNuevo(dir, antes);
        QVERIFY2(suyo.startsWith(u'.'), qPrintable(suyo));
        // The other machine's save: the file gone, its own in the name.
        const QString hueco = dir.filePath(suyo);
        QVERIFY(QFile::remove(hueco));
        escribeDirecto(hueco, "a medio escribir");
        QCOMPARE(guardado.sigue(), 0);
        QCOMPARE(bytesDe(ruta), completo);
        QCOMPARE(bytesDe(hueco), QByteArray("a medio escribir"));
    }

    // Every fixed name of a target taken by what a save may not remove, or
    // by saves at work: the save is still made, and all of it stays.
    void nombresFijosOcupados_data()
    {
        QTest::addColumn<bool>("anonimos");
        QTest::addColumn<bool>("enCurso");
        QTest::addRow("unnamed files, names taken by others' things") << true << false;
        QTest::addRow("no unnamed files, names taken by others' things") << false << false;
        QTest::addRow("unnamed files, four saves at work") << true << true;
        QTest::addRow("no unnamed files, four saves at work") << false << true;
    }
    void nombresFijosOcupados()
    {
        QFETCH(bool, anonimos);
        QFETCH(bool, enCurso);
        const std::vector<FalloInyectado> fallos =
            anonimos ? std::vector<FalloInyectado>{} : fallosDe(SistemaArchivos::SinAnonimos);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("programa.ass"));
        escribeDirecto(ruta, "viejo");
        // The first fixed name is the one a killed save leaves; the others
        // differ in their last digit.
        const QStringList previos = archivosDe(dir);
        {
            LlamadaDetenida matado([&] { guarda(ruta, "del guardado matado"); }, renombres(), 1,
                                   [&] { instalaFallosOSale(fallos); });
            EXIGE_DETENCION(matado);
            QVERIFY(matado.mata());
        }
        const QString primero = nombreNuevo(dir, previos);
        QVERIFY2(primero.startsWith(u'.') && primero.endsWith(u'0'), qPrintable(primero));
        QVERIFY(QFile::remove(dir.filePath(primero)));
        QStringList huecos;
        for (int i = 0; i < 4; ++i)
            huecos << primero.chopped(1) + QString::number(i);

        std::vector<std::unique_ptr<LlamadaDetenida>> enMarcha;
        if (enCurso) {
            // Four saves stopped at their rename, each holding a fixed name.
            for (int i = 0; i < 4; ++i) {
                enMarcha.push_back(std::make_unique<LlamadaDetenida>(
                    [&] { guarda(ruta, "en marcha"); }, renombres(), 1, [&] { instalaFallosOSale(fallos); }));
                EXIGE_DETENCION(*enMarcha.back());
            }
        } else {
            QVERIFY(QDir(dir.path()).mkdir(huecos[0]));
            QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(huecos[1])).constData(), 0600), 0);
            QVERIFY(QFile::link(ruta, dir.filePath(huecos[2])));
            escribeDirecto(dir.filePath(huecos[3]), "del usuario");
        }
        const QStringList antes = archivosDe(dir);
        for (const QString& hueco : huecos)
            QVERIFY2(antes.contains(hueco), qPrintable(antes.join(u' ')));

        QCOMPARE(enHijoConFallos(fallos, [&] { return guarda(ruta, "nuevo"); }), 0);
        QCOMPARE(bytesDe(ruta), QByteArray("nuevo"));
        QCOMPARE(archivosDe(dir), antes);
        if (!enCurso) {
            QVERIFY(QFileInfo(dir.filePath(huecos[0])).isDir());
            QVERIFY(QFileInfo(dir.filePath(huecos[2])).isSymLink());
            QCOMPARE(bytesDe(dir.filePath(huecos[3])), QByteArray("del usuario"));
        }
        for (auto& guardado : enMarcha)
            QVERIFY(guardado->mata());
    }
};

QTEST_GUILESS_MAIN(TstArchivoProvisional)
#include "tst_archivo_provisional.moc"
