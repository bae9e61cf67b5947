// The questions whose Yes (or OK) throws away the student's work with no
// way back open with the button that keeps it as the default, on the real
// box: Space or Enter pressed by a student who meant to type keeps the
// text. A question whose Yes keeps the work (save the changes?) keeps Yes
// as its default.
#include "tests/assembler/CarpetaPrueba.h"
#include "assembler/DocumentoEnsamblador.h"
#include "assembler/ventanas/Ensamblador.h"
#include "core/TraspasoDesensamblado.h"
#include "platform/DialogosQt.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/SuperficieTexto.h"
#include "textcontrol/ventanas/CodigoGramatica.h"
#include "textcontrol/ventanas/LibreriaLumora.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

enum class Caso {
    BorrarTodo,     ///< the assembler editor's Ctrl+A, "Borrar Todo"
    Reemplazar,     ///< saving a new program over another one's file
    BorrarTexto,    ///< the grammar editor's "Borrar todo"
    GuardarCambios, ///< closing the assembler editor with the text changed
};

/// What the box showed and whether the key alone answered it.
struct Caja {
    QString texto;
    bool activa = false;
    bool respondida = false;
};

/// The next modal box is answered from inside its own loop by `tecla`, as
/// typed: to the widget with the focus. A box the key left open is closed
/// by its No (or Cancel) button, so the test goes on.
void respondeConTecla(Qt::Key tecla, Caja& caja)
{
    QTimer::singleShot(0, [tecla, &caja] {
        auto* mensaje = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(mensaje);
        caja.texto = mensaje->text();
        // The box in front, as the student sees it, with the focus where
        // its activation puts it.
        mensaje->activateWindow();
        caja.activa = QTest::qWaitForWindowActive(mensaje);
        QWidget* foco = mensaje->focusWidget();
        QTest::keyClick(foco ? foco : mensaje, tecla);
        QCoreApplication::processEvents();
        caja.respondida = !mensaje->isVisible();
        if (caja.respondida)
            return;
        QAbstractButton* queda = mensaje->button(QMessageBox::No);
        if (!queda)
            queda = mensaje->button(QMessageBox::Cancel);
        queda->click();
    });
}

QString lineasDe(QString texto)
{
    return texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

class TstPreguntasDestructivas : public QObject
{
    Q_OBJECT

private:
    /// The assembler editor over `carpeta`, shown, with "MVI A,1" typed; its
    /// file dialogs are cancelled.
    static void preparaEditor(Ensamblador& v, const CarpetaPrueba& carpeta)
    {
        v.documento().carpeta = carpeta.dir.path();
        v.fijaElegirFichero([](QWidget*, bool, const QString&, const QString&) { return std::nullopt; });
        v.show();
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        SuperficieTexto& s = v.texto()->texto();
        s.setFocus();
        QTest::keyClicks(&s, QStringLiteral("MVI A,1"));
    }

    /// One question of the assembler editor asked and answered by `tecla`.
    static void enEnsamblador(Caso caso, Qt::Key tecla, Caja& caja)
    {
        CarpetaPrueba carpeta;
        QStringList otro;
        if (caso == Caso::Reemplazar) {
            // Another program already saved under the new program's name.
            DocumentoEnsamblador documento;
            documento.carpeta = carpeta.dir.path();
            documento.contenido.texto = QStringLiteral("HLT");
            QString error;
            QVERIFY2(documento.escribe(DocumentoEnsamblador::sinTitulo, error), qPrintable(error));
            otro = carpeta.lineas(DocumentoEnsamblador::sinTitulo);
            QCOMPARE(otro.value(7), QStringLiteral("HLT"));
        }
        TraspasoDesensamblado traspaso;
        DialogosQt dialogos;
        Ensamblador v(carpeta.dir.path(), traspaso, dialogos);
        preparaEditor(v, carpeta);
        if (QTest::currentTestFailed())
            return;
        respondeConTecla(tecla, caja);
        switch (caso) {
        case Caso::BorrarTodo:
            // As a student who meant "select all" presses it.
            QTest::keyClick(&v.texto()->texto(), Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(lineasDe(v.texto()->Text()), QStringLiteral("MVI A,1"));
            break;
        case Caso::Reemplazar:
            v.herramienta(QStringLiteral("guardar"))->trigger();
            // The other program is still there; this one waits to be saved.
            QCOMPARE(carpeta.lineas(DocumentoEnsamblador::sinTitulo), otro);
            QCOMPARE(lineasDe(v.texto()->Text()), QStringLiteral("MVI A,1"));
            QVERIFY(v.texto()->TextoModificado());
            break;
        case Caso::GuardarCambios:
            // Yes saves the program before the window closes.
            QVERIFY(v.close());
            QCOMPARE(carpeta.lineas(DocumentoEnsamblador::sinTitulo).value(7), QStringLiteral("MVI A,1"));
            break;
        case Caso::BorrarTexto:
            break;
        }
    }

private Q_SLOTS:
    void teclaEnPregunta_data()
    {
        QTest::addColumn<Caso>("caso");
        QTest::addColumn<int>("tecla");
        QTest::addColumn<QString>("pregunta");
        const struct {
            Caso caso;
            const char* nombre;
            const char* pregunta;
        } casos[] = {
            {Caso::BorrarTodo, "Borrar Todo", "¿Desea borrarlo todo?"},
            {Caso::Reemplazar, "replace", "Ya existe el fichero Sin Título.ass.\r\n¿Desea reemplazarlo?"},
            {Caso::BorrarTexto, "grammar editor, Borrar todo", "Confirme borrar el contenido del texto"},
            {Caso::GuardarCambios, "save changes",
             "El contenido del programa Sin Título.ass ha cambiado.\r\n¿Desea salvar dichos cambios?"},
        };
        const struct {
            Qt::Key tecla;
            const char* nombre;
        } teclas[] = {{Qt::Key_Space, "Space"}, {Qt::Key_Return, "Enter"}};
        for (const auto& c : casos)
            for (const auto& t : teclas)
                QTest::addRow("%s, %s", c.nombre, t.nombre) << c.caso << int(t.tecla) << QString::fromUtf8(c.pregunta);
    }
    void teclaEnPregunta()
    {
        QFETCH(Caso, caso);
        QFETCH(int, tecla);
        Caja caja;
        if (caso == Caso::BorrarTexto) {
            DialogosQt dialogos;
            LibreriaLumora libreria;
            libreria.setDialogos(&dialogos);
            CodigoGramatica editor(libreria);
            editor.show();
            QVERIFY(QTest::qWaitForWindowActive(&editor));
            Lumora& c = editor.Lumora1();
            c.setText(QStringLiteral("S -> a;"));
            respondeConTecla(Qt::Key(tecla), caja);
            editor.pulsaHerramienta(QStringLiteral("Clear"));
            QCOMPARE(c.Text(), QStringLiteral("S -> a;"));
        } else {
            enEnsamblador(caso, Qt::Key(tecla), caja);
            if (QTest::currentTestFailed())
                return;
        }
        QTEST(caja.texto, "pregunta");
        QVERIFY(caja.activa);
        QVERIFY2(caja.respondida, "the key left the box open");
    }
};

QTEST_MAIN(TstPreguntasDestructivas)
#include "tst_preguntas_destructivas.moc"
