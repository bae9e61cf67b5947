// The reasons of failed system calls in Spanish, whatever locale the machine has.
#include "platform/ErrorSistema.h"

#include <QHash>
#include <QTest>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

namespace {

/// The last errno value the C library knows on Linux.
constexpr int ultimoCodigo = 133;

/// Puts the process in the C locale while it lives, so strerror speaks the
/// English a machine without a Spanish locale would show.
class LocaleC
{
public:
    LocaleC() : anterior(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "C"); }
    ~LocaleC() { std::setlocale(LC_ALL, anterior.c_str()); }
    LocaleC(const LocaleC&) = delete;
    LocaleC& operator=(const LocaleC&) = delete;

    /// The C library's own text for an errno value.
    static QString ingles(int codigo) { return QString::fromLocal8Bit(std::strerror(codigo)); }

private:
    std::string anterior;
};

} // namespace

class TstErrorSistema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texto_data()
    {
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("esperado");
        QTest::addRow("ENOSYS") << ENOSYS << QStringLiteral("Función no implementada");
        QTest::addRow("ENOTSUP") << ENOTSUP << QStringLiteral("La operación no está soportada");
        QTest::addRow("EOPNOTSUPP") << EOPNOTSUPP << QStringLiteral("La operación no está soportada");
        QTest::addRow("ENOLCK") << ENOLCK << QStringLiteral("No se pueden bloquear más ficheros");
        QTest::addRow("EAGAIN") << EAGAIN << QStringLiteral("Recurso no disponible temporalmente");
        QTest::addRow("EWOULDBLOCK") << EWOULDBLOCK << QStringLiteral("Recurso no disponible temporalmente");
        QTest::addRow("EDEADLK") << EDEADLK << QStringLiteral("Se ha evitado un bloqueo de recursos");
        QTest::addRow("ENOSPC") << ENOSPC << QStringLiteral("No queda espacio en el dispositivo");
        QTest::addRow("EROFS") << EROFS << QStringLiteral("Sistema de ficheros de sólo lectura");
        QTest::addRow("EACCES") << EACCES << QStringLiteral("Permiso denegado");
        QTest::addRow("EFBIG") << EFBIG << QStringLiteral("Fichero demasiado grande");
        QTest::addRow("EDQUOT") << EDQUOT << QStringLiteral("Se ha excedido la cuota de disco");
        QTest::addRow("EIO") << EIO << QStringLiteral("Error de entrada/salida");
        QTest::addRow("EUNATCH, not ENOPROTOOPT's") << EUNATCH << QStringLiteral("Controlador de protocolo no conectado");
        QTest::addRow("ENOPROTOOPT") << ENOPROTOOPT << QStringLiteral("Protocolo no disponible");
        QTest::addRow("EHWPOISON, the last") << EHWPOISON
                                             << QStringLiteral("La página de memoria tiene un error de hardware");
        QTest::addRow("zero") << 0 << QStringLiteral("Error desconocido 0");
        QTest::addRow("negative") << -5 << QStringLiteral("Error desconocido -5");
        QTest::addRow("gap 41") << 41 << QStringLiteral("Error desconocido 41");
        QTest::addRow("past the last") << ultimoCodigo + 1 << QStringLiteral("Error desconocido 134");
    }
    void texto()
    {
        QFETCH(int, codigo);
        QFETCH(QString, esperado);
        QCOMPARE(ErrorSistema::texto(codigo), esperado);
    }

    void cadaCodigoTieneTextoEspanolPropio()
    {
        const LocaleC locale;
        // The range below is every value the C library knows.
        QCOMPARE(LocaleC::ingles(ultimoCodigo + 1), QStringLiteral("Unknown error 134"));

        QHash<QString, int> codigoDelTexto;
        for (int codigo = 1; codigo <= ultimoCodigo; ++codigo) {
            const QString texto = ErrorSistema::texto(codigo);
            const QString ingles = LocaleC::ingles(codigo);
            const QByteArray donde = QByteArray::number(codigo) + ' ' + ingles.toUtf8();
            QVERIFY2(!texto.isEmpty(), donde.constData());
            QVERIFY2(texto != ingles, donde.constData());
            // Two codes share a text only where the C library gives them one.
            const auto otro = codigoDelTexto.constFind(texto);
            if (otro != codigoDelTexto.cend())
                QVERIFY2(LocaleC::ingles(*otro) == ingles,
                         qPrintable(QStringLiteral("%1 and %2: %3").arg(*otro).arg(codigo).arg(texto)));
            codigoDelTexto.insert(texto, codigo);
        }
    }
};

QTEST_GUILESS_MAIN(TstErrorSistema)
#include "tst_error_sistema.moc"
