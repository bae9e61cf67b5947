// Connecting peripherals to ports and disconnecting them; each connection
// attempt also as the connection window shows its outcome.
#include "platform/BuscadorTitulos.h"
#include "panel/Conectar.h"
#include "panel/logica/ConexionPerifericos.h"
#include "platform/DialogosSimulados.h"
#include "core/Maquina.h"
#include "controls/Rimlight/Rimlight.h"
#include "tests/controls/BancoRaton.h"

#include <QLineEdit>
#include <QSet>
#include <QTest>

namespace {

/// Finds the titles it holds, each only from a given attempt on; counts
/// the look-ups.
class BuscadorSimulado : public BuscadorTitulos
{
public:
    // Every call is counted, including ones that return false. A title is found only once the
    // count reaches desdeIntento, so with desdeIntento 3 the first two look-ups fail and the third
    // succeeds.
    bool existe(const QString& titulo) override
    {
        ++busquedas;
        return titulos.contains(titulo) && busquedas >= desdeIntento;
    }
    QSet<QString> titulos;
    // The default of 1 makes every listed title found on the very first look-up.
    int desdeIntento = 1;
    int busquedas = 0;
};

/// Notes, for every message box, whether the connection window was still
/// open when the box came.
class DialogosAnteVentana : public DialogosSimulados
{
public:
    RespuestaMensaje mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                             BotonesMensaje botones = BotonesMensaje::Aceptar) override
    {
        // Records visibility at the moment the box is asked for. When ventana is unset it records
        // false, which reads as "closed".
        abiertaAlMostrar << (ventana && ventana->isVisible());
        return DialogosSimulados::mensaje(texto, icono, titulo, botones);
    }
    const QWidget* ventana = nullptr;
    QList<bool> abiertaAlMostrar;
};

// The exact text expected when the search for the peripheral gives up. Compared whole, including
// its line breaks.
const QString mensajeCarga = QStringLiteral("Error en la carga del periferico Lampex\r\n\r\n"
                                            "Asegúrese de que el periférico está cargado y\r\n"
                                            "que su nombre coincide con el especificado.");

} // namespace

