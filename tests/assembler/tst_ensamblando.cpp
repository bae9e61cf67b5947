// The translation window: it runs on its first showing, closes itself, shows
// nothing on success, and reports an error through the dialog service and
// the line marking at the step the pass that stopped gives.
#include "platform/DialogosSimulados.h"
#include "assembler/DocumentoEnsamblador.h"
#include "assembler/ventanas/Ensamblando.h"
#include "platform/MarcadorLineas.h"
#include "controls/Ratiobar/Porcentaje.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

/// Records the marked lines, and whether the window was still showing when
/// each line was marked.
class MarcasGrabadas : public MarcadorLineas
{
public:
    // Appends the line and, at the same index in ventanaVisible, whether the watched window was
    // showing when the line was marked. With no window set, the flag is false.
    void MarcaErrorLinea(qint32 numLinea) override
    {
        lineas << numLinea;
        ventanaVisible << (ventana && ventana->isVisible());
    }
    // Lines in the order they were marked. Each one is passed on exactly as received, so a number
    // above 32767 shows up whole.
    QList<int> lineas;
    QList<bool> ventanaVisible;
    // Stays null in tests that don't watch the window, so every recorded flag is then false.
    QWidget* ventana = nullptr;
};

/// Dialogs that also note whether the window was showing at each box.
class DialogosVigilados : public DialogosSimulados
{
public:
    // Records visibility and runs the hook before calling the base class, so both see the state at
    // the moment the box opens. The reply and the record still come from DialogosSimulados.
    RespuestaMensaje mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                             BotonesMensaje botones) override
    {
        ventanaVisible << (ventana && ventana->isVisible());
        if (alMensaje)
            alMensaje();
        return DialogosSimulados::mensaje(texto, icono, titulo, botones);
    }
    QList<bool> ventanaVisible;
    // Optional, and checked for emptiness before the call. Only the activation test sets it.
    std::function<void()> alMensaje;
    QWidget* ventana = nullptr;
};

} // namespace

