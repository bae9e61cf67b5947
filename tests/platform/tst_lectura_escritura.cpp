// The one writer and the one guarded reader of files: a full disk on the
// real write path, the old file kept whole, the system's reason in Spanish,
// a link and a file's permissions kept, a name that must be free; folders,
// pipes, devices and files past their bound refused before they are read;
// and a program that outlives a write past its file-size limit.
#include "platform/ArchivoTexto.h"
#include "platform/ErrorSistema.h"
#include "platform/EscrituraArchivo.h"
#include "platform/LecturaArchivo.h"
#include "platform/SenalesProceso.h"
#include "tests/platform/ArchivosNoOrdinarios.h"
#include "tests/platform/CarpetaBorrada.h"
#include "tests/platform/ContenidoCarpeta.h"
#include "tests/platform/DiscoLleno.h"
#include "tests/platform/FallosInyectados.h"
#include "tests/platform/LlamadaDetenida.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Modo = EscrituraArchivo::Modo;

void escribeDirecto(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

/// Where a save is stopped: the system calls a save makes, in order. Its
/// new file is written, flushed (the last flush of its bytes), given a name
/// of its own where it had none, renamed over the target, and then the
/// folder is flushed.
enum class Punto { Escritura, UltimoFlush, Nombre, Renombre, TrasRenombre };

std::vector<long> llamadasDe(Punto punto)
{
    switch (punto) {
    case Punto::Escritura: return {SYS_write};
    case Punto::UltimoFlush: return {SYS_fsync, SYS_fdatasync};
    case Punto::Nombre: return enlaces();
    case Punto::Renombre: return renombres();
    case Punto::TrasRenombre: return {SYS_fsync};
    }
    return {};
}

/// The files of a folder that were not there before.
QStringList nuevosEn(const QTemporaryDir& dir, const QStringList& antes)
{
    QStringList nuevos = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const QString& nombre : antes)
        nuevos.removeAll(nombre);
    return nuevos;
}

} // namespace

