// The one rule by which every program finds the user's private folder, and
// what that folder must be before a program trusts it.
#include "platform/CarpetaPrivada.h"
#include "tests/platform/FaltaHerramienta.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Sets XDG_RUNTIME_DIR (or unsets it, for a null text) while it lives.
class EntornoRuntime
{
public:
    explicit EntornoRuntime(const QString& valor)
        : antes(qgetenv("XDG_RUNTIME_DIR"))
        , habia(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
    {
        if (valor.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(valor));
    }
    ~EntornoRuntime()
    {
        if (habia)
            qputenv("XDG_RUNTIME_DIR", antes);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }

private:
    QByteArray antes;
    bool habia;
};

QString fija()
{
    return QStringLiteral("/tmp/vescora-%1").arg(::geteuid());
}

mode_t modo(const QString& ruta)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(ruta).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

class TstCarpetaPrivada : public QObject
{
    Q_OBJECT

    QTemporaryDir raiz;

private Q_SLOTS:
    void regla_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("carpeta");
        QTest::addRow("runtime folder set") << QStringLiteral("/run/user/1000") << QStringLiteral("/run/user/1000/vescora");
        QTest::addRow("unset") << QString() << fija();
        QTest::addRow("set but empty") << QStringLiteral("") << fija();
    }
    void regla()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, carpeta);
        QCOMPARE(CarpetaPrivada::rutaDeSesion(runtime), carpeta);
    }

    // Two programs started apart, with the variable set or not, meet in one
    // folder, made private for its owner.
    void deSesionCreaLaCarpeta()
    {
        const QString runtime = QDir(raiz.path()).filePath(QStringLiteral("r"));
        QVERIFY(QDir().mkpath(runtime));
        {
            EntornoRuntime entorno(runtime);
            QString error;
            const QString a = CarpetaPrivada::deSesion(error);
            QVERIFY2(!a.isEmpty(), qPrintable(error));
            QCOMPARE(a, QDir(runtime).filePath(QStringLiteral("vescora")));
            QCOMPARE(CarpetaPrivada::deSesion(error), a);
            QCOMPARE(modo(a), mode_t(0700));
        }
        {
            // The fixed folder is the user's real one: made here, it is
            // removed again, and only while it is still empty, so that the
            // test leaves nothing in /tmp and never touches what a running
            // program of the user's has put there.
            const bool habia = QFileInfo::exists(fija());
            EntornoRuntime entorno {QString()};
            QString error;
            const QString a = CarpetaPrivada::deSesion(error);
            const auto quita = qScopeGuard([&] {
                if (!habia && !a.isEmpty())
                    ::rmdir(QFile::encodeName(a).constData());
            });
            QVERIFY2(!a.isEmpty(), qPrintable(error));
            QCOMPARE(a, fija());
            QCOMPARE(modo(a), mode_t(0700));
            QCOMPARE(QFileInfo(a).ownerId(), uint(::geteuid()));
        }
    }

    void runtimeAusenteSeAvisa()
    {
        EntornoRuntime entorno(QDir(raiz.path()).filePath(QStringLiteral("no-existe")));
        QString error;
        QVERIFY(CarpetaPrivada::deSesion(error).isEmpty());
        QVERIFY(!error.isEmpty());
    }

    // A link in place of the folder, or a folder of another user, is never
    // trusted nor changed.
    void impostoresSeRechazan()
    {
        const QString destino = QDir(raiz.path()).filePath(QStringLiteral("destino"));
        QVERIFY(QDir().mkpath(destino));
        QVERIFY(::chmod(QFile::encodeName(destino).constData(), 0700) == 0);
        const QString enlace = QDir(raiz.path()).filePath(QStringLiteral("enlace"));
        QVERIFY(QFile::link(destino, enlace));
        QString error;
        QVERIFY(!CarpetaPrivada::prepara(enlace, error));
        QVERIFY(!error.isEmpty());

        if (::geteuid() != 0)
            QSKIP("Only the superuser can give a folder to another user");
        const QString ajena = QDir(raiz.path()).filePath(QStringLiteral("ajena"));
        QVERIFY(QDir().mkpath(ajena));
        QVERIFY(::chmod(QFile::encodeName(ajena).constData(), 0755) == 0);
        QVERIFY(::chown(QFile::encodeName(ajena).constData(), 65534, 65534) == 0);
        error.clear();
        QVERIFY(!CarpetaPrivada::prepara(ajena, error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(modo(ajena), mode_t(0755));
    }

    // Whoever made the folder first, or put something else in its place,
    // the refusal says whose it is, quoting another user's name, and what
    // the user can do about it: remove it, when it is the user's own; else
    // ask its owner or the administrator to.
    void rechazoDiceDeQuienYQueHacer_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<bool>("suyo");
        QTest::addColumn<QString>("que");
        const QString otro = QStringLiteral("del usuario \"%1\"").arg(nombre(duenoAjeno()));
        QTest::addRow("folder of another user")
            << "carpeta" << false
            << QStringLiteral("pertenece al usuario \"%1\", no a \"%2\"")
                   .arg(nombre(duenoAjeno()), nombre(::geteuid()));
        QTest::addRow("symbolic link of the user's") << "enlace" << true << "es un enlace simbólico suyo";
        QTest::addRow("file of the user's") << "archivo" << true << "es un archivo suyo, no una carpeta";
        QTest::addRow("symbolic link of another user")
            << "enlace" << false << QStringLiteral("es un enlace simbólico %1").arg(otro);
        QTest::addRow("file of another user")
            << "archivo" << false << QStringLiteral("es un archivo %1, no una carpeta").arg(otro);
    }

    void rechazoDiceDeQuienYQueHacer()
    {
        QFETCH(QString, clase);
        QFETCH(bool, suyo);
        QFETCH(QString, que);
        QString ruta = QDir(raiz.path()).filePath(QStringLiteral("rechazo-%1-%2").arg(clase).arg(suyo));
        if (!suyo && ::geteuid() != 0) {
            // Only the superuser can give a file away; any other user finds
            // root's where every system has them.
            ruta = deRoot(clase);
            if (ruta.isEmpty())
                SALTA_O_FALLA(QStringLiteral("No %1 of root's was found to stand for another user's").arg(clase));
        } else if (clase == QLatin1String("carpeta")) {
            QVERIFY(QDir().mkpath(ruta));
        } else if (clase == QLatin1String("enlace")) {
            QVERIFY(QFile::link(raiz.path(), ruta));
        } else {
            QFile archivo(ruta);
            QVERIFY(archivo.open(QIODevice::WriteOnly));
        }
        if (!suyo && ::geteuid() == 0)
            QVERIFY(::lchown(QFile::encodeName(ruta).constData(), duenoAjeno(), duenoAjeno()) == 0);
        QString error;
        QVERIFY(!CarpetaPrivada::prepara(ruta, error));
        const QString queHacer = suyo ? QStringLiteral("Bórrelo")
                                      : QStringLiteral("Pida al usuario \"%1\" o al administrador del equipo que "
                                                       "la borre")
                                            .arg(nombre(duenoAjeno()));
        QCOMPARE(error, QStringLiteral("La carpeta %1 %2, así que no puede ser la carpeta privada de este usuario. "
                                       "%3, o dé a XDG_RUNTIME_DIR una carpeta en la que solo usted pueda entrar.")
                            .arg(ruta, que, queHacer));
    }

private:
    /// The owner of the other user's folder: nobody for the superuser, who
    /// makes it; root for anyone else, whose root folder it is.
    static uid_t duenoAjeno() { return ::geteuid() == 0 ? 65534 : 0; }

    /// Something of root's of the kind `clase` that every system has: the
    /// root folder, the first of a few usual symbolic links, the user list.
    /// Empty when none is there.
    static QString deRoot(const QString& clase)
    {
        QStringList candidatos{QStringLiteral("/")};
        if (clase == QLatin1String("enlace"))
            candidatos = {QStringLiteral("/etc/mtab"), QStringLiteral("/bin"), QStringLiteral("/lib"),
                          QStringLiteral("/etc/localtime")};
        else if (clase == QLatin1String("archivo"))
            candidatos = {QStringLiteral("/etc/passwd")};
        for (const QString& ruta : candidatos) {
            struct stat info {};
            if (::lstat(QFile::encodeName(ruta).constData(), &info) != 0 || info.st_uid != 0)
                continue;
            const bool esDeLaClase = clase == QLatin1String("enlace")    ? S_ISLNK(info.st_mode)
                                     : clase == QLatin1String("archivo") ? S_ISREG(info.st_mode)
                                                                         : S_ISDIR(info.st_mode);
            if (esDeLaClase)
                return ruta;
        }
        return QString();
    }

    static QString nombre(uid_t uid)
    {
        const struct passwd* datos = ::getpwuid(uid);
        return datos ? QString::fromLocal8Bit(datos->pw_name) : QString::number(uid);
    }
};

QTEST_GUILESS_MAIN(TstCarpetaPrivada)
#include "tst_carpeta_privada.moc"
