// The window-to-window data link between separate processes.
#include "ClienteEnlace.h"
#include "CodecEnlace.h"
#include "CredencialPar.h"
#include "FuenteEnlace.h"
#include "ProcesoAyudante.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString tema = QStringLiteral("Form1");
const QString item = QStringLiteral("inOut");
const QString servicio = QStringLiteral("Vescora");

constexpr auto dato = &ProcesoAyudante::lineaDato;

} // namespace

class TstEnlace : public QObject
{
    Q_OBJECT

    QTemporaryDir raiz;
    QString carpeta;
    int numero = 0;

    std::unique_ptr<ProcesoAyudante> cliente(const QString& servicioCliente = servicio,
                                             const QString& itemCliente = item)
    {
        return std::make_unique<ProcesoAyudante>(QStringLiteral(AYUDANTE),
                                                 QStringList {QStringLiteral("cliente"), carpeta, servicioCliente,
                                                              tema, itemCliente});
    }

    /// A client linked to the source, its first value read.
    std::unique_ptr<ProcesoAyudante> clienteEnlazado(FuenteEnlace& fuente)
    {
        auto c = cliente();
        const QByteArray primera = c->linea();
        if (primera != dato(fuente.valor(tema, item)))
            qWarning() << "first line" << primera;
        return c;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(raiz.isValid());
        carpeta = QDir(raiz.path()).filePath(QStringLiteral("v%1").arg(++numero));
    }