class TstEnsamblando : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Checks the built state without showing the window, so no translation runs. A null marker is
    // accepted when it is built.
    void controles()
    {
        DocumentoEnsamblador d;
        DialogosSimulados dialogos;
        Ensamblando e(d, false, dialogos, nullptr);
        QCOMPARE(e.windowTitle(), QStringLiteral("Ensamblando"));
        QCOMPARE(e.label1()->text(), QStringLiteral("Ensamblando el código ..."));
        QCOMPARE(e.label2()->text(), QStringLiteral("Espere, por favor"));
        QCOMPARE(e.barra()->color1(), 0xFF0000u);
        QCOMPARE(e.barra()->color2(), 0xFFFF00u);
        QVERIFY(!e.iconoAnimado()->pixmap().isNull());
        QVERIFY(e.isModal());
    }

    void exito_data()
    {
        QTest::addColumn<bool>("intel");
        QTest::addColumn<QString>("salida");
        // The intel flag picks the output file: false writes p.ejc and true writes p.hex.
        QTest::addRow("executable") << false << "p.ejc";
        QTest::addRow("Intel HEX") << true << "p.hex";
    }
    void exito()
    {
        QFETCH(bool, intel);
        QFETCH(QString, salida);
        QTemporaryDir dir;
        DocumentoEnsamblador d;
        d.carpeta = dir.path();
        d.programaEnsamblador = "p.ass";
        // A two-line program, which is why the last progress text is "ensamblando linea 2".
        d.contenido.texto = "MVI 5, A\r\nNOP";
        DialogosSimulados dialogos;
        MarcasGrabadas marcas;
        Ensamblando e(d, intel, dialogos, &marcas);
        e.show();
        // The translation starts on the first showing rather than inside show(), so this polls
        // while the event loop runs until it ends.
        QTRY_VERIFY(e.terminada());
        QCOMPARE(e.result(), int(QDialog::Accepted));
        QVERIFY(!e.isVisible());
        QVERIFY(dialogos.registros.isEmpty());
        QVERIFY(marcas.lineas.isEmpty());
        QCOMPARE(e.barra()->Valor(), 100.0f);
        QCOMPARE(e.numPal()->text(), QStringLiteral("ensamblando linea 2"));
        QVERIFY(!QApplication::overrideCursor());
        // The only file in the folder is the output. The source named p.ass exists only in memory
        // and is not written.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{salida});
    }

    void error_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("numDatos");
        QTest::addColumn<QString>("mensaje");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("icono");
        QTest::addColumn<int>("linea");
        // Whether the window was still showing when the box opened. Pass 1 failures close the
        // window first; pass 2 and data failures show the box while it is open.
        QTest::addColumn<bool>("visibleAlMensaje");
        const int critico = int(IconoMensaje::Critico);
        const int ninguno = int(IconoMensaje::Ninguno);
        QTest::addRow("pass 1 statement: closed before the box")
            << "NOP\nMVI 300, A" << "0" << "El número a mover ha de encontrarse \r\ndentro del rango de 00h a FFh"
            << "ERROR" << critico << 2 << false;
        QTest::addRow("pass 1 number that is none: a statement error")
            << "ADI 1X" << "0" << "Error en la linea 1: \r\nNo se puede leer \"1X\" como número." << "ERROR"
            << critico << 1 << false;
        QTest::addRow("pass 2 statement: box, mark, then closed")
            << "NOP\nNOP\nJMP NINGUNA" << "0" << "Error en la linea 3: \r\nLa etiqueta NINGUNA no existe"
            << "ERROR" << critico << 3 << true;
        QTest::addRow("a line past 32767 is marked as it is")
            << QString(QStringLiteral("NOP\n")).repeated(40000) + QStringLiteral("MVI 300, A") << "0"
            << "El número a mover ha de encontrarse \r\ndentro del rango de 00h a FFh" << "ERROR" << critico
            << 40001 << false;
        QTest::addRow("data failure: no line marked")
            << "NOP" << "abc" << "El número de datos \"abc\" no es un número entero." << "Error" << ninguno << 0
            << true;
    }
    void error()
    {
        QFETCH(QString, texto);
        QFETCH(QString, numDatos);
        QFETCH(QString, mensaje);
        QFETCH(QString, titulo);
        QFETCH(int, icono);
        QFETCH(int, linea);
        QFETCH(bool, visibleAlMensaje);
        QTemporaryDir dir;
        DocumentoEnsamblador d;
        d.carpeta = dir.path();
        d.contenido.texto = texto;
        d.contenido.numDatos = numDatos;
        DialogosVigilados dialogos;
        MarcasGrabadas marcas;
        Ensamblando e(d, false, dialogos, &marcas);
        // Lets both recorders report visibility; without this, every flag would be false.
        dialogos.ventana = &e;
        marcas.ventana = &e;
        e.show();
        QTRY_VERIFY(e.terminada());
        QCOMPARE(e.result(), int(QDialog::Rejected));
        QVERIFY(!e.isVisible());
        QCOMPARE(dialogos.registros.size(), 1);
        QCOMPARE(dialogos.registros[0].texto, mensaje);
        QCOMPARE(dialogos.registros[0].titulo, titulo);
        QCOMPARE(int(dialogos.registros[0].icono), icono);
        // Exactly one box, and the window's visibility at that single box.
        QCOMPARE(dialogos.ventanaVisible, QList<bool>{visibleAlMensaje});
        if (linea > 0) {
            QCOMPARE(marcas.lineas, QList<int>{linea});
            // A line is marked while the window still shows only when pass 2 stopped, as reported
            // by resultado().pasada.
            QCOMPARE(marcas.ventanaVisible, QList<bool>{e.resultado().pasada == 2});
        } else {
            QVERIFY(marcas.lineas.isEmpty());
        }
        QVERIFY(!QApplication::overrideCursor());
        // No output file is left after any failure.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{});
    }

    /// The window system hands the activation to another window when the
    /// translation window closes; the message still opens with the editor
    /// active, so it shows over the editor and its marked line.
    void mensajeConElEditorActivo()
    {
        QTemporaryDir dir;
        DocumentoEnsamblador d;
        d.carpeta = dir.path();
        d.contenido.texto = QStringLiteral("NOP\nMVI 300, A");
        d.contenido.numDatos = QStringLiteral("0");
        QWidget editor;
        QWidget otra;
        // Shows otra and then editor, so the editor is the active window when the translation
        // starts.
        for (QWidget* w : {&otra, &editor}) {
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
        }
        DialogosVigilados dialogos;
        QWidget* activaAlMensaje = nullptr;
        dialogos.alMensaje = [&] { activaAlMensaje = QApplication::activeWindow(); };
        Ensamblando e(d, false, dialogos, nullptr, &editor);
        // Stands in for the window system moving activation to otra as soon as the dialog
        // finishes.
        connect(&e, &QDialog::finished, &otra, [&] { otra.activateWindow(); });
        e.show();
        QTRY_VERIFY(e.terminada());
        QCOMPARE(dialogos.registros.size(), 1);
        // The box opened while the editor, passed as the last argument, was active, even though
        // otra took activation on close.
        QCOMPARE(activaAlMensaje, &editor);
    }

    void sinMarcador()
    {
        QTemporaryDir dir;
        DocumentoEnsamblador d;
        d.carpeta = dir.path();
        d.contenido.texto = "HLT";
        DialogosSimulados dialogos;
        // A null marker: the syntax error must still reach the dialog service.
        Ensamblando e(d, false, dialogos, nullptr);
        // Called directly, without show(), and checked straight after it returns, so traducir runs
        // to completion before returning.
        e.traducir();
        QVERIFY(e.terminada());
        QCOMPARE(dialogos.textos(), QStringList{"Error de Sintaxis en la linea 1."});
    }
};

QTEST_MAIN(TstEnsamblando)
#include "tst_ensamblando.moc"
