// The load, transfer and save windows of program files.
#include "platform/ArchivoTexto.h"
#include "core/EstadoMaquina.h"
#include "core/FicheroEjecutable.h"
#include "tests/core/ImagenEnBlanco.h"
#include "controls/Ratiobar/Porcentaje.h"
#include "controls/Rimlight/Rimlight.h"
#include "panel/SelectorFicheros.h"
#include "panel/logica/TablaProgramas.h"
#include "panel/VentanaCargar.h"
#include "panel/VentanaSalvar.h"
#include "panel/VentanaTransfiriendo.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

/// A file dialog that answers with a fixed path (or a cancel).
class SelectorFijo : public SelectorFicheros
{
public:
    // Holds the next answer of both abre and guarda: std::nullopt behaves as a cancelled dialog,
    // and a value is the full path handed back as chosen.
    std::optional<QString> respuesta;
    // Overwritten on each abre or guarda call with the starting folder the window asked for, so a
    // test can check that the dialog opened in the current directory.
    QString carpetaPedida;
    std::optional<QString> abre(QWidget*, const QString&, const QString& carpeta) override
    {
        carpetaPedida = carpeta;
        return respuesta;
    }
    std::optional<QString> guarda(QWidget*, const QString&, const QString& carpeta) override
    {
        carpetaPedida = carpeta;
        return respuesta;
    }
};

// Each test builds a fresh one. Members initialise in declaration order, so estado is bound before
// tabla is built from it.
struct Entorno : ImagenEnBlanco {
    EstadoMaquina& estado = maquina.estado;
    TablaProgramas tabla{estado};
    SelectorFijo selector;

    // Points the application path and the current directory at the blank image's temporary folder,
    // so bare file names like "P.EJC" resolve there.
    Entorno()
    {
        g.rutaAplicacion = dir.path();
        QDir::setCurrent(dir.path());
    }
    void escribe(const QString& nombre, const QStringList& codigo, const QStringList& datos = {})
    {
        QStringList l = {FicheroEjecutable::comentarioInstrucciones, "0200", FicheroEjecutable::comentarioDatos,
                         "0300", FicheroEjecutable::comentarioLineas, FicheroEjecutable::numeroConBlancos(quint32(codigo.size())),
                         FicheroEjecutable::comentarioNumDatos, FicheroEjecutable::numeroConBlancos(quint32(datos.size())),
                         FicheroEjecutable::comentarioListado};
        // The separator is written even when datos is empty, so the data section always follows
        // it.
        l << codigo << FicheroEjecutable::separador << datos;
        QString error;
        // A failed write is recorded as a test failure, but QVERIFY only returns from this helper,
        // so the calling test goes on.
        QVERIFY(ArchivoTexto::escribeLineas(dir.filePath(nombre), l, error));
    }
};

} // namespace

