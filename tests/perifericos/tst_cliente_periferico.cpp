// Start-up of a peripheral program: finding the main program, the edition
// chooser, naming further copies, and answering frames over the link.
#include "peripherals/cliente/ClientePeriferico.h"
#include "platform/DialogosSimulados.h"
#include "peripherals/cliente/ElectorEdicion.h"
#include "platform/FuenteEnlace.h"
#include "peripherals/lampex/ModeloLampex.h"
#include "platform/RegistroTitulos.h"

#include <QDir>
#include <QQueue>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Topic and item that every link source here publishes and that frames between the main program
// and a peripheral pass through.
const QString tema = QStringLiteral("Form1");
const QString item = QStringLiteral("inOut");

/// A chooser that answers from a queue ("Vescora" when empty) and counts.
class ElectorSimulado : public ElectorEdicion
{
public:
    // Counts every call, then answers from the queue; an empty queue answers "Vescora", as if the
    // user accepted without touching the chooser.
    std::optional<QString> elige() override
    {
        ++veces;
        return respuestas.isEmpty() ? std::optional<QString>(QStringLiteral("Vescora")) : respuestas.dequeue();
    }
    // A queued std::nullopt acts as a cancelled chooser, as ambasEdicionesPreguntan uses it.
    QQueue<std::optional<QString>> respuestas;
    int veces = 0;
};

/// Simulated dialogs that also run a check as each message box shows.
class DialogosConVistazo : public DialogosSimulados
{
public:
    // Runs the hook before recording the box, so the check sees the state at the moment the box
    // appears.
    RespuestaMensaje mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                             BotonesMensaje botones = BotonesMensaje::Aceptar) override
    {
        if (alMostrar)
            alMostrar();
        return DialogosSimulados::mensaje(texto, icono, titulo, botones);
    }
    std::function<void()> alMostrar;
};

/// A running edition of the main program: its title claimed and its link
/// source open.
struct Edicion {
    // Keeps the edition's name claimed in the registry while alive; resetting it frees the name,
    // as when that program ends.
    std::unique_ptr<CerrojoArchivo> titulo;
    // Resetting it closes the link, which the linked clients see as the main program ending.
    std::unique_ptr<FuenteEnlace> fuente;
};

/// One peripheral program's pieces.
struct Periferico {
    ElectorSimulado elector;
    DialogosConVistazo dialogos;
    ModeloLampex lampex;
    // Declared last so it is destroyed first, before the elector, dialogs and lamp model it was
    // built over.
    std::unique_ptr<ClientePeriferico> cliente;
};

} // namespace

class TstClientePeriferico : public QObject
{
    Q_OBJECT

    QTemporaryDir raiz;
    // A folder of its own per test function, so names claimed in one test never show in the next.
    QString carpeta;
    std::unique_ptr<RegistroTitulos> registro;
    int numero = 0;

    // Claims the edition's title and opens a source publishing tema/item. An open failure only
    // warns; a test relying on it then times out waiting for links.
    Edicion arranca(const QString& nombre)
    {
        Edicion e;
        e.titulo = registro->reclama(nombre);
        e.fuente = std::make_unique<FuenteEnlace>(carpeta, nombre);
        e.fuente->publica(tema, item);
        QString error;
        if (!e.fuente->abre(error))
            qWarning() << error;
        return e;
    }

    // Builds a peripheral named titulo over the test's shared registry, each with its own chooser,
    // dialogs and lamp model.
    std::unique_ptr<Periferico> periferico(const QString& titulo = QStringLiteral("Lampex"))
    {
        auto p = std::make_unique<Periferico>();
        p->cliente = std::make_unique<ClientePeriferico>(ClientePeriferico::Opciones {titulo}, *registro,
                                                         p->dialogos, p->elector, p->lampex);
        return p;
    }

private Q_SLOTS:
    // Runs before each test function: the first gets folder v1, the next v2, each with a new
    // registry.
    void init()
    {
        carpeta = QDir(raiz.path()).filePath(QStringLiteral("v%1").arg(++numero));
        QVERIFY(QDir().mkpath(carpeta));
        registro = std::make_unique<RegistroTitulos>(carpeta);
    }

    void sinProgramaPrincipalAvisaYTermina()
    {
        auto p = periferico();
        // With no edition running the client reports SinPrograma after one critical box, and never
        // claims "Lampex".
        QCOMPARE(p->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::SinPrograma);
        QCOMPARE(p->dialogos.registros.size(), 1);
        const auto& r = p->dialogos.registros.first();
        QCOMPARE(r.texto, QStringLiteral("Tanto Vescora como Vescora Orvane no se encuentran activos en estos "
                                         "momentos.\r\nCárgue cualquiera de los dos antes de cargar cualquier periferico"));
        QCOMPARE(r.titulo, QStringLiteral("Error en la carga del periferico"));
        QCOMPARE(r.icono, IconoMensaje::Critico);
        QVERIFY(!registro->existe(QStringLiteral("Lampex")));
    }