class TstLecturaEscritura : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void discoLleno_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<int>("tamano");
        QTest::addColumn<int>("limite");
        const int S = int(Modo::Sustituye);
        const int N = int(Modo::Nuevo);
        QTest::addRow("small save, no room at all") << S << 300 << 0;
        QTest::addRow("small save cut short") << S << 300 << 100;
        QTest::addRow("large save cut short") << S << 40000 << 100;
        QTest::addRow("new file, no room at all") << N << 300 << 0;
        QTest::addRow("new file cut short") << N << 40000 << 100;
    }
    void discoLleno()
    {
        // The write fails on the real path: the save says so with the
        // system's reason, an old file keeps every byte, and nothing the
        // save created is left behind.
        QFETCH(int, modo);
        QFETCH(int, tamano);
        QFETCH(int, limite);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("programa.ass"));
        const QByteArray viejo("la versión de ayer\r\n");
        if (Modo(modo) == Modo::Sustituye)
            escribeDirecto(ruta, viejo);
        const QStringList antes = archivosDe(dir);
        QString error;
        bool bien = true;
        {
            DiscoLleno disco{rlim_t(limite)};
            bien = EscrituraArchivo::escribe(ruta, QByteArray(tamano, 'x'), error, Modo(modo));
        }
        QVERIFY(!bien);
        QVERIFY2(error.contains(ruta), qPrintable(error));
        QVERIFY2(error.endsWith(QStringLiteral(": Fichero demasiado grande")), qPrintable(error));
        QCOMPARE(archivosDe(dir), antes);
        if (Modo(modo) == Modo::Sustituye)
            QCOMPARE(bytesDe(ruta), viejo);
    }

    void textoEnDiscoLleno()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("t.txt"));
        escribeDirecto(ruta, "viejo\r\n");
        QString error;
        bool bien = true;
        {
            DiscoLleno disco(0);
            bien = ArchivoTexto::escribeLineas(ruta, {QStringLiteral("nuevo")}, error);
        }
        QVERIFY(!bien);
        QVERIFY2(error.contains(QStringLiteral("Fichero demasiado grande")), qPrintable(error));
        QCOMPARE(bytesDe(ruta), QByteArray("viejo\r\n"));
    }

    void sustituyeConservaEnlaceYPermisos()
    {
        QTemporaryDir dir;
        const QString destino = dir.filePath(QStringLiteral("real.txt"));
        const QString enlace = dir.filePath(QStringLiteral("enlace.txt"));
        escribeDirecto(destino, "viejo");
        QVERIFY(QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(QFile::link(destino, enlace));
        QString error;
        QVERIFY2(EscrituraArchivo::escribe(enlace, "nuevo", error), qPrintable(error));
        QVERIFY(QFileInfo(enlace).isSymLink());
        QCOMPARE(bytesDe(destino), QByteArray("nuevo"));
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(destino).constData(), &info), 0);
        QCOMPARE(info.st_mode & 07777, mode_t(0600));
        QCOMPARE(archivosDe(dir), (QStringList{QStringLiteral("enlace.txt"), QStringLiteral("real.txt")}));
    }

    void nuevoNoTocaLoQueHay()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("sambler.$$$"));
        escribeDirecto(ruta, "del usuario");
        QString error;
        QVERIFY(!EscrituraArchivo::escribe(ruta, "copia", error, Modo::Nuevo));
        QVERIFY2(error.endsWith(QStringLiteral(": El fichero ya existe")), qPrintable(error));
        QCOMPARE(bytesDe(ruta), QByteArray("del usuario"));
        QVERIFY(QFile::remove(ruta));
        QVERIFY2(EscrituraArchivo::escribe(ruta, "copia", error, Modo::Nuevo), qPrintable(error));
        QCOMPARE(bytesDe(ruta), QByteArray("copia"));
    }

    // A save killed anywhere leaves the old file or the new one whole, and
    // nothing that the next save of that file does not clear; a save still
    // running in another process is never disturbed.
    void restosDeGuardados_data()
    {
        QTest::addColumn<int>("punto");
        QTest::addColumn<int>("vez");
        QTest::addColumn<bool>("matado");
        QTest::addColumn<bool>("nuevoTras");
        QTest::addRow("killed while writing") << int(Punto::Escritura) << 1 << true << false;
        QTest::addRow("killed in the last flush") << int(Punto::UltimoFlush) << 1 << true << false;
        QTest::addRow("killed while naming its file") << int(Punto::Nombre) << 1 << true << false;
        QTest::addRow("killed at the rename") << int(Punto::Renombre) << 1 << true << false;
        QTest::addRow("killed after the rename") << int(Punto::TrasRenombre) << 2 << true << true;
        QTest::addRow("save still running at its rename") << int(Punto::Renombre) << 1 << false << false;
    }
    void restosDeGuardados()
    {
        QFETCH(int, punto);
        QFETCH(int, vez);
        QFETCH(bool, matado);
        QFETCH(bool, nuevoTras);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("programa.ass"));
        escribeDirecto(ruta, "viejo");
        const QStringList antes = archivosDe(dir);
        const QByteArray grande(4 * 1024 * 1024, 'x');
        LlamadaDetenida guardado(
            [&] {
                QString error;
                EscrituraArchivo::escribe(ruta, grande, error);
            },
            llamadasDe(Punto(punto)), vez);
        EXIGE_DETENCION(guardado);
        const QStringList delDetenido = nuevosEn(dir, antes);
        QVERIFY2(delDetenido.size() <= 1, qPrintable(delDetenido.join(u' ')));
        if (matado) {
            QVERIFY(guardado.mata());
            QCOMPARE(bytesDe(ruta), nuevoTras ? grande : QByteArray("viejo"));
        }
        QString error;
        QVERIFY2(EscrituraArchivo::escribe(ruta, "nuevo", error), qPrintable(error));
        QCOMPARE(bytesDe(ruta), QByteArray("nuevo"));
        // What the stopped save holds stays while it runs.
        QCOMPARE(nuevosEn(dir, antes), matado ? QStringList() : delDetenido);
        if (!matado) {
            QVERIFY(guardado.mata());
            QVERIFY2(EscrituraArchivo::escribe(ruta, "otra vez", error), qPrintable(error));
            QCOMPARE(archivosDe(dir), antes);
        }
    }

    // What the clearing never removes: a file of the user's that bears the
    // name a killed save's file had, and what a killed save of another file
    // left.
    void restosAjenos_data()
    {
        QTest::addColumn<bool>("delUsuario");
        QTest::addRow("file of the user's with such a name") << true;
        QTest::addRow("killed save of another file") << false;
    }
    void restosAjenos()
    {
        QFETCH(bool, delUsuario);
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("programa.ass"));
        const QString otro = dir.filePath(QStringLiteral("otro.ass"));
        escribeDirecto(ruta, "viejo");
        escribeDirecto(otro, "viejo");
        const QStringList antes = archivosDe(dir);
        {
            LlamadaDetenida guardado(
                [&] {
                    QString error;
                    EscrituraArchivo::escribe(delUsuario ? ruta : otro, "del killed", error);
                },
                llamadasDe(Punto::Renombre));
            EXIGE_DETENCION(guardado);
            QVERIFY(guardado.mata());
        }
        const QStringList restos = nuevosEn(dir, antes);
        QCOMPARE(restos.size(), 1);
        const QString resto = dir.filePath(restos.first());
        if (delUsuario) {
            QVERIFY(QFile::remove(resto));
            escribeDirecto(resto, "del usuario");
        }
        QString error;
        QVERIFY2(EscrituraArchivo::escribe(ruta, "nuevo", error), qPrintable(error));
        QCOMPARE(bytesDe(ruta), QByteArray("nuevo"));
        QCOMPARE(bytesDe(resto), delUsuario ? QByteArray("del usuario") : QByteArray("del killed"));
    }

    // Saves on filesystems without unnamed files, renames that keep a
    // name, hard links, permissions or marks (FAT and exFAT sticks, shared
    // folders, FUSE): a file replaced, a new file, a new file refused where
    // the name is taken, and what a save killed there left, cleared by the
    // next save.
    void sinFunciones_data()
    {
        filasSistemas();
    }
    void sinFunciones()
    {
        QFETCH(int, sistema);
        const std::vector<FalloInyectado> fallos = fallosDe(SistemaArchivos(sistema));
        QTemporaryDir dir;
        const QString viejo = dir.filePath(QStringLiteral("viejo.ass"));
        const QString nuevo = dir.filePath(QStringLiteral("nuevo.ass"));
        escribeDirecto(viejo, "viejo");
        const int codigo = enHijoConFallos(fallos, [&] {
            QString error;
            if (!EscrituraArchivo::escribe(viejo, "sustituido", error))
                return 1;
            if (!EscrituraArchivo::escribe(nuevo, "nuevo", error, Modo::Nuevo))
                return 2;
            if (EscrituraArchivo::escribe(nuevo, "otra vez", error, Modo::Nuevo)
                || !error.endsWith(QStringLiteral(": El fichero ya existe")))
                return 3;
            return 0;
        });
        QCOMPARE(codigo, 0);
        QCOMPARE(bytesDe(viejo), QByteArray("sustituido"));
        QCOMPARE(bytesDe(nuevo), QByteArray("nuevo"));
        const QStringList suyos{QStringLiteral("nuevo.ass"), QStringLiteral("viejo.ass")};
        QCOMPARE(archivosDe(dir), suyos);

        for (const Punto punto : {Punto::Escritura, Punto::UltimoFlush, Punto::Renombre}) {
            {
                LlamadaDetenida guardado(
                    [&] {
                        QString error;
                        EscrituraArchivo::escribe(viejo, QByteArray(1024 * 1024, 'x'), error);
                    },
                    llamadasDe(punto), 1, [&] { instalaFallosOSale(fallos); });
                EXIGE_DETENCION(guardado);
                QVERIFY(guardado.mata());
            }
            QCOMPARE(bytesDe(viejo), QByteArray("sustituido"));
            QCOMPARE(enHijoConFallos(fallos,
                                     [&] {
                                         QString error;
                                         return EscrituraArchivo::escribe(viejo, "sustituido", error) ? 0 : 1;
                                     }),
                     0);
            QCOMPARE(archivosDe(dir), suyos);
        }
    }

    // Any name the filesystem accepts can be saved: a new file's name is
    // not the target's name made longer.
    void nombreMasLargo_data()
    {
        QTest::addColumn<bool>("existe");
        QTest::addRow("new file") << false;
        QTest::addRow("file replaced") << true;
    }
    void nombreMasLargo()
    {
        QFETCH(bool, existe);
        QTemporaryDir dir;
        const QString nombre = QString(251, u'n') + QStringLiteral(".ass");
        const QString ruta = dir.filePath(nombre);
        if (existe)
            escribeDirecto(ruta, "viejo");
        QString error;
        QVERIFY2(EscrituraArchivo::escribe(ruta, "nuevo", error), qPrintable(error));
        QCOMPARE(bytesDe(ruta), QByteArray("nuevo"));
        QCOMPARE(archivosDe(dir), QStringList{nombre});
    }

    // Started in a folder that has been deleted since, a file named from
    // the working folder cannot be read or saved, and the message says why.
    void carpetaDeTrabajoBorrada()
    {
        QString ruta;
        QString errorLectura;
        QString errorNuevo;
        QString errorSustituye;
        bool leido = true;
        bool nuevo = true;
        bool sustituido = true;
        {
            CarpetaBorrada borrada;
            QVERIFY(borrada.bien());
            ruta = QDir::current().filePath(QStringLiteral("prog.ass"));
            QByteArray bytes;
            leido = LecturaArchivo::leeTodo(ruta, 1024, bytes, errorLectura);
            nuevo = EscrituraArchivo::escribe(ruta, "x", errorNuevo, Modo::Nuevo);
            sustituido = EscrituraArchivo::escribe(ruta, "x", errorSustituye);
        }
        QVERIFY(!leido && !nuevo && !sustituido);
        const QString motivo = QStringLiteral(": La carpeta de trabajo ya no existe");
        QCOMPARE(errorLectura, QStringLiteral("No se puede abrir el archivo ") + ruta + motivo);
        QCOMPARE(errorNuevo, QStringLiteral("No se puede crear el archivo ") + ruta + motivo);
        QCOMPARE(errorSustituye, QStringLiteral("No se puede crear el archivo ") + ruta + motivo);
    }

    // A save refused at any of its steps says which (creating or writing
    // the file), names the file, and gives the system's reason in Spanish
    // (the texts of the reasons are ErrorSistema's); the old file stays whole
    // and nothing is left beside it.
    void motivosEnCastellano_data()
    {
        QTest::addColumn<QString>("paso");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("accion");
        QTest::addRow("folder that refuses new files") << "creacion" << EACCES << "crear";
        QTest::addRow("read-only filesystem") << "creacion" << EROFS << "crear";
        QTest::addRow("no room while writing") << "escritura" << ENOSPC << "escribir";
        QTest::addRow("file too large while writing") << "escritura" << EFBIG << "escribir";
        QTest::addRow("quota met at the last flush") << "flush" << EDQUOT << "escribir";
        QTest::addRow("disk error at the last flush") << "flush" << EIO << "escribir";
        QTest::addRow("disk error at the rename") << "renombre" << EIO << "escribir";
    }
    void motivosEnCastellano()
    {
        QFETCH(QString, paso);
        QFETCH(int, codigo);
        QFETCH(QString, accion);
        std::vector<FalloInyectado> fallos;
        if (paso == "creacion") {
            fallos = {aperturaSinNombre(codigo)};
        } else if (paso == "escritura") {
            fallos = {{SYS_write, codigo}};
        } else if (paso == "flush") {
            fallos = {{SYS_fsync, codigo}, {SYS_fdatasync, codigo}};
        } else {
            for (const long llamada : renombres())
                fallos.push_back({llamada, codigo});
        }
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("programa.ass"));
        escribeDirecto(ruta, "viejo");
        const QStringList antes = archivosDe(dir);
        const QString error = textoEnHijoConFallos(fallos, [&] {
            QString e;
            return EscrituraArchivo::escribe(ruta, "nuevo", e) ? QStringLiteral("(saved)") : e;
        });
        QCOMPARE(error,
                 QStringLiteral("No se puede %1 el archivo %2: %3").arg(accion, ruta, ErrorSistema::texto(codigo)));
        QCOMPARE(bytesDe(ruta), QByteArray("viejo"));
        QCOMPARE(archivosDe(dir), antes);
    }

    void lecturaRechazada_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("motivo");
        const QString noNormal = QStringLiteral("no es un fichero normal, sino una carpeta, un dispositivo o una tubería");
        QTest::addRow("folder") << "carpeta" << noNormal;
        QTest::addRow("named pipe") << "tuberia" << noNormal;
        QTest::addRow("endless device") << "/dev/zero" << noNormal;
        QTest::addRow("one byte past the bound") << "grande"
                                                 << "ocupa más de 1 MB (1048576 bytes), el máximo que se admite";
        QTest::addRow("missing") << "falta" << "No existe el fichero o el directorio";
    }
    void lecturaRechazada()
    {
        QFETCH(QString, clase);
        QFETCH(QString, motivo);
        QTemporaryDir dir;
        QString ruta = dir.filePath(QStringLiteral("f.txt"));
        std::unique_ptr<TuberiaConNombre> tuberia;
        if (clase == "carpeta")
            QVERIFY(QDir().mkdir(ruta));
        else if (clase == "tuberia")
            QVERIFY((tuberia = std::make_unique<TuberiaConNombre>(ruta))->valida());
        else if (clase == "grande")
            QVERIFY(creaArchivoDeTamano(ruta, 1024 * 1024 + 1));
        else if (clase != "falta")
            ruta = clase;
        QByteArray bytes("sin tocar");
        QString error;
        QVERIFY(!LecturaArchivo::leeTodo(ruta, 1024 * 1024, bytes, error));
        QCOMPARE(error, QStringLiteral("No se puede abrir el archivo %1: %2").arg(ruta, motivo));
        QCOMPARE(bytes, QByteArray("sin tocar"));
    }

    void lecturaHastaElLimite()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("f.txt"));
        QVERIFY(creaArchivoDeTamano(ruta, 1024 * 1024));
        QByteArray bytes;
        QString error;
        QVERIFY2(LecturaArchivo::leeTodo(ruta, 1024 * 1024, bytes, error), qPrintable(error));
        QCOMPARE(bytes, QByteArray(1024 * 1024, '\0'));
    }

    void textoGuardado()
    {
        // The text files' reader takes the guard, with its own bound.
        QTemporaryDir dir;
        const QString tuberia = dir.filePath(QStringLiteral("t.ass"));
        TuberiaConNombre t(tuberia);
        QVERIFY(t.valida());
        const QString grande = dir.filePath(QStringLiteral("g.ass"));
        QVERIFY(creaArchivoDeTamano(grande, ArchivoTexto::tamanoMaximo + 1));
        QString texto = QStringLiteral("sin tocar");
        QString error;
        QVERIFY(!ArchivoTexto::lee(tuberia, texto, error));
        QVERIFY2(error.contains(QStringLiteral("no es un fichero normal")), qPrintable(error));
        QVERIFY(!ArchivoTexto::lee(grande, texto, error));
        QVERIFY2(error.contains(QStringLiteral("ocupa más de 16 MB")), qPrintable(error));
        QCOMPARE(texto, QStringLiteral("sin tocar"));
    }

    void programaSobreviveAlLimite()
    {
        // A child that sets itself up as every program does, then writes past
        // its file-size limit: the save fails with its reason and the program
        // goes on, instead of being ended by the limit's signal.
        QTemporaryDir dir;
        const QString ruta = dir.filePath(QStringLiteral("p.ejc"));
        const pid_t hijo = ::fork();
        QVERIFY(hijo >= 0);
        if (hijo == 0) {
            std::signal(SIGXFSZ, SIG_DFL);
            SenalesProceso::prepara();
            rlimit limite;
            getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = 10;
            setrlimit(RLIMIT_FSIZE, &limite);
            QString error;
            const bool bien = EscrituraArchivo::escribe(ruta, QByteArray(300, 'x'), error);
            ::_exit(!bien && error.contains(QStringLiteral("Fichero demasiado grande")) ? 0 : 1);
        }
        int estado = 0;
        QCOMPARE(::waitpid(hijo, &estado, 0), hijo);
        QVERIFY2(!WIFSIGNALED(estado), qPrintable(QStringLiteral("ended by signal %1").arg(WTERMSIG(estado))));
        QCOMPARE(WEXITSTATUS(estado), 0);
        QVERIFY(!QFile::exists(ruta));
    }
};

QTEST_GUILESS_MAIN(TstLecturaEscritura)
#include "tst_lectura_escritura.moc"