class TstVentanasPrograma : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cargarSinNombre()
    {
        Entorno e;
        VentanaCargar v(e.g, e.dialogos, e.maquina, e.tabla, e.selector);
        QCOMPARE(v.windowTitle(), QString("Cargar SoftWare"));
        QVERIFY(v.nombre()->text().isEmpty());
        // With an empty name the click shows one warning and does not close the window, so
        // result() keeps QDialog::Rejected.
        v.botonCargar()->click();
        QCOMPARE(e.dialogos.textos(), QStringList({"Expecifique antes un nombre de archivo (existente o no)"}));
        QCOMPARE(e.dialogos.registros[0].titulo, QString("Atención"));
        QCOMPARE(v.result(), int(QDialog::Rejected));
        QVERIFY(!v.programa());
    }

    void cargarFicheroMalo()
    {
        Entorno e;
        e.escribe("MALO.EJC", {"3E", "XYZ"});
        VentanaCargar v(e.g, e.dialogos, e.maquina, e.tabla, e.selector);
        v.nombre()->setText("MALO.EJC");
        v.botonCargar()->click();
        QCOMPARE(e.dialogos.registros.size(), 1);
        QVERIFY(e.dialogos.registros[0].texto.contains("Línea 11"));
        QVERIFY(!v.programa());
        // A failed load leaves the remembered program file and the table of programs as they were.
        QVERIFY(e.g.ficheroPrograma.isEmpty());
        QVERIFY(e.tabla.entradas().isEmpty());
    }

    void examinarYCargar()
    {
        Entorno e;
        QDir(e.dir.path()).mkdir("sub");
        e.escribe("sub/P.EJC", {"3E", "01"}, {"AA"});
        e.selector.respuesta = e.dir.filePath("sub/P.EJC");
        // Moves away from the program's folder so the dialog's starting folder, and the later
        // folder change, can both be told apart.
        QDir::setCurrent(QDir::tempPath());
        VentanaCargar v(e.g, e.dialogos, e.maquina, e.tabla, e.selector);
        v.examina();
        // canonicalPath resolves symbolic links, so the comparison holds where the temporary path
        // is one.
        QCOMPARE(e.selector.carpetaPedida, QDir(QDir::tempPath()).canonicalPath()); // starts in the current folder
        // Only the bare file name goes into the field; the current directory moves to the file's
        // folder so that name resolves there when loading.
        QCOMPARE(v.nombre()->text(), QString("P.EJC"));
        QCOMPARE(QDir::currentPath(), QDir(e.dir.filePath("sub")).canonicalPath());
        v.botonCargar()->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        QVERIFY(v.programa());
        QCOMPARE(e.g.ficheroPrograma, QString("P.EJC"));
        // Loading alone registers nothing; the name enters the table only in the transfer window.
        QVERIFY(e.tabla.entradas().isEmpty()); // nothing registered before the transfer
        QVERIFY(e.dialogos.registros.isEmpty());
    }

    void examinarCancelado()
    {
        Entorno e;
        VentanaCargar v(e.g, e.dialogos, e.maquina, e.tabla, e.selector);
        v.nombre()->setText("X");
        v.examina();
        // A cancelled browse leaves the typed name as it was.
        QCOMPARE(v.nombre()->text(), QString("X"));
    }

    void botonExaminarConDibujo()
    {
        // Reading a window's stored settings clears a button's picture; the
        // browse picture must come after it.
        Entorno e;
        VentanaCargar cargar(e.g, e.dialogos, e.maquina, e.tabla, e.selector);
        VentanaSalvar salvar(e.g, e.dialogos, e.maquina, e.selector);
        QVERIFY(!cargar.botonExaminar()->Picture().isNull());
        QVERIFY(!salvar.botonExaminar()->Picture().isNull());
    }

    void examinarAlSalvar()
    {
        Entorno e;
        QDir(e.dir.path()).mkdir("sub");
        e.selector.respuesta = e.dir.filePath("sub/NUEVO.EJC");
        QDir::setCurrent(QDir::tempPath());
        VentanaSalvar v(e.g, e.dialogos, e.maquina, e.selector);
        v.examina();
        QCOMPARE(e.selector.carpetaPedida, QDir(QDir::tempPath()).canonicalPath()); // the current folder
        QCOMPARE(v.nombre()->text(), QString("NUEVO.EJC"));
        QCOMPARE(QDir::currentPath(), QDir(e.dir.filePath("sub")).canonicalPath());
        // The save button is enabled only once a name is in the field; salvarVentana shows it
        // disabled while the name is empty.
        QVERIFY(v.botonSalvar()->isEnabled());
    }

    void transferencia()
    {
        Entorno e;
        e.escribe("P.EJC", {"3E", "01", "76"}, {"AA", "BB"});
        const auto lectura = FicheroEjecutable::lee(e.dir.filePath("P.EJC"));
        QVERIFY(lectura.valida);
        // The window writes the animation frame into this counter, which the test reads after each
        // tick.
        int fotograma = 0;
        VentanaTransfiriendo v(e.dialogos, e.maquina, e.tabla, "P.EJC", lectura.programa, fotograma, false);
        QCOMPARE(v.windowTitle(), QString("Transferir a Memoria"));
        QCOMPARE(v.label1()->text(), QString("Transfiriendo ..."));
        QVERIFY(!v.label2()->isVisibleTo(&v));
        QVERIFY(!v.command1()->isVisibleTo(&v));
        QVERIFY(v.barra()->isVisibleTo(&v));
        // The animation runs 1 ... 8, 1 while the transfer has not finished.
        for (int i = 1; i <= 9; ++i) {
            v.tick();
            // Nine ticks wrap once: frames 1 to 8, then back to 1 on the ninth.
            QCOMPARE(fotograma, i == 9 ? 1 : i);
        }
        v.transferir();
        QVERIFY(v.terminada());
        QCOMPARE(v.label1()->text(), QString("Transferencia completada"));
        // Three code bytes plus two data bytes give 5.
        QCOMPARE(v.label3()->text(), QString("5 bytes"));
        QVERIFY(v.label2()->isVisibleTo(&v));
        QVERIFY(v.label3()->isVisibleTo(&v));
        QVERIFY(!v.label4()->isVisibleTo(&v));
        QVERIFY(!v.barra()->isVisibleTo(&v));
        QVERIFY(v.command1()->isVisibleTo(&v));
        v.tick();
        QCOMPARE(fotograma, 1); // the last picture stays
        // Code starts at 0200, so its third byte, 76, lands at 0202; the second data byte, BB,
        // lands at 0301.
        QCOMPARE(e.maquina.leeMemoria("0202"), QString("76"));
        QCOMPARE(e.maquina.leeMemoria("0301"), QString("BB"));
        QCOMPARE(e.tabla.entradas(), QStringList({"P.EJC"}));
        // After the transfer the program counter points at the code's start address.
        QCOMPARE(e.estado.get_PC(), QString("0200"));
        QVERIFY(e.tabla.listaHabilitada());
    }

    void salvarVentana()
    {
        Entorno e;
        e.maquina.escribeMemoria("1000", "C3");
        VentanaSalvar v(e.g, e.dialogos, e.maquina, e.selector);
        QCOMPARE(v.windowTitle(), QString("Salvar Software"));
        QCOMPARE(v.text1()->text(), QString("0000"));
        QCOMPARE(v.text2()->text(), QString("0000"));
        QVERIFY(!v.botonSalvar()->isEnabled());
        v.nombre()->setText("S.EJC");
        QVERIFY(v.botonSalvar()->isEnabled());

        // Queues the answer that the next input box gets, so the click on the field below opens a
        // box titled "Cambiar posición inicial" and takes "1000".
        e.dialogos.respondeEntrada(QString("1000"));
        QTest::mouseClick(v.text1(), Qt::LeftButton);
        QCOMPARE(v.text1()->text(), QString("1000"));
        QCOMPARE(e.dialogos.registros.last().titulo, QString("Cambiar posición inicial"));
        // The end below the start: refused, the window stays open.
        v.botonSalvar()->click();
        QCOMPARE(e.dialogos.registros.last().titulo, QString("Error en el rango de escritura"));
        QCOMPARE(v.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(e.dir.filePath("S.EJC")));

        // An answer that is not an address is rejected and the field keeps 0000.
        e.dialogos.respondeEntrada(QString("zz"));
        QTest::mouseClick(v.text2(), Qt::LeftButton);
        QCOMPARE(v.text2()->text(), QString("0000"));
        e.dialogos.respondeEntrada(QString("1001"));
        QTest::mouseClick(v.text2(), Qt::LeftButton);
        QCOMPARE(v.text2()->text(), QString("1001"));
        v.botonSalvar()->click();
        QCOMPARE(v.result(), int(QDialog::Accepted));
        const auto lectura = FicheroEjecutable::lee(e.dir.filePath("S.EJC"));
        QVERIFY(lectura.valida);
        // The range 1000 to 1001 is inclusive: two bytes, C3 written above and 00 at the address
        // never written.
        QCOMPARE(lectura.programa.codigo, std::vector<quint8>({0xC3, 0x00}));
    }
};

// QTEST_MAIN builds a full widget application, which the windows under test need.
QTEST_MAIN(TstVentanasPrograma)
#include "tst_ventanas_programa.moc"