    void unaSolaEdicion_data()
    {
        QTest::addColumn<QString>("edicion");
        QTest::addRow("Vescora") << QStringLiteral("Vescora");
        QTest::addRow("only the second edition") << QStringLiteral("Vescora Orvane");
    }
    void unaSolaEdicion()
    {
        QFETCH(QString, edicion);
        Edicion e = arranca(edicion);
        auto p = periferico();
        QCOMPARE(p->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        // With one edition running the chooser is not asked and the client links to that edition.
        QCOMPARE(p->elector.veces, 0);
        QCOMPARE(p->cliente->nombreEdicion(), edicion);
        QCOMPARE(p->cliente->caption(), QStringLiteral("Lampex"));
        QVERIFY(registro->existe(QStringLiteral("Lampex")));
        // Links are counted as they arrive, so QTRY waits up to 30 seconds for the source to see
        // one.
        QTRY_COMPARE_WITH_TIMEOUT(e.fuente->enlazados(tema, item), 1, 30000);
    }

    void ambasEdicionesPreguntan_data()
    {
        QTest::addColumn<bool>("cancela");
        QTest::addColumn<QString>("elegida");
        QTest::addRow("accept without touching") << false << QStringLiteral("Vescora");
        QTest::addRow("second edition chosen") << false << QStringLiteral("Vescora Orvane");
        QTest::addRow("cancel") << true << QString();
    }
    void ambasEdicionesPreguntan()
    {
        QFETCH(bool, cancela);
        QFETCH(QString, elegida);
        Edicion v = arranca(QStringLiteral("Vescora"));
        Edicion o = arranca(QStringLiteral("Vescora Orvane"));
        auto p = periferico();
        p->elector.respuestas.enqueue(cancela ? std::nullopt : std::optional<QString>(elegida));
        const auto resultado = p->cliente->enlazaPeriferico();
        // With both editions running the chooser is asked exactly once; cancelling gives Cancelado
        // and leaves the name unclaimed.
        QCOMPARE(p->elector.veces, 1);
        if (cancela) {
            QCOMPARE(resultado, ClientePeriferico::Resultado::Cancelado);
            QVERIFY(!registro->existe(QStringLiteral("Lampex")));
            return;
        }
        QCOMPARE(resultado, ClientePeriferico::Resultado::Enlazado);
        QCOMPARE(p->cliente->nombreEdicion(), elegida);
        FuenteEnlace& usada = elegida == QLatin1String("Vescora") ? *v.fuente : *o.fuente;
        FuenteEnlace& otra = elegida == QLatin1String("Vescora") ? *o.fuente : *v.fuente;
        QTRY_COMPARE_WITH_TIMEOUT(usada.enlazados(tema, item), 1, 30000);
        // Only the chosen edition's source gets a client.
        QCOMPARE(otra.clientes(), 0);
    }

    void copiasSeNumeran()
    {
        Edicion v = arranca(QStringLiteral("Vescora"));
        auto primera = periferico();
        auto segunda = periferico();
        auto tercera = periferico();
        // Watched before linking, so the one change it catches is the second copy's caption
        // turning from "Lampex" to "Lampex 1".
        QSignalSpy cambios(segunda->cliente.get(), &ClientePeriferico::captionCambiado);
        QCOMPARE(primera->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        QCOMPARE(segunda->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        QCOMPARE(tercera->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        QCOMPARE(primera->cliente->caption(), QStringLiteral("Lampex"));
        QCOMPARE(segunda->cliente->caption(), QStringLiteral("Lampex 1"));
        QCOMPARE(segunda->cliente->tituloAplicacion(), QStringLiteral("Lampex 1"));
        QCOMPARE(cambios.size(), 1);
        QCOMPARE(tercera->cliente->caption(), QStringLiteral("Lampex 2"));
        // Another program's copies are counted apart.
        auto keyvex = periferico(QStringLiteral("Keyvex"));
        QCOMPARE(keyvex->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        // Names are numbered per program title, so the first Keyvex takes the bare name even with
        // three Lampex copies running.
        QCOMPARE(keyvex->cliente->caption(), QStringLiteral("Keyvex"));
    }

    void conLaPrimeraCerradaLaNuevaTomaElSiguiente()
    {
        Edicion v = arranca(QStringLiteral("Vescora"));
        auto primera = periferico();
        auto segunda = periferico();
        QCOMPARE(primera->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        QCOMPARE(segunda->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        // Destroying the first copy frees "Lampex", yet the new copy takes "Lampex 2" while
        // "Lampex 1" is still held.
        primera.reset();
        QVERIFY(!registro->existe(QStringLiteral("Lampex")));
        auto nueva = periferico();
        QCOMPARE(nueva->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        QCOMPARE(nueva->cliente->caption(), QStringLiteral("Lampex 2"));
    }

    // With both editions running, the chooser comes up again before each
    // further name tried.
    void elElectorVuelvePorCadaNombre()
    {
        Edicion v = arranca(QStringLiteral("Vescora"));
        Edicion o = arranca(QStringLiteral("Vescora Orvane"));
        auto primera = periferico();
        auto segunda = periferico();
        QCOMPARE(primera->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        QCOMPARE(segunda->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        auto tercera = periferico();
        // Two answers queued: the chooser is called twice and the last answer is the edition
        // linked.
        tercera->elector.respuestas << std::optional<QString>(QStringLiteral("Vescora"))
                                    << std::optional<QString>(QStringLiteral("Vescora Orvane"));
        QCOMPARE(tercera->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        QCOMPARE(tercera->cliente->caption(), QStringLiteral("Lampex 2"));
        QCOMPARE(tercera->elector.veces, 2);
        QCOMPARE(tercera->cliente->nombreEdicion(), QStringLiteral("Vescora Orvane"));
    }

    void edicionSinEnlaceAvisa()
    {
        // The title is claimed but no source is opened, so the client finds the edition but cannot
        // link: SinEnlace, after one box.
        auto titulo = registro->reclama(QStringLiteral("Vescora")); // a title, but no source
        auto p = periferico();
        QCOMPARE(p->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::SinEnlace);
        QCOMPARE(p->dialogos.registros.size(), 1);
        QCOMPARE(p->dialogos.registros.first().titulo, QStringLiteral("Error en la carga del periferico"));
    }

    // Frames through the link: a write lights the lamps, a read is answered
    // by a poke of "0" that every client sees and each ignores.
    void tramasPorElEnlace()
    {
        Edicion v = arranca(QStringLiteral("Vescora"));
        auto p = periferico();
        // Records every value the client's copy of the item takes, in order.
        QSignalSpy copias(p->cliente.get(), &ClientePeriferico::inOutCambiado);
        QSignalSpy pokes(v.fuente.get(), &FuenteEnlace::pokeado);
        QCOMPARE(p->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        // The source sends the item's value as the link opens; that copy
        // arrives on its own time and is not one of the frames below.
        QTRY_COMPARE_WITH_TIMEOUT(copias.size(), 1, 30000);
        // The copy sent as the link opens is empty.
        QCOMPARE(copias.takeFirst()[0].toString(), QString());

        v.fuente->fija(tema, item, QStringLiteral("Lampex·$·3Fh"));
        // Each frame is followed by an empty value; the copy count then rises by two, frame and
        // blank.
        v.fuente->fija(tema, item, QString());
        QTRY_COMPARE_WITH_TIMEOUT(copias.size(), 2, 30000);
        QVERIFY(p->lampex.encendido(5));
        QVERIFY(!p->lampex.encendido(6));

        v.fuente->fija(tema, item, QStringLiteral("lampex$·$"));
        v.fuente->fija(tema, item, QString());
        QTRY_COMPARE_WITH_TIMEOUT(pokes.size(), 1, 30000);
        // The poke's third argument is the value sent, the read's reply "0".
        QCOMPARE(pokes.first()[2].toString(), QStringLiteral("0"));
        // The client's copy went: frame, its reply, "", and the echo of the reply.
        QTRY_COMPARE_WITH_TIMEOUT(copias.size(), 6, 30000);
        // Copies 0 and 1 were the first write and its blank, and copy 2 the read frame, so copy 3
        // is the reply.
        QCOMPARE(copias[3][0].toString(), QStringLiteral("0"));
        QCOMPARE(p->cliente->inOut(), QStringLiteral("0"));
        QVERIFY(p->lampex.encendido(5)); // the read changed no lamp
    }

    // The main program ends: the peripheral gives up its name before it
    // tells the user, so a new main program never finds it, and its program
    // is asked to end. Closing a second link end changes nothing.
    void finDelProgramaPrincipal()
    {
        Edicion v = arranca(QStringLiteral("Vescora"));
        auto p = periferico();
        auto segunda = periferico();
        QCOMPARE(p->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        QCOMPARE(segunda->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        // Both copies must be linked before the source closes, so both see it end.
        QTRY_COMPARE_WITH_TIMEOUT(v.fuente->enlazados(tema, item), 2, 30000);
        QSignalSpy fin(p->cliente.get(), &ClientePeriferico::enlaceCerrado);
        bool nombreLibreAlAvisar = false;
        // Records at the moment the box shows whether "Lampex" has already left the registry.
        p->dialogos.alMostrar = [&] { nombreLibreAlAvisar = !registro->existe(QStringLiteral("Lampex")); };

        // Closing the source and then freeing the title ends the main program as the clients see
        // it.
        v.fuente.reset();
        v.titulo.reset();
        QTRY_COMPARE_WITH_TIMEOUT(fin.size(), 1, 30000);
        QVERIFY(nombreLibreAlAvisar);
        QVERIFY(!registro->existe(QStringLiteral("Lampex")));
        // The second copy frees "Lampex 1" on its own time, so this waits rather than checks once.
        QTRY_VERIFY_WITH_TIMEOUT(!registro->existe(QStringLiteral("Lampex 1")), 30000);
        QCOMPARE(p->dialogos.registros.size(), 1);
        const auto& r = p->dialogos.registros.first();
        QCOMPARE(r.texto, QStringLiteral("Vescora se ha cerrado y ya no se encuentra activo.\r\n"
                                         "Lampex se cerrará también. Cárguelo de nuevo después de cargar Vescora"));
        QCOMPARE(r.titulo, QStringLiteral("Fin del periferico"));
        QCOMPARE(r.icono, IconoMensaje::Critico);
        QVERIFY(!p->cliente->enlazado());

        // A new main program and a new Lampex: the name is free again.
        Edicion nueva = arranca(QStringLiteral("Vescora"));
        auto otro = periferico();
        QCOMPARE(otro->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        QCOMPARE(otro->cliente->caption(), QStringLiteral("Lampex"));
        // The new main program does not raise a second end on the old client.
        QCOMPARE(fin.size(), 1);
    }

    // On a screen nobody sees no box tells of the main program's end, as
    // nobody could answer it: the peripheral gives up its name and its
    // program is asked to end at once.
    void finDelProgramaPrincipalSinPantalla()
    {
        Edicion v = arranca(QStringLiteral("Vescora"));
        auto p = periferico();
        // Marks the screen as one nobody sees, so the end of the main program must bring no box.
        p->dialogos.fijaPantallaOculta(true);
        QCOMPARE(p->cliente->enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        QTRY_COMPARE_WITH_TIMEOUT(v.fuente->enlazados(tema, item), 1, 30000);
        QSignalSpy fin(p->cliente.get(), &ClientePeriferico::enlaceCerrado);

        v.fuente.reset();
        v.titulo.reset();
        QTRY_COMPARE_WITH_TIMEOUT(fin.size(), 1, 30000);
        // No box was recorded, yet the name was freed and the end signalled.
        QCOMPARE(p->dialogos.registros.size(), 0);
        QVERIFY(!registro->existe(QStringLiteral("Lampex")));
    }

    void elRobotVaciaTrasEscribir()
    {
        Edicion v = arranca(QStringLiteral("Vescora"));
        ElectorSimulado elector;
        DialogosSimulados dialogos;
        ModeloLampex puerto;
        // Options: title Kinemar, only "Vescora" accepted as main program, and a third flag set to
        // true.
        ClientePeriferico cliente({QStringLiteral("Kinemar"), {QStringLiteral("Vescora")}, true}, *registro,
                                  dialogos, elector, puerto);
        QCOMPARE(cliente.enlazaPeriferico(), ClientePeriferico::Resultado::Enlazado);
        QString trama = QStringLiteral("Kinemar·$·01h");
        cliente.procesaTrama(trama);
        // procesaTrama takes the frame by reference; with these options the write lights lamp 0
        // and empties both the frame and the client's inOut value.
        QVERIFY(trama.isEmpty());
        QVERIFY(cliente.inOut().isEmpty());
        QVERIFY(puerto.encendido(0));
    }

    void soloVescoraParaElRobot()
    {
        Edicion o = arranca(QStringLiteral("Vescora Orvane"));
        ElectorSimulado elector;
        DialogosSimulados dialogos;
        ModeloLampex puerto;
        ClientePeriferico cliente({QStringLiteral("Kinemar"), {QStringLiteral("Vescora")}, true}, *registro,
                                  dialogos, elector, puerto);
        // Only "Vescora Orvane" runs and Kinemar accepts only "Vescora", so it finds no main
        // program and its message names Vescora alone.
        QCOMPARE(cliente.enlazaPeriferico(), ClientePeriferico::Resultado::SinPrograma);
        QCOMPARE(dialogos.textos(), QStringList {QStringLiteral("Vescora no se encuentra activo en estos momentos."
                                                                "\r\nCárguelo antes de cargar cualquier periferico")});
    }
};

// A GUI-less main: the client's boxes go through simulated dialogs, so no widgets are built.
QTEST_GUILESS_MAIN(TstClientePeriferico)
#include "tst_cliente_periferico.moc"