    void laCarpetaEsPrivada()
    {
        FuenteEnlace fuente(carpeta, servicio);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(carpeta).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 0777), 0700);
        QCOMPARE(::stat(QFile::encodeName(FuenteEnlace::rutaSocket(carpeta, servicio)).constData(), &info), 0);
        QCOMPARE(int(info.st_mode & 077), 0);
    }

    void elClienteVeElValorActual()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item, QStringLiteral("inicial"));
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        fuente.fija(tema, item, QStringLiteral("K2$·$"));
        auto c = cliente();
        QCOMPARE(c->linea(), dato(QStringLiteral("K2$·$")));
        QCOMPARE(fuente.enlazados(tema, item), 1);
    }

    // Every change reaches every client once, in order: the clearing to ""
    // and the same text twice in a row included.
    void muchosCambiosLleganEnOrden()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        auto a = clienteEnlazado(fuente);
        auto b = clienteEnlazado(fuente);
        QCOMPARE(fuente.enlazados(tema, item), 2);

        QStringList cambios;
        for (int i = 0; i < 3000; ++i) {
            switch (i % 5) {
            case 0: cambios << QStringLiteral("Lampex·$·%1h").arg(i % 256, 2, 16, QChar(u'0')).toUpper(); break;
            case 1: cambios << QString(); break;
            case 2: cambios << QStringLiteral("Keyvex$·$"); break;
            case 3: cambios << QStringLiteral("Keyvex$·$"); break; // the same text again
            default: cambios << QString(); break;
            }
        }
        for (const QString& c : std::as_const(cambios))
            QVERIFY(fuente.fija(tema, item, c));
        for (auto* c : {a.get(), b.get()})
            for (int i = 0; i < cambios.size(); ++i)
                QCOMPARE(c->linea(), dato(cambios[i]));
    }

    // A poke sets the item, reaches every client (the poker too) and is reported.
    void pokeLlegaATodos()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy pokes(&fuente, &FuenteEnlace::pokeado);
        auto a = clienteEnlazado(fuente);
        auto b = clienteEnlazado(fuente);
        a->envia("P " + ProcesoAyudante::codifica(QStringLiteral("1F")));
        QCOMPARE(a->linea(), QByteArray("OK"));
        QCOMPARE(a->linea(), dato(QStringLiteral("1F")));
        QCOMPARE(b->linea(), dato(QStringLiteral("1F")));
        QCOMPARE(pokes.size(), 1);
        QCOMPARE(pokes[0][2].toString(), QStringLiteral("1F"));
        QCOMPARE(fuente.valor(tema, item), QStringLiteral("1F"));
    }

    void clienteQueMuereSeOlvida()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy olvidados(&fuente, &FuenteEnlace::clienteOlvidado);
        auto a = clienteEnlazado(fuente);
        auto b = clienteEnlazado(fuente);
        a->envia("X"); // aborts
        QVERIFY(olvidados.wait(30000));
        QCOMPARE(fuente.clientes(), 1);
        QCOMPARE(fuente.enlazados(tema, item), 1);
        QVERIFY(fuente.fija(tema, item, QStringLiteral("sigue")));
        QCOMPARE(b->linea(), dato(QStringLiteral("sigue")));
    }

    // Writing to a client that has just died must not hurt the source.
    void escribirAUnClienteMuerto()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy olvidados(&fuente, &FuenteEnlace::clienteOlvidado);
        auto a = clienteEnlazado(fuente);
        auto b = clienteEnlazado(fuente);
        a->mata(); // gone, and the source has not noticed yet
        for (int i = 0; i < 2000; ++i)
            QVERIFY(fuente.fija(tema, item, QStringLiteral("Lampex·$·%1h").arg(i & 0xFF, 2, 16, QChar(u'0'))));
        QVERIFY(fuente.fija(tema, item, QStringLiteral("fin")));
        for (int i = 0; i < 2000; ++i)
            QVERIFY(!b->linea().isEmpty());
        QCOMPARE(b->linea(), dato(QStringLiteral("fin")));
        QTRY_COMPARE_WITH_TIMEOUT(olvidados.size(), 1, 30000);
        QCOMPARE(fuente.clientes(), 1);
    }

    // Malformed messages are dropped; the same peer's next good one counts.
    void mensajeMalformadoSeDescarta()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy descartes(&fuente, &FuenteEnlace::mensajeDescartado);
        QSignalSpy pokes(&fuente, &FuenteEnlace::pokeado);
        auto b = clienteEnlazado(fuente);
        ProcesoAyudante crudo(QStringLiteral(AYUDANTE), {QStringLiteral("crudo"), carpeta, servicio});
        QCOMPARE(crudo.linea(), QByteArray("LISTO"));

        auto longitud = [](quint32 n) {
            char b4[4];
            qToBigEndian(n, b4);
            return QByteArray(b4, 4);
        };
        const QByteArray malo = longitud(3) + "\x07zz";                        // unknown kind
        const QByteArray gigante = longitud(0x40000000u) + QByteArray(64, 'x'); // over the cap, skipped
        crudo.envia("W " + malo.toHex());
        QCOMPARE(crudo.linea(), QByteArray("OK"));
        QTRY_COMPARE_WITH_TIMEOUT(descartes.size(), 1, 30000);
        QCOMPARE(fuente.clientes(), 2);

        // A good poke after the bad one still works.
        const QByteArray poke = *CodecEnlace::codifica({MensajeEnlace::Tipo::Poke, tema, item, QStringLiteral("05")});
        crudo.envia("W " + poke.toHex());
        QCOMPARE(crudo.linea(), QByteArray("OK"));
        QCOMPARE(b->linea(), dato(QStringLiteral("05")));
        QCOMPARE(pokes.size(), 1);

        // A client that sends what only a source sends is not obeyed.
        const QByteArray falso = *CodecEnlace::codifica({MensajeEnlace::Tipo::Dato, tema, item, QStringLiteral("77")});
        crudo.envia("W " + falso.toHex());
        QCOMPARE(crudo.linea(), QByteArray("OK"));
        QTRY_COMPARE_WITH_TIMEOUT(descartes.size(), 2, 30000);
        QCOMPARE(fuente.valor(tema, item), QStringLiteral("05"));

        crudo.envia("W " + gigante.toHex());
        QCOMPARE(crudo.linea(), QByteArray("OK"));
        QVERIFY(fuente.fija(tema, item, QStringLiteral("despues")));
        QCOMPARE(b->linea(), dato(QStringLiteral("despues")));
        QCOMPARE(fuente.clientes(), 2);
    }

    void elementoDesconocidoSeRechaza()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        auto c = cliente(servicio, QStringLiteral("otro"));
        QVERIFY(c->linea().startsWith("R "));
        QCOMPARE(c->linea(), QByteArray("C"));
    }

    void sinFuenteNoHayEnlace()
    {
        FuenteEnlace fuente(carpeta, servicio);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        auto c = cliente(QStringLiteral("Vescora Orvane"));
        QVERIFY(c->linea().startsWith("ERROR "));
    }

    // The source's user check refuses a peer whose id is not ours.
    void parDeOtroUsuarioRechazado_data()
    {
        QTest::addColumn<bool>("conocido");
        QTest::addRow("other user") << true;
        QTest::addRow("unknown user") << false;
    }
    void parDeOtroUsuarioRechazado()
    {
        QFETCH(bool, conocido);
        const auto lector = [conocido](qintptr) {
            return conocido ? std::optional<uid_t>(CredencialPar::uidPropio() + 1) : std::nullopt;
        };
        FuenteEnlace fuente(carpeta, servicio, lector);
        fuente.publica(tema, item, QStringLiteral("secreto"));
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy rechazos(&fuente, &FuenteEnlace::parRechazado);
        auto c = cliente();
        QCOMPARE(c->linea(), QByteArray("C")); // closed without a value
        QCOMPARE(rechazos.size(), 1);
        QCOMPARE(fuente.clientes(), 0);
    }

    // With the right to change user, a real peer of another user is refused.
    void parRealDeOtroUsuario()
    {
        if (::geteuid() != 0)
            QSKIP("only root can connect as another user here");
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item, QStringLiteral("secreto"));
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy rechazos(&fuente, &FuenteEnlace::parRechazado);
        ProcesoAyudante otro(QStringLiteral(AYUDANTE), {QStringLiteral("otrouid"), carpeta, servicio,
                                                        QStringLiteral("65534")});
        const QByteArray primera = otro.linea();
        if (primera == "SINPERMISO")
            QSKIP("cannot change user in this sandbox");
        QCOMPARE(primera, QByteArray("UID 65534"));
        QCOMPARE(otro.linea(), QByteArray("C"));
        QCOMPARE(rechazos.size(), 1);
    }

    void realUidDelParEsElPropio()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        QSignalSpy aceptados(&fuente, &FuenteEnlace::clienteAceptado);
        auto c = clienteEnlazado(fuente);
        QCOMPARE(aceptados.size(), 1);
    }

    // The client does not trust a source held by someone else.
    void clienteRechazaFuenteAjena()
    {
        FuenteEnlace fuente(carpeta, servicio);
        fuente.publica(tema, item);
        QString error;
        QVERIFY2(fuente.abre(error), qPrintable(error));
        ClienteEnlace cliente(carpeta, [](qintptr) { return std::optional<uid_t>(CredencialPar::uidPropio() + 1); });
        QVERIFY(!cliente.enlaza(servicio, tema, item, error));
        QVERIFY(!cliente.enlazado());
    }

    void segundaFuenteDelMismoNombreRechazada()
    {
        FuenteEnlace primera(carpeta, servicio);
        QString error;
        QVERIFY2(primera.abre(error), qPrintable(error));
        FuenteEnlace segunda(carpeta, servicio);
        QVERIFY(!segunda.abre(error));
        FuenteEnlace otraEdicion(carpeta, QStringLiteral("Vescora Orvane"));
        QVERIFY2(otraEdicion.abre(error), qPrintable(error));
    }

    // A source that crashed leaves its socket file; the next one takes over.
    void fuenteQueMuereDejaPasoYAvisa()
    {
        auto fuenteExterna = std::make_unique<ProcesoAyudante>(
            QStringLiteral(AYUDANTE), QStringList {QStringLiteral("fuente"), carpeta, servicio});
        QCOMPARE(fuenteExterna->linea(), QByteArray("LISTO"));
        ClienteEnlace cliente(carpeta);
        QSignalSpy datos(&cliente, &ClienteEnlace::dato);
        QSignalSpy cerrado(&cliente, &ClienteEnlace::cerrado);
        QString error;
        QVERIFY2(cliente.enlaza(servicio, tema, item, error), qPrintable(error));
        QVERIFY(datos.wait(30000));
        fuenteExterna->envia("F " + ProcesoAyudante::codifica(QStringLiteral("Lampex·$·01h")));
        QVERIFY(datos.wait(30000));
        QCOMPARE(datos.last()[0].toString(), QStringLiteral("Lampex·$·01h"));
        QVERIFY(cliente.pokea(QStringLiteral("0")));
        QCOMPARE(fuenteExterna->linea(), "K " + ProcesoAyudante::codifica(QStringLiteral("0")));

        fuenteExterna->envia("X");
        QVERIFY(cerrado.wait(30000));
        fuenteExterna->proceso().waitForFinished(30000);
        QVERIFY(!cliente.enlazado());
        QVERIFY(!cliente.pokea(QStringLiteral("1")));

        FuenteEnlace nueva(carpeta, servicio);
        QVERIFY2(nueva.abre(error), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TstEnlace)
#include "tst_enlace.moc"