class TstConexionPerifericos : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // In esperado, -1 marks a refused attempt and any other value is the port that must end up
    // holding the peripheral. An empty mensaje means the text is not compared for that row.
    void conecta_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("puerto");
        QTest::addColumn<int>("esperado"); // -1: refused
        QTest::addColumn<QString>("mensaje");
        const QString rango = QStringLiteral("El número de puerto ha de estar comprendido entre 0 y 255");
        const QString noNumero = QStringLiteral("Error en el número de puerto");
        const QString l = QStringLiteral("Lampex");
        QTest::addRow("port 7") << l << QStringLiteral("7") << 7
                                << QStringLiteral("El periferico Lampex ha sidoconectado en el puerto 7");
        QTest::addRow("port 0") << l << QStringLiteral("0") << 0 << QString();
        QTest::addRow("port 255") << l << QStringLiteral("255") << 255 << QString();
        QTest::addRow("blanks around") << l << QStringLiteral(" 12 ") << 12 << QString();
        // The port text is read as a number and rounded half to even: 2.5 gives 2 and 3.5 gives 4.
        // A change to the parsing must keep both rows passing.
        QTest::addRow("half rounds to even, down") << l << QStringLiteral("2.5") << 2 << QString();
        QTest::addRow("half rounds to even, up") << l << QStringLiteral("3.5") << 4 << QString();
        // A comma is also taken as the decimal separator: 6,4 becomes 6.4 and rounds to 6.
        QTest::addRow("decimal comma") << l << QStringLiteral("6,4") << 6 << QString();
        // The range check comes after rounding: 255.4 rounds to 255, which lies inside 0..255 and
        // is accepted.
        QTest::addRow("255.4 rounds into range") << l << QStringLiteral("255.4") << 255 << QString();
        QTest::addRow("256") << l << QStringLiteral("256") << -1 << rango;
        QTest::addRow("-1") << l << QStringLiteral("-1") << -1 << rango;
        // 1e300 parses as a number, so it gets the range message. Infinity, below, is refused as
        // not a number instead.
        QTest::addRow("far above") << l << QStringLiteral("1e300") << -1 << rango;
        QTest::addRow("not a number") << l << QStringLiteral("siete") << -1 << noNumero;
        QTest::addRow("empty port") << l << QString() << -1 << noNumero;
        QTest::addRow("infinity") << l << QStringLiteral("inf") << -1 << noNumero;
        // Given with a valid port, so the missing-name message is the only possible refusal.
        QTest::addRow("empty name") << QString() << QStringLiteral("7") << -1
                                    << QStringLiteral("Ha de indicar un nombre para el periférico");
    }
    void conecta()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, puerto);
        QFETCH(int, esperado);
        QFETCH(QString, mensaje);
        // A fresh machine and model per row, so no earlier row can leave a port occupied.
        Maquina maquina;
        BuscadorSimulado buscador;
        buscador.titulos << QStringLiteral("Lampex");
        ConexionPerifericos conexiones(maquina, buscador);
        const ConexionPerifericos::Resultado resultado = conexiones.conecta(nombre, puerto);
        const bool ok = resultado.conectado;
        QCOMPARE(ok, esperado >= 0);
        const Aviso& r = resultado.aviso;
        if (!mensaje.isEmpty())
            QCOMPARE(r.texto, mensaje);
        if (ok) {
            QCOMPARE(r.icono, IconoMensaje::Informacion);
            // esperado is non-negative here, so it indexes the port array directly.
            QCOMPARE(maquina.puertos[size_t(esperado)], QStringLiteral("Lampex"));
            QCOMPARE(conexiones.rowCount(), 1);
            QCOMPARE(conexiones.index(0, 0).data().toString(), QStringLiteral("Lampex"));
            QCOMPARE(conexiones.index(0, 1).data().toString(), QString::number(esperado));
        } else {
            QCOMPARE(r.icono, IconoMensaje::Critico);
            QCOMPARE(r.titulo, QStringLiteral("ERROR"));
            QCOMPARE(conexiones.rowCount(), 0);
            // A refusal must leave every port at Maquina::puertoLibre, not just the requested one.
            for (const QString& p : maquina.puertos)
                QCOMPARE(p, Maquina::puertoLibre);
        }

        // The same attempt through the connection window's Aceptar: the
        // window shows exactly that message, once, and a connection has
        // closed the window before the user is told.
        Maquina otraMaquina;
        // Reuses buscador, whose look-up count carries over from the direct call. With
        // desdeIntento at 1, the carried count cannot turn a find into a miss.
        ConexionPerifericos otras(otraMaquina, buscador);
        DialogosAnteVentana dialogos;
        ServiciosSimulados servicios;
        Conectar ventana(otras, dialogos, &servicios);
        // Set before open so that the single message box notes whether the window was still shown.
        dialogos.ventana = &ventana;
        ventana.open();
        ventana.campoNombre()->setText(nombre);
        ventana.campoPuerto()->setText(puerto);
        Rimlight& aceptar = *ventana.botonAceptar();
        BancoRaton(servicios, aceptar).click(aceptar.rect().center());
        // The window must raise exactly one box, with the same text, icon and title as the direct
        // call's Aviso.
        QCOMPARE(dialogos.registros.size(), 1);
        QCOMPARE(dialogos.registros[0].texto, r.texto);
        QCOMPARE(dialogos.registros[0].icono, r.icono);
        QCOMPARE(dialogos.registros[0].titulo, r.titulo);
        // abiertaAlMostrar[0] being false means the window had already closed when the box came.
        const bool cerrada = !dialogos.abiertaAlMostrar[0];
        QCOMPARE(cerrada, ok);
        QCOMPARE(ventana.isVisible(), !ok); // a refusal keeps it open
        // Both paths must leave identical ports and row counts.
        QVERIFY(otraMaquina.puertos == maquina.puertos);
        QCOMPARE(otras.rowCount(), conexiones.rowCount());
    }

    void buscaHasta500Veces_data()
    {
        QTest::addColumn<int>("desde");
        QTest::addColumn<bool>("encontrado");
        QTest::addRow("first attempt") << 1 << true;
        QTest::addRow("500th attempt") << 500 << true;
        QTest::addRow("501st attempt is too late") << 501 << false;
    }
    void buscaHasta500Veces()
    {
        QFETCH(int, desde);
        QFETCH(bool, encontrado);
        Maquina maquina;
        BuscadorSimulado buscador;
        buscador.titulos << QStringLiteral("Lampex");
        buscador.desdeIntento = desde;
        ConexionPerifericos conexiones(maquina, buscador);
        const ConexionPerifericos::Resultado r = conexiones.conecta(QStringLiteral("Lampex"), QStringLiteral("1"));
        QCOMPARE(r.conectado, encontrado);
        // The search stops at the first successful look-up, and otherwise stops after 500 tries.
        // Examples: desde 500 gives 500 look-ups and a connection; desde 501 also gives 500
        // look-ups, and the attempt is refused.
        QCOMPARE(buscador.busquedas, qMin(desde, 500));
        if (!encontrado) {
            QCOMPARE(r.aviso.texto, mensajeCarga);
            // A load failure carries its own title, unlike the "ERROR" title of the input
            // refusals.
            QCOMPARE(r.aviso.titulo, QStringLiteral("Atención"));
            QCOMPARE(r.aviso.icono, IconoMensaje::Critico);
        }
    }

    void puertoOcupadoNombraAlPrimero()
    {
        Maquina maquina;
        BuscadorSimulado buscador;
        buscador.titulos << QStringLiteral("Lampex") << QStringLiteral("Keyvex");
        ConexionPerifericos conexiones(maquina, buscador);
        QVERIFY(conexiones.conecta(QStringLiteral("Lampex"), QStringLiteral("4")).conectado);
        const ConexionPerifericos::Resultado r = conexiones.conecta(QStringLiteral("Keyvex"), QStringLiteral("4"));
        QVERIFY(!r.conectado);
        // The refusal names the peripheral already on the port, and leaves that peripheral in
        // place.
        QCOMPARE(r.aviso.texto, QStringLiteral("El puerto 4 ya está ocupado por el periferico Lampex"));
        QCOMPARE(maquina.puertos[4], QStringLiteral("Lampex"));
        QCOMPARE(conexiones.rowCount(), 1);
        // The same name on another port is accepted.
        QVERIFY(conexiones.conecta(QStringLiteral("Lampex"), QStringLiteral("5")).conectado);
        QCOMPARE(conexiones.rowCount(), 2);
    }

    void desconectaSoloLaFilaElegida()
    {
        Maquina maquina;
        BuscadorSimulado buscador;
        buscador.titulos << QStringLiteral("Lampex") << QStringLiteral("Keyvex");
        ConexionPerifericos conexiones(maquina, buscador);
        QVERIFY(conexiones.conecta(QStringLiteral("Lampex"), QStringLiteral("1")).conectado);
        QVERIFY(conexiones.conecta(QStringLiteral("Keyvex"), QStringLiteral("2")).conectado);
        QVERIFY(conexiones.conecta(QStringLiteral("Lampex"), QStringLiteral("3")).conectado);

        // desconecta returns an empty optional for -1 and for any row past the end. Rows 0..2
        // exist, so 3 is the first invalid one.
        QVERIFY(!conexiones.desconecta(-1)); // nothing selected
        QVERIFY(!conexiones.desconecta(3));  // no such row
        QCOMPARE(conexiones.rowCount(), 3);

        // Row 1 is Keyvex on port 2.
        const std::optional<Aviso> aviso = conexiones.desconecta(1);
        QVERIFY(aviso);
        QCOMPARE(aviso->texto, QStringLiteral("El periferico ha sido desconectado"));
        QCOMPARE(aviso->icono, IconoMensaje::Informacion);
        QCOMPARE(maquina.puertos[2], Maquina::puertoLibre);
        QCOMPARE(maquina.puertos[1], QStringLiteral("Lampex"));
        QCOMPARE(maquina.puertos[3], QStringLiteral("Lampex"));
        QCOMPARE(conexiones.rowCount(), 2);
        // After the removal, the former row 2 (Lampex on port 3) has moved up to row 1.
        QCOMPARE(conexiones.index(1, 1).data().toString(), QStringLiteral("3"));
    }

    void cabeceras()
    {
        Maquina maquina;
        BuscadorSimulado buscador;
        ConexionPerifericos conexiones(maquina, buscador);
        QCOMPARE(conexiones.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Periférico"));
        QCOMPARE(conexiones.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Puerto"));
    }
};

QTEST_MAIN(TstConexionPerifericos)
#include "tst_conexion_perifericos.moc"
