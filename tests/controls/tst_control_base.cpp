// The shared base of the controls: property bag, colours, twips, timers,
// ambient facts and the host window's stored data.
#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/ControlBase/ColorWindows.h"
#include "controls/ControlBase/ControlBase.h"
#include "controls/ControlBase/DatosVentana.h"
#include "controls/ControlBase/ServiciosSimulados.h"
#include "controls/ControlBase/Temporizador.h"
#include "controls/ControlBase/Twips.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A control with one stored integer "Valor" (default 7) that records what
// its host made it do.
class ControlPrueba : public ControlBase
{
public:
    using ControlBase::ControlBase;
    using ControlBase::notificaCambio;

    // Passing 7 as the default means a value of 7 is left out of the bag, and recoge relies on
    // that in datosDeVentana.
    void escribePropiedades(BolsaPropiedades& bolsa) const override
    {
        bolsa.escribeEntero(QStringLiteral("Valor"), valor, 7);
    }

    // The read also defaults to 7, so an empty bag leaves valor at 7.
    int valor = 7;
    QStringList pasos;
    // Keeps modoUsuario() as it was during the last read, so datosDeVentana can check the mode
    // that aplica set.
    bool modoAlLeer = true;

protected:
    // leeEntero returns an optional, and only a present, convertible value replaces valor.
    void leePropiedades(const BolsaPropiedades& bolsa) override
    {
        modoAlLeer = modoUsuario();
        if (const auto v = bolsa.leeEntero(QStringLiteral("Valor"), 7))
            valor = *v;
        // pasos records the order of calls, so cargaLeeYLuegoDispone can check that reading comes
        // before layout.
        pasos << QStringLiteral("lee");
    }
    void disposicion() override { pasos << QStringLiteral("disposicion"); }
};

} // namespace

class TstControlBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clavesSinMayusculas()
    {
        // Keys match without regard to case. A value stored as colorpresionado is found under
        // ColorPresionado and COLORPRESIONADO, and the default is ignored because the key exists.
        BolsaPropiedades bolsa(QJsonObject{{"colorpresionado", 255}});
        QVERIFY(bolsa.contiene("ColorPresionado"));
        QCOMPARE(bolsa.leeColor("COLORPRESIONADO", 0x80000014), 255u);
        // Writing under a differently cased name replaces the stored entry instead of adding one,
        // and afterwards the key has the written spelling.
        bolsa.escribeColor("ColorPresionado", 12);
        QCOMPARE(bolsa.json().size(), 1);
        QCOMPARE(bolsa.json().value("ColorPresionado").toInteger(), 12);
    }

    void lecturaConDefecto()
    {
        // An empty bag returns each default; for an image the result is present but is a null
        // image.
        const BolsaPropiedades bolsa;
        QCOMPARE(bolsa.leeEntero("Tipo", 3), 3);
        QCOMPARE(bolsa.leeTexto("Caption", "x"), QString("x"));
        QCOMPARE(bolsa.leeBooleano("Enabled", true), true);
        QCOMPARE(bolsa.leeColor("c", 0x8000000F), 0x8000000Fu);
        QVERIFY(bolsa.leeImagen("Picture")->isNull());
    }

    void escrituraOmiteDefecto()
    {
        BolsaPropiedades bolsa;
        bolsa.escribeEntero("Tipo", 0, 0);
        bolsa.escribeTexto("Caption", "", QString());
        bolsa.escribeBooleano("Valor", false, false);
        // Every write that equals its default leaves the bag empty.
        QVERIFY(bolsa.vacia());
        bolsa.escribeEntero("Tipo", 1, 0);
        QCOMPARE(bolsa.json().value("Tipo").toInt(), 1);
        // Writing the default again takes the old value out.
        bolsa.escribeEntero("tipo", 0, 0);
        QVERIFY(bolsa.vacia());
        // Without a default the value is always written.
        bolsa.escribeColor("ColorPresionado", 0);
        bolsa.escribeBooleano("Enabled", true);
        QCOMPARE(bolsa.json().size(), 2);
    }

    void conversiones_data()
    {
        QTest::addColumn<QJsonValue>("guardado");
        QTest::addColumn<bool>("enteroValido");
        QTest::addColumn<int>("entero");
        QTest::addColumn<bool>("booleanoValido");
        QTest::addColumn<bool>("booleano");
        // Each row gives a stored JSON value and what the integer and boolean readers should make
        // of it; an invalid reading is an empty optional.
        QTest::addRow("number") << QJsonValue(3) << true << 3 << true << true;
        // 2.5 rounds to 2 (half to even) and true reads as integer -1. Numeric text is trimmed,
        // and "False" is a boolean but not an integer. 1e12 is outside int, so the integer read
        // fails, yet as a boolean it is nonzero and therefore true. Arrays and non-numeric text
        // fail both reads.
        QTest::addRow("half to even") << QJsonValue(2.5) << true << 2 << true << true;
        QTest::addRow("true is -1") << QJsonValue(true) << true << -1 << true << true;
        QTest::addRow("numeric text") << QJsonValue(" 12 ") << true << 12 << true << true;
        QTest::addRow("False text") << QJsonValue("False") << false << 0 << true << false;
        QTest::addRow("bad text") << QJsonValue("abc") << false << 0 << false << false;
        QTest::addRow("zero") << QJsonValue(0) << true << 0 << true << false;
        QTest::addRow("out of range") << QJsonValue(1e12) << false << 0 << true << true;
        QTest::addRow("array") << QJsonValue(QJsonArray{1}) << false << 0 << false << false;
    }
    void conversiones()
    {
        QFETCH(QJsonValue, guardado);
        QFETCH(bool, enteroValido);
        QFETCH(int, entero);
        QFETCH(bool, booleanoValido);
        QFETCH(bool, booleano);
        const BolsaPropiedades bolsa(QJsonObject{{"k", guardado}});
        // The row is stored under k and read under K, so every read also goes through the
        // case-insensitive lookup; the defaults 99 and false never come back for a key that is
        // present.
        const auto e = bolsa.leeEntero("K", 99);
        QCOMPARE(e.has_value(), enteroValido);
        if (e)
            QCOMPARE(*e, entero);
        const auto b = bolsa.leeBooleano("K", false);
        QCOMPARE(b.has_value(), booleanoValido);
        if (b)
            QCOMPARE(*b, booleano);
    }

    void colorNegativoEsSuPatron()
    {
        // A system colour saved as a signed 32-bit number.
        const BolsaPropiedades bolsa(QJsonObject{{"c", -2147483633}});
        QCOMPARE(bolsa.leeColor("c", 0), 0x8000000Fu);
        BolsaPropiedades escrita;
        escrita.escribeColor("c", 0x8000000F);
        // A written colour must survive a round trip through json().
        QCOMPARE(BolsaPropiedades(escrita.json()).leeColor("c", 0), 0x8000000Fu);
    }

    void imagenIdaYVuelta()
    {
        QImage imagen(4, 3, QImage::Format_ARGB32);
        imagen.fill(QColor(10, 20, 30));
        BolsaPropiedades bolsa;
        bolsa.escribeImagen("Picture", imagen);
        bolsa.escribeImagen("Vacia", QImage());
        // The bag goes through JSON text and back, so the image must survive serialisation and not
        // just sit in the object.
        const QJsonObject json = QJsonDocument::fromJson(QJsonDocument(bolsa.json()).toJson()).object();
        const BolsaPropiedades leida(json);
        const auto vuelta = leida.leeImagen("picture");
        QVERIFY(vuelta);
        QCOMPARE(vuelta->size(), QSize(4, 3));
        QCOMPARE(vuelta->pixelColor(1, 1), QColor(10, 20, 30));
        QVERIFY(leida.leeImagen("Vacia")->isNull());
        // Text that is not base64, and valid base64 that is not an image, both give an empty
        // optional rather than a null image.
        const BolsaPropiedades mala(QJsonObject{{"Picture", "@@no base64@@"}});
        QVERIFY(!mala.leeImagen("Picture"));
        const BolsaPropiedades noPng(QJsonObject{{"Picture", "aGVsbG8="}});
        QVERIFY(!noPng.leeImagen("Picture"));
    }

    void colores_data()
    {
        QTest::addColumn<quint32>("valor");
        QTest::addColumn<QColor>("esperado");
        QPalette paleta;
        paleta.setColor(QPalette::Button, QColor(1, 2, 3));
        paleta.setColor(QPalette::Dark, QColor(4, 5, 6));
        paleta.setColor(QPalette::Light, QColor(7, 8, 9));
        // Plain colours keep red in the low byte: 0x00C0FFFF gives red 255, green 255 and blue
        // 192.
        QTest::addRow("plain BGR") << 0x00C0FFFFu << QColor(255, 255, 192);
        QTest::addRow("red") << 0x000000FFu << QColor(255, 0, 0);
        // Values with the high bit set are system colours taken from the palette: index 0x0F is
        // Button, 0x10 is Dark and 0x14 is Light. An index with no mapping gives black.
        QTest::addRow("button face") << 0x8000000Fu << QColor(1, 2, 3);
        QTest::addRow("button shadow") << 0x80000010u << QColor(4, 5, 6);
        QTest::addRow("button highlight") << 0x80000014u << QColor(7, 8, 9);
        QTest::addRow("unknown system index") << 0x800000FFu << QColor(Qt::black);
    }
    void colores()
    {
        QFETCH(quint32, valor);
        QFETCH(QColor, esperado);
        QPalette paleta;
        paleta.setColor(QPalette::Button, QColor(1, 2, 3));
        paleta.setColor(QPalette::Dark, QColor(4, 5, 6));
        paleta.setColor(QPalette::Light, QColor(7, 8, 9));
        QCOMPARE(ColorWindows::aQColor(valor, paleta), esperado);
        // Only plain colours are also checked going back from QColor; system colours are checked
        // in one direction only.
        if (!ColorWindows::esSistema(valor))
            QCOMPARE(ColorWindows::desdeQColor(esperado), valor);
    }

    void twips()
    {
        // 15 twips make a pixel: 240 is exactly 16, 495 is 33, and 22 is 1.47, which gives 1.
        QCOMPARE(Twips::aPixeles(240), 16);
        QCOMPARE(Twips::aPixeles(495), 33);
        QCOMPARE(Twips::aPixeles(22), 1);
        QCOMPARE(Twips::desdePixeles(3), 45.0);
        ServiciosSimulados servicios;
        ControlPrueba control(nullptr, &servicios);
        // 1200 × 300 twips is 80 × 20 pixels, and the twips read back as they were set.
        control.setTamanioTwips(1200, 300);
        QCOMPARE(control.size(), QSize(80, 20));
        QCOMPARE(control.anchoTwips(), 1200.0);
        QCOMPARE(control.altoTwips(), 300.0);
    }

    void temporizadorManual()
    {
        ServiciosSimulados servicios;
        // The simulated timer fires only when tick() is called while it is active.
        Temporizador* reloj = servicios.creaTemporizador(10, this);
        QSignalSpy disparos(reloj, &Temporizador::disparo);
        reloj->tick();
        QCOMPARE(disparos.count(), 0);
        reloj->setActivo(true);
        reloj->tick();
        reloj->tick();
        QCOMPARE(disparos.count(), 2);
        reloj->setActivo(false);
        reloj->tick();
        QCOMPARE(disparos.count(), 2);
        QCOMPARE(reloj->intervalo(), 10);
        delete reloj;
    }

    void profundidad()
    {
        ServiciosSimulados servicios;
        // The counts are powers of two: 65536 by default, 256 at depth 8, and 32 for depth 4 with
        // a second argument of 2.
        QCOMPARE(servicios.numeroColores(nullptr), 65536.0);
        servicios.fijaProfundidad(8);
        QCOMPARE(servicios.numeroColores(nullptr), 256.0);
        servicios.fijaProfundidad(4, 2);
        QCOMPARE(servicios.numeroColores(nullptr), 32.0);
    }

    void avisoDeCambio()
    {
        ServiciosSimulados servicios;
        ControlPrueba control(nullptr, &servicios);
        QSignalSpy avisos(&control, &ControlBase::propiedadCambiada);
        // notificaCambio is made public by the using-declaration in ControlPrueba, and it emits
        // propiedadCambiada with the property name.
        control.notificaCambio("Tipo");
        QCOMPARE(avisos.count(), 1);
        QCOMPARE(avisos.at(0).at(0).toString(), QString("Tipo"));
    }

    void cargaLeeYLuegoDispone()
    {
        ServiciosSimulados servicios;
        ControlPrueba control(nullptr, &servicios);
        // The list is cleared first so that only the steps of the load are compared.
        control.pasos.clear();
        // The lowercase key valor still reaches "Valor" in leePropiedades.
        control.cargaPropiedades(BolsaPropiedades(QJsonObject{{"valor", 3}}));
        QCOMPARE(control.pasos, QStringList({"lee", "disposicion"}));
        QCOMPARE(control.valor, 3);
        // Qt delivers a hidden widget's resize when it shows.
        control.show();
        control.pasos.clear();
        // Once the control is shown, a resize calls disposicion alone, without a read.
        control.resize(50, 20);
        QCOMPARE(control.pasos, QStringList({"disposicion"}));
    }

    void datosDeVentana()
    {
        ServiciosSimulados servicios;
        QWidget ventana;
        // Both controls are children of ventana, which deletes them at the end of the test.
        auto* uno = new ControlPrueba(&ventana, &servicios);
        uno->setObjectName("Uno");
        auto* dos = new ControlPrueba(&ventana, &servicios);
        dos->setObjectName("Dos");
        dos->valor = 9;
        // A control inside Uno that Uno made for itself is not the window's.
        auto* interno = new ControlPrueba(uno, &servicios);
        interno->setObjectName("Interno");
        // Marking it internal keeps aplica and recoge away from it even though the data names it.
        interno->setInterno(true);
        interno->valor = 1;

        // The data names Uno and Interno; with false as the third argument, leePropiedades sees
        // modoUsuario() as false.
        DatosVentana::aplica(&ventana, QJsonObject{{"Uno", QJsonObject{{"VALOR", 4}}}, {"Interno", QJsonObject{{"valor", 5}}}},
                             false);
        QCOMPARE(uno->valor, 4);
        QCOMPARE(uno->modoAlLeer, false);
        // A control the data does not name is read from an empty bag.
        QCOMPARE(dos->valor, 7);
        QCOMPARE(interno->valor, 1);
        QVERIFY(!interno->pasos.contains("lee"));

        const QJsonObject recogido = DatosVentana::recoge(&ventana);
        // Only Uno is collected, with its key spelled Valor; Dos holds its default 7 and does not
        // appear, and Interno is skipped.
        QCOMPARE(recogido, QJsonObject({{"Uno", QJsonObject{{"Valor", 4}}}}));
    }

    void recursoIlegible()
    {
        QTemporaryDir dir;
        QString error;
        // A missing file and malformed JSON both give an empty result and a non-empty error
        // message.
        QVERIFY(!DatosVentana::leeRecurso(dir.filePath("falta.json"), &error));
        QVERIFY(!error.isEmpty());
        QFile malo(dir.filePath("malo.json"));
        QVERIFY(malo.open(QIODevice::WriteOnly));
        malo.write("{\"a\": ");
        malo.close();
        error.clear();
        QVERIFY(!DatosVentana::leeRecurso(malo.fileName(), &error));
        QVERIFY(!error.isEmpty());
        QFile bueno(dir.filePath("bueno.json"));
        QVERIFY(bueno.open(QIODevice::WriteOnly));
        bueno.write("{\"Rimlight1\": {\"tipo\": 1}}");
        bueno.close();
        // With a good file the error pointer can be left out.
        const auto datos = DatosVentana::leeRecurso(bueno.fileName());
        QVERIFY(datos);
        QCOMPARE(datos->value("Rimlight1").toObject().value("tipo").toInt(), 1);
    }
};

QTEST_MAIN(TstControlBase)
#include "tst_control_base.moc"
