// The connection window and the list of connected peripherals.
#include "platform/BuscadorTitulos.h"
#include "panel/Conectar.h"
#include "panel/logica/ConexionPerifericos.h"
#include "platform/DialogosSimulados.h"
#include "core/Maquina.h"
#include "panel/ListaPerifericos.h"
#include "panel/PerifericosPrincipal.h"
#include "tests/panel/Entorno.h"
#include "tests/controls/BancoRaton.h"
#include "core/ElementoEnlace.h"
#include "panel/logica/EnlacePrincipal.h"
#include "core/EstadoMaquina.h"
#include "platform/RegistroTitulos.h"

#include <QTemporaryDir>
#include <QTimer>
#include "controls/Rimlight/Rimlight.h"
#include "controls/ControlBase/ServiciosSimulados.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QTreeView>

namespace {

// Unlike the counting searcher, this one finds a listed title on the first look-up every time.
class BuscadorFijo : public BuscadorTitulos
{
public:
    bool existe(const QString& titulo) override { return titulos.contains(titulo); }
    // "Lampex 1" carries a space, so names with blanks are also tried.
    QSet<QString> titulos {QStringLiteral("Lampex"), QStringLiteral("Keyvex"), QStringLiteral("Lampex 1")};
};

/// A left click in the middle of a control, the pointer placed there first.
void clic(ServiciosSimulados& servicios, QWidget& control)
{
    BancoRaton(servicios, control).click(control.rect().center());
}

} // namespace

class TstVentanaConectar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aceptarConecta()
    {
        DialogosSimulados dialogos;
        Maquina maquina;
        BuscadorFijo buscador;
        ConexionPerifericos conexiones(maquina, buscador);
        ServiciosSimulados servicios;
        Conectar ventana(conexiones, dialogos, &servicios);
        QCOMPARE(ventana.windowTitle(), QStringLiteral("Conexión a periférico"));
        QCOMPARE(ventana.botonAceptar()->caption(), QStringLiteral("Aceptar"));
        QCOMPARE(ventana.botonCancelar()->caption(), QStringLiteral("Cancelar"));
        QVERIFY(ventana.campoNombre()->text().isEmpty());
        QVERIFY(ventana.campoPuerto()->text().isEmpty());
        // QDialog::open shows the window and returns at once, so the test can keep typing into it.
        ventana.open();

        // A refusal keeps the window open with what was typed.
        QTest::keyClicks(ventana.campoNombre(), QStringLiteral("Lampex"));
        // 300 is outside 0..255, so Aceptar must refuse it.
        QTest::keyClicks(ventana.campoPuerto(), QStringLiteral("300"));
        clic(servicios, *ventana.botonAceptar());
        QVERIFY(ventana.isVisible());
        QCOMPARE(ventana.campoPuerto()->text(), QStringLiteral("300"));
        QCOMPARE(dialogos.textos(), QStringList {QStringLiteral("El número de puerto ha de estar comprendido entre 0 y 255")});

        ventana.campoPuerto()->setText(QStringLiteral("7"));
        // Clears the recorded boxes so that only the success message is compared next.
        dialogos.limpia();
        clic(servicios, *ventana.botonAceptar());
        QVERIFY(!ventana.isVisible());
        QCOMPARE(ventana.result(), int(QDialog::Accepted));
        QCOMPARE(maquina.puertos[7], QStringLiteral("Lampex"));
        QCOMPARE(dialogos.textos(), QStringList {QStringLiteral("El periferico Lampex ha sidoconectado en el puerto 7")});
    }

    void cancelarNoRegistraNada()
    {
        DialogosSimulados dialogos;
        Maquina maquina;
        BuscadorFijo buscador;
        ConexionPerifericos conexiones(maquina, buscador);
        ServiciosSimulados servicios;
        Conectar ventana(conexiones, dialogos, &servicios);
        ventana.open();
        QTest::keyClicks(ventana.campoNombre(), QStringLiteral("Lampex"));
        QTest::keyClicks(ventana.campoPuerto(), QStringLiteral("7"));
        // Cancel must close the window without touching the ports or raising any box.
        clic(servicios, *ventana.botonCancelar());
        QVERIFY(!ventana.isVisible());
        QCOMPARE(maquina.puertos[7], Maquina::puertoLibre);
        QCOMPARE(conexiones.rowCount(), 0);
        QVERIFY(dialogos.registros.isEmpty());
    }

    void listaYDesconectar()
    {
        DialogosSimulados dialogos;
        Maquina maquina;
        BuscadorFijo buscador;
        ConexionPerifericos conexiones(maquina, buscador);
        ServiciosSimulados servicios;
        QTreeView perConnects;
        Rimlight desconectar(nullptr, &servicios);
        // ListaPerifericos puts its model on perConnects, which is why the model is read from the
        // view only after this line.
        ListaPerifericos lista(conexiones, dialogos, &perConnects, &desconectar);
        // Rows added through conexiones appear in this model, so filas follows conexiones.
        const QAbstractItemModel& filas = *perConnects.model();

        QVERIFY(conexiones.conecta(QStringLiteral("Lampex"), QStringLiteral("1")).conectado);
        QVERIFY(conexiones.conecta(QStringLiteral("Keyvex"), QStringLiteral("2")).conectado);
        QVERIFY(conexiones.conecta(QStringLiteral("Lampex 1"), QStringLiteral("3")).conectado);
        QCOMPARE(filas.rowCount(), 3);
        QCOMPARE(filas.index(1, 0).data().toString(), QStringLiteral("Keyvex"));
        QCOMPARE(filas.index(1, 1).data().toString(), QStringLiteral("2"));
        QCOMPARE(filas.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Periférico"));
        QCOMPARE(filas.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Puerto"));
        dialogos.limpia();

        // With no row selected, the button neither removes a row nor raises a box.
        clic(servicios, desconectar); // nothing selected: nothing happens
        QCOMPARE(filas.rowCount(), 3);
        QVERIFY(dialogos.registros.isEmpty());

        // Selects the whole of row 1, which is Keyvex on port 2.
        perConnects.selectionModel()->select(filas.index(1, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        clic(servicios, desconectar);
        QCOMPARE(filas.rowCount(), 2);
        // Lampex 1 moves up into the removed row's place.
        QCOMPARE(filas.index(1, 0).data().toString(), QStringLiteral("Lampex 1"));
        QCOMPARE(maquina.puertos[2], Maquina::puertoLibre);
        QCOMPARE(dialogos.textos(), QStringList {QStringLiteral("El periferico ha sido desconectado")});
    }

    // The whole piece as the main window uses it.
    void piezaCompleta()
    {
        QTemporaryDir dir;
        // A subfolder inside the temporary directory, which is removed when dir goes out of scope.
        const QString carpeta = dir.filePath(QStringLiteral("vescora"));
        DialogosSimulados dialogos;
        Maquina maquina;
        EstadoMaquina& estado = maquina.estado;
        ElementoEnlace& inOut = maquina.inOut;
        PerifericosPrincipal perifericos(dialogos, maquina, carpeta);
        QVERIFY(perifericos.abre());
        QVERIFY(perifericos.enlace().abierto());
        RegistroTitulos registro(carpeta);
        QVERIFY(registro.existe(QStringLiteral("Vescora")));
        // Lampex is claimed in the same registry that the connection below relies on. The result
        // is kept in lampex until the test ends.
        auto lampex = registro.reclama(QStringLiteral("Lampex"));

        QTreeView perConnects;
        ServiciosSimulados servicios;
        Rimlight desconectar(nullptr, &servicios);
        ListaPerifericos lista(perifericos.conexiones(), dialogos, &perConnects, &desconectar);
        // muestraConexion below does not return until the window closes, so this zero-delay timer
        // fills the window in while it is shown. activeModalWidget finds the window because it is
        // already on screen when the timer fires.
        QTimer::singleShot(0, this, [&] {
            auto* ventana = qobject_cast<Conectar*>(QApplication::activeModalWidget());
            QVERIFY(ventana);
            ventana->campoNombre()->setText(QStringLiteral("Lampex"));
            ventana->campoPuerto()->setText(QStringLiteral("4"));
            clic(servicios, *ventana->botonAceptar());
            if (ventana->isVisible())
                ventana->reject(); // never leave the test waiting
        });
        perifericos.muestraConexion(nullptr, &servicios);
        QCOMPARE(maquina.puertos[4], QStringLiteral("Lampex"));
        QCOMPARE(perConnects.model()->rowCount(), 1);

        // A reply in the item reaches A.
        inOut.fija(QStringLiteral("3c"));
        QCOMPARE(estado.get_I_A(), QStringLiteral("3Ch"));

        // A second copy of the main program cannot serve; it says so.
        DialogosSimulados otrosDialogos;
        Maquina otraMaquina;
        PerifericosPrincipal segundo(otrosDialogos, otraMaquina, carpeta);
        // The first PerifericosPrincipal still serves from carpeta, so this one fails and reports
        // it in one box titled "ERROR".
        QVERIFY(!segundo.abre());
        QCOMPARE(otrosDialogos.registros.size(), 1);
        QCOMPARE(otrosDialogos.registros.first().titulo, QStringLiteral("ERROR"));
    }

    // Installed on the main window: the list, its button and the command.
    void enLaVentanaPrincipal()
    {
        EntornoPrincipal e;
        QVERIFY(e.carga());
        VentanaPrincipal& v = *e.ventana;
        // The "conexion" tool is not registered until instala runs.
        QVERIFY(!v.herramientaRegistrada(QStringLiteral("conexion")));
        const QString carpeta = e.dir.filePath(QStringLiteral("vescora"));
        PerifericosPrincipal* p = PerifericosPrincipal::instala(v, e.dialogos, e.maquina, carpeta);
        QVERIFY(p->enlace().abierto());
        QVERIFY(v.herramientaRegistrada(QStringLiteral("conexion")));
        // After installation, the control named Rimlight4 is enabled.
        QVERIFY(e.control<Rimlight>("Rimlight4")->isEnabled());
        RegistroTitulos registro(carpeta);
        auto keyvex = registro.reclama(QStringLiteral("Keyvex"));
        QTimer::singleShot(0, this, [&] {
            auto* ventana = qobject_cast<Conectar*>(QApplication::activeModalWidget());
            QVERIFY(ventana);
            ventana->campoNombre()->setText(QStringLiteral("Keyvex"));
            ventana->campoPuerto()->setText(QStringLiteral("200"));
            // Calls acepta directly, with the same effect the Aceptar click has above.
            ventana->acepta();
            if (ventana->isVisible())
                ventana->reject(); // never leave the test waiting
        });
        // Pressing the "conexion" tool opens the connection window modally, and this call returns
        // once the window closes.
        v.botonera_herramientaPulsada(QStringLiteral("conexion"));
        QCOMPARE(e.maquina.puertos[200], QStringLiteral("Keyvex"));
        // The main window's perConnects list shows the new connection.
        QCOMPARE(e.control<QTreeView>("perConnects")->model()->rowCount(), 1);
        // A reply in the link item reaches the panel's A.
        e.maquina.inOut.fija(QStringLiteral("A7"));
        QCOMPARE(e.maquina.estado.get_I_A(), QStringLiteral("A7h"));
    }
};

QTEST_MAIN(TstVentanaConectar)
#include "tst_ventana_conectar.moc"
