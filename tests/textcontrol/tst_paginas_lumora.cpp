// The text control's property pages and their dialog, the report window and
// the folder window, with simulated message boxes and modal windows.
#include "platform/ArchivoTexto.h"
#include "tests/textcontrol/BancoVentanasLumora.h"
#include "textcontrol/ventanas/DialogoPropiedades.h"
#include "textcontrol/ventanas/General.h"
#include "tests/textcontrol/GramaticaExpresiones.h"
#include "textcontrol/ventanas/Informe.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/ventanas/PPControl.h"
#include "textcontrol/ventanas/directorio.h"
#include "platform/UnidadesMontadas.h"
#include "tests/platform/MontajeFat.h"
#include "tests/textcontrol/ServidorDetenido.h"
#include "grammar/gramatica.h"
#include "grammar/informeGramatica.h"
#include "grammar/problemasGramatica.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <atomic>
#include <thread>

#include <sys/vfs.h>

namespace {

/// A control with every option of the "General" page away from its creation value.
void ponOpciones(Lumora& c)
{
    // The eight boolean options set here are the ones that casillas and opciones read. The numbers
    // 7 and 300 are the texts that generalLeeYAplica expects to find in the page's two text boxes.
    c.setMuestraMensajesDeError(true);
    c.setMarcarErrores(true);
    c.setAutoNumero(false);
    c.setAutoTAB(false);
    c.setEspaciosXTAB(7);
    c.setAutoCorreccion(true);
    c.setLenguajeSensible(true);
    c.setMargenIzquierdo(300);
    c.setLeftBorderVisible(false);
    c.setBorde3D(false);
}

// The order here must match opciones item for item, because the tests compare the two lists
// directly. Reordering one list without the other would pair each box with a different property.
QList<bool> casillas(const General& p)
{
    return {p.chkMuestraMensajesDeError().isChecked(), p.chkMarcarErrores().isChecked(),
            p.chkAutoNumero().isChecked(),             p.chkAutoTAB().isChecked(),
            p.chkAutoCorreccion().isChecked(),         p.chkLenguajeSensible().isChecked(),
            p.chkLeftBorderVisible().isChecked(),      p.chkBorde3D().isChecked()};
}

// This uses the same order as casillas: messages, mark errors, auto number, auto TAB, auto
// correction, language sensitive, left border, 3D border.
QList<bool> opciones(const Lumora& c)
{
    return {c.MuestraMensajesDeError(), c.MarcarErrores(),    c.AutoNumero(),         c.AutoTAB(),
            c.AutoCorreccion(),         c.LenguajeSensible(), c.LeftBorderVisible(), c.Borde3D()};
}

// The build result is checked with Q_ASSERT, which runs only in builds without QT_NO_DEBUG.
gramatica gramaticaExpresiones()
{
    ConstruccionGramatica c;
    const bool ok = c.construye(fuenteExpresiones()).correcta;
    Q_ASSERT(ok);
    return c.gramaticaConstruida();
}


/// Runs a language-loading module on a control, as a host program would:
/// the procedure CargaLenguaje and every procedure it calls, statement by
/// statement.
class EjecutorModulo
{
public:
    // Lines are grouped by procedure. A "Public Sub " line opens a procedure and "End Sub" closes
    // it. Inside a procedure, only tab-indented lines that are not "\t'" comments are kept. For
    // example, "Public Sub CargaLenguaje()" has its '(' at index 24, so mid(11, 13) gives
    // "CargaLenguaje".
    explicit EjecutorModulo(const QStringList& lineas)
    {
        QString actual;
        for (const QString& l : lineas) {
            if (l.startsWith("Public Sub ")) {
                actual = l.mid(11, l.indexOf('(') - 11);
                // The procedure is registered even if it has no statements. QHash::insert replaces
                // an entry, so a repeated name starts over with an empty list.
                procedimientos.insert(actual, {});
            } else if (l == "End Sub") {
                // Lines after "End Sub" are dropped until the next "Public Sub" opens a procedure.
                actual.clear();
            } else if (!actual.isEmpty() && l.startsWith('\t') && !l.startsWith("\t'")) {
                // Only the single leading tab is removed, so any deeper indentation stays in the
                // statement.
                procedimientos[actual].append(l.mid(1));
            }
        }
    }

    // Each statement is split at its first blank into a call name and its argument text. For a
    // statement with no blank, indexOf gives -1, so left(-1) and mid(0) both return the whole
    // statement. An unknown procedure name gives an empty list from value(), so it runs nothing.
    void ejecuta(const QString& procedimiento, Lumora& c)
    {
        for (const QString& sentencia : procedimientos.value(procedimiento)) {
            const qsizetype blanco = sentencia.indexOf(' ');
            const QString llamada = sentencia.left(blanco);
            const QStringList a = argumentos(sentencia.mid(blanco + 1));
            // A call without the "LumoraRefParam." prefix is taken as a call to another procedure
            // of the module, named after the first dot. For example, "Module1.CargaTokens"
            // recurses into "CargaTokens". If the name has no dot, the whole name is used.
            if (!llamada.startsWith("LumoraRefParam.")) {
                ejecuta(llamada.mid(llamada.indexOf('.') + 1), c);
            } else if (llamada.endsWith(".SetER")) {
                // SetER takes seven arguments. The third is true only for the exact word "True",
                // and the fourth, sixth and seventh are read as integers.
                c.SetER(a.at(0), a.at(1), a.at(2) == "True", a.at(3).toInt(), a.at(4), a.at(5).toInt(), a.at(6).toInt());
            } else if (llamada.endsWith(".SetRegla")) {
                c.SetRegla(a.at(0));
            } else if (llamada.endsWith(".SetDimensionTablaSLR")) {
                c.SetDimensionTablaSLR(qint16(a.at(0).toInt()), qint16(a.at(1).toInt()));
            } else if (llamada.endsWith(".SetElementoTablaSLR")) {
                c.SetElementoTablaSLR(qint16(a.at(0).toInt()), qint16(a.at(1).toInt()), qint16(a.at(2).toInt()));
            } else if (llamada.endsWith(".InsertarSimboloGramatica")) {
                c.InsertarSimboloGramatica(a.at(0));
            } else {
                // qFail is called directly rather than through QFAIL, so nothing returns here and
                // the remaining statements still run after an unknown one.
                QTest::qFail(qPrintable("unknown statement: " + sentencia), __FILE__, __LINE__);
            }
        }
    }

private:
    /// The arguments of a call: numbers and words as written, string
    /// expressions ("..." & Chr$(n) & "...") as the text they make.
    static QStringList argumentos(const QString& texto)
    {
        // This splits a parameter list while honouring quotes. For example, the text "a" &
        // Chr$(34) & "b", True, 3 gives three arguments: a"b, True and 3.
        QStringList lista;
        QString valor;
        bool dentro = false;
        for (qsizetype i = 0; i < texto.size(); ++i) {
            const QChar ch = texto.at(i);
            // Inside quotes every character is literal, so a comma or an ampersand within a string
            // does not split the argument.
            if (dentro) {
                if (ch == '"')
                    dentro = false;
                else
                    valor += ch;
            } else if (ch == '"') {
                dentro = true;
            } else if (texto.mid(i).startsWith(" & Chr$(")) {
                const qsizetype fin = texto.indexOf(')', i);
                valor += QChar(texto.mid(i + 8, fin - i - 8).toInt());
                // i lands on the last blank of ") & ", and the loop's ++i then moves to the
                // opening quote of the next string piece.
                i = fin + 3; // past ") & "
            } else if (texto.mid(i).startsWith(", ")) {
                lista << valor;
                valor.clear();
                ++i;
            } else {
                valor += ch;
            }
        }
        // The last argument has no separator after it, so it is pushed here. An empty text
        // therefore yields one empty argument.
        lista << valor;
        return lista;
    }

    // This maps each procedure name to its statements in file order, with the leading tab removed.
    QHash<QString, QStringList> procedimientos;
};

/// Every token definition of a control: name, pattern, type, base, pseudo token.
QStringList definiciones(const Lumora& c)
{
    // Token indexes run from 1 to getNumTokensLenguaje inclusive. Each token becomes one
    // "name=pattern/type/base/pseudo" string, so two controls compare equal only with the same
    // tokens in the same order.
    QStringList d;
    const pilaTokens& l = c.lenguaje().lexico;
    for (qint32 i = 1; i <= l.getNumTokensLenguaje(); ++i) {
        const expresionRegular* e = l.getTokenLenguaje(i);
        d << QStringLiteral("%1=%2/%3/%4/%5").arg(e->nomToken, e->expresion).arg(e->tipo).arg(e->base).arg(e->pseudoToken);
    }
    return d;
}

/// The table as the parser reads it, with its column symbols and rules.
QStringList tablaCompleta(const gramatica& g)
{
    // The first line is the column symbols joined by blanks. Then come the rules from 1 to
    // numReglas as "left -> right", then one line per SLR state from row 0 with every column's
    // number. Comparing two such lists checks the symbol order, the rules and the parse table
    // together.
    QStringList t{g.simbolosTabla().elementos().join(' ')};
    for (int r = 1; r <= g.numReglas(); ++r)
        t << g.leftRegla(r) + " -> " + g.rightRegla(r);
    for (int e = 0; e < g.GetDimensionFilasSLR(); ++e) {
        QStringList fila;
        for (int k = 0; k < g.GetNumSimbolos(); ++k)
            fila << QString::number(g.GetElementoTablaSLR(e, k));
        t << fila.join(' ');
    }
    return t;
}

} // namespace

// Each slot builds its own window bench, controls and pages. Only the temporary current folder is
// shared across slots.
class TstPaginasLumora : public QObject
{
    Q_OBJECT

private:
    // This folder lives for the whole run. Since it is the current folder, the folder window opens
    // in it, and the tests check that nothing gets written there.
    QTemporaryDir carpeta;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(carpeta.isValid());
        // The folder window starts at QDir::currentPath, which carpetas compares against. This
        // also keeps files written to the default folder inside the temporary directory.
        QDir::setCurrent(carpeta.path());
    }

    // --- "General" ------------------------------------------------------------

    void generalLeeYAplica()
    {
        // With two controls selected, the page shows the first control's options, and Apply writes
        // to that control alone.
        BancoVentanasLumora banco;
        Lumora primero;
        Lumora segundo;
        ponOpciones(primero);
        General pagina(banco.libreria);
        pagina.setSelectedControls({&primero, &segundo});
        QCOMPARE(casillas(pagina), opciones(primero));
        QCOMPARE(pagina.txtEspaciosXTAB().text(), QString("7"));
        QCOMPARE(pagina.txtMargenIzquierdo().text(), QString("300"));
        // Filling the page from the controls does not by itself count as a change.
        QVERIFY(!pagina.Changed());

        // A click or a typed character marks the page changed.
        pagina.chkAutoTAB().click();
        QVERIFY(pagina.Changed());
        // The flag is cleared so that the next check shows the keystroke alone sets it again.
        pagina.setChanged(false);
        // The key goes to the end of the existing "7", giving "71", which is the value expected
        // after Apply.
        QTest::keyClicks(&pagina.txtEspaciosXTAB(), "1");
        QVERIFY(pagina.Changed());

        // Apply writes every option into the first control only.
        pagina.chkMuestraMensajesDeError().setChecked(false);
        pagina.chkBorde3D().setChecked(true);
        // Blanks around a number are accepted, so " 45 " is applied as 45.
        pagina.txtMargenIzquierdo().setText(" 45 ");
        QVERIFY(pagina.ApplyChanges());
        QCOMPARE(opciones(primero), casillas(pagina));
        QCOMPARE(primero.EspaciosXTAB(), qint16(71));
        QCOMPARE(primero.MargenIzquierdo(), qint16(45));
        // AutoTAB was false from ponOpciones, and the earlier click checked the box.
        QVERIFY(primero.AutoTAB());
        Lumora nuevo;
        // The second control still matches a freshly created one, so Apply left it untouched.
        QCOMPARE(opciones(segundo), opciones(nuevo));
        // No message box appears when every value is valid.
        QVERIFY(banco.dialogos.registros.isEmpty());
    }

    void generalGrisYNumeros()
    {
        BancoVentanasLumora banco;
        Lumora c;
        c.setAutoCorreccion(true);
        General pagina(banco.libreria);
        pagina.setSelectedControls({&c});
        // A grey box counts as unchecked.
        pagina.chkAutoCorreccion().setCheckState(Qt::PartiallyChecked);
        // A text that is no number stops the apply with a message there.
        pagina.txtEspaciosXTAB().setText("doce");
        pagina.txtMargenIzquierdo().setText("20");
        pagina.chkAutoTAB().setChecked(false);
        // Apply stops at the first invalid number and reports failure. Options written before that
        // field stay written.
        QVERIFY(!pagina.ApplyChanges());
        QCOMPARE(banco.dialogos.textos(),
                 QStringList{"\"doce\" no es un valor válido para \"Número de espacios por Tab\"."});
        QVERIFY(!c.AutoTAB());           // before the box: applied
        QVERIFY(c.AutoCorreccion());     // after it: not yet
        // The tab width keeps the value of 4 it had before the failed Apply.
        QCOMPARE(c.EspaciosXTAB(), qint16(4));
        // A decimal text is accepted here, and "2.5" gives 2.
        pagina.txtEspaciosXTAB().setText("2.5");
        QVERIFY(pagina.ApplyChanges());
        QCOMPARE(c.EspaciosXTAB(), qint16(2));
        // Now that Apply gets past the number fields, the grey auto-correction box is written as
        // unchecked.
        QVERIFY(!c.AutoCorreccion());
        QCOMPARE(c.MargenIzquierdo(), qint16(20));
        // 40000 is above the qint16 maximum of 32767, so Apply fails and the margin keeps 20.
        pagina.txtMargenIzquierdo().setText("40000");
        QVERIFY(!pagina.ApplyChanges());
        QCOMPARE(c.MargenIzquierdo(), qint16(20));
    }

    // --- The dialog of pages --------------------------------------------------

    void dialogoCancelarYAceptar()
    {
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        c.setContenidoG("S -> a;");
        c.setNomLenguaje("Viejo");
        QStringList avisos;
        // This records the name of every property notice the control emits, to check that handing
        // the grammar back announces ContenidoG.
        connect(&c, &ControlBase::propiedadCambiada, this, [&avisos](const QString& k) { avisos << k; });
        {
            // The dialog lives in its own block, so its destruction at the closing brace is what
            // ends the pages.
            DialogoPropiedades d({&c}, banco.libreria);
            // Apply is enabled only once a page reports a change.
            QVERIFY(!d.botonAplicar().isEnabled());
            d.paginaGeneral().chkAutoTAB().click();
            d.paginaGramatica().lenguaje().setCurrentText("Nuevo");
            QVERIFY(d.botonAplicar().isEnabled());
            d.botonCancelar().click();
        }
        // Cancel wrote nothing, so AutoTAB keeps its creation value and the language keeps
        // "Viejo".
        QVERIFY(c.AutoTAB());
        QCOMPARE(c.NomLenguaje(), QString("Viejo"));
        // Closing the grammar page always hands the grammar back.
        QCOMPARE(c.ContenidoG(), QString("S -> a;"));
        // Handing back the grammar emits a ContenidoG notice even though its text did not change.
        QVERIFY(avisos.contains("ContenidoG"));
        // Ending the grammar page empties the library's shared edit state.
        QVERIFY(banco.libreria.edicion.contenidoGEdicion.isEmpty());

        {
            DialogoPropiedades d({&c}, banco.libreria);
            d.paginaGeneral().chkAutoTAB().click();
            d.paginaGramatica().lenguaje().setCurrentText("Nuevo");
            d.botonAplicar().click();
            // Apply writes every changed page and then disables itself again until the next
            // change.
            QVERIFY(!d.botonAplicar().isEnabled());
            QVERIFY(!c.AutoTAB());
            QCOMPARE(c.NomLenguaje(), QString("Nuevo"));
            d.paginaGeneral().txtMargenIzquierdo().setText("x");
            // The change flag is set by hand because setText alone is not enough for this check.
            // It makes Accept try to apply the page holding the invalid margin "x".
            d.paginaGeneral().setChanged(true);
            d.botonAceptar().click();
            // A page that cannot apply keeps the dialog open: the pages
            // have not terminated, the grammar is still out for editing.
            QCOMPARE(banco.dialogos.registros.size(), 1);
            QCOMPARE(d.paginas().currentWidget(), &d.paginaGeneral());
            QCOMPARE(banco.libreria.edicion.contenidoGEdicion, QString("S -> a;"));
            // The margin keeps the value of 150 it had, because the failing Apply did not write
            // it.
            QCOMPARE(c.MargenIzquierdo(), qint16(150));
        }
    }

    // --- "Gramática" ----------------------------------------------------------

    void gramaticaEditCode()
    {
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        c.setContenidoG("fuente");
        c.setCodigoPrueba("prueba");
        c.setPendienteGuardarG(true);
        c.setNomLenguaje("Expr");
        // This adds one function with three fields, which Terminate later announces as
        // NomFuncion_1, CodFuncion_1 and TipoFuncion_1.
        c.funcionesG()->append({"f", "g", 1});
        PPControl pagina(banco.libreria);
        pagina.setSelectedControls({&c});
        // This is a reference into the library, so each later check sees the current edit state.
        const EstadoEdicionGramatica& e = banco.libreria.edicion;
        QCOMPARE(e.contenidoGEdicion, QString("fuente"));
        QCOMPARE(e.codigoPruebaEdicion, QString("prueba"));
        QVERIFY(e.pendienteGuardarEdicion);
        // This compares pointers. The edit state points at the control's own function list rather
        // than holding a separate one.
        QCOMPARE(e.funcionesEdicion, c.funcionesG());
        QCOMPARE(pagina.lenguaje().currentText(), QString("Expr"));
        QVERIFY(!pagina.Changed());

        pagina.lenguaje().setCurrentText("Otro");
        QVERIFY(pagina.Changed());
        QVERIFY(pagina.ApplyChanges());
        QCOMPARE(c.NomLenguaje(), QString("Otro"));

        // These lines stand for an edit made through the shared state while the page is open.
        // Terminate must carry it back to the control.
        banco.libreria.edicion.contenidoGEdicion = "editada";
        banco.libreria.edicion.pendienteGuardarEdicion = false;
        QStringList avisos;
        connect(&c, &ControlBase::propiedadCambiada, this, [&avisos](const QString& k) { avisos << k; });
        pagina.Terminate();
        QCOMPARE(c.ContenidoG(), QString("editada"));
        QCOMPARE(c.CodigoPrueba(), QString("prueba"));
        QVERIFY(!c.pendienteGuardarG());
        QCOMPARE(c.funcionesG()->size(), 1);
        // The notices come in this order: the grammar, the function count, the one function's
        // three fields, then the grammar again, the test code and the pending-save flag.
        QCOMPARE(avisos, (QStringList{"ContenidoG", "numFunciones", "NomFuncion_1", "CodFuncion_1", "TipoFuncion_1",
                                      "ContenidoG", "CodigoPrueba", "pendienteGuardarG"}));
        QVERIFY(e.contenidoGEdicion.isEmpty());
        QVERIFY(e.codigoPruebaEdicion.isEmpty());
        // After Terminate, the function list pointer in the edit state is cleared.
        QVERIFY(!e.funcionesEdicion);
    }

    void gramaticaVerInforme()
    {
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        c.setContenidoG(fuenteExpresiones());
        PPControl pagina(banco.libreria);
        pagina.setSelectedControls({&c});
        bool visto = false;
        // The handler runs while the report window is shown modally. At that point the library's
        // report state must point at the page's own built grammar and lexer.
        banco.alMostrar<Informe>([&](Informe& ventana) {
            visto = true;
            QCOMPARE(banco.libreria.informe.gramaticaInforme, &pagina.construccion().gramaticaConstruida());
            QCOMPARE(banco.libreria.informe.tokensInforme, &pagina.construccion().lexico());
            QVERIFY(ventana.Texto().toPlainText().startsWith("Informe sobre la gramática actual:"));
        });
        // Three clicks open three report windows, but the meta grammar is installed only once
        // across them.
        for (int i = 0; i < 3; ++i)
            pagina.Command5().click();
        QVERIFY(visto);
        QCOMPARE(banco.modales, (QStringList{"Informe", "Informe", "Informe"}));
        // Once the window closes, the report pointers are cleared again.
        QVERIFY(!banco.libreria.informe.gramaticaInforme);
        QVERIFY(!banco.libreria.informe.tokensInforme);
        QCOMPARE(pagina.construccion().instalacionesMeta(), 1);
        QVERIFY(banco.dialogos.registros.isEmpty());
        // No wait cursor is left set after a report.
        QVERIFY(!QApplication::overrideCursor());
    }

    void gramaticaErrores_data()
    {
        // The first source fails to parse and is reported as "Error" with an exclamation icon. The
        // second source parses but uses B, which is never defined, so the grammar check fails with
        // a critical icon.
        QTest::addColumn<QString>("fuente");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<IconoMensaje>("icono");
        QTest::addRow("syntax") << "Token x = ;" << "Error" << IconoMensaje::Exclamacion;
        QTest::addRow("check") << "Token a = \"a\";\nS -> a B;" << "ERROR en la definición de la gramática"
                               << IconoMensaje::Critico;
    }
    void gramaticaErrores()
    {
        QFETCH(QString, fuente);
        QFETCH(QString, titulo);
        QFETCH(IconoMensaje, icono);
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        c.setContenidoG(fuente);
        PPControl pagina(banco.libreria);
        pagina.setSelectedControls({&c});
        // The same source is tried with the report button and then with the module button. Each
        // click must give exactly one message with that title and icon.
        for (QPushButton* b : {&pagina.Command5(), &pagina.Command6()}) {
            // Records are cleared before each button, so each check sees only that click's
            // message.
            banco.dialogos.limpia();
            pagina.lenguaje().setCurrentText("Expr");
            // If the folder window opens, this handler accepts the current folder.
            banco.alMostrar<directorio>([](directorio& d) { d.Command1().click(); });
            b->click();
            QCOMPARE(banco.titulos(), QStringList{titulo});
            QCOMPARE(banco.dialogos.registros.first().icono, icono);
            QVERIFY(!QApplication::overrideCursor());
        }
        // No report and no module.
        QCOMPARE(banco.modales, QStringList{"directorio"});
        // The accepted folder is the current folder, so a module written anyway would appear here.
        QVERIFY(!QFile::exists(carpeta.filePath("Expr.bas")));
    }

    void gramaticaNombreModulo_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("valido");
        QTest::addRow("empty") << "" << false;
        QTest::addRow("blank") << "mi lenguaje" << false;
        QTest::addRow("digit first") << "9lenguaje" << false;
        QTest::addRow("separator") << "C/C++" << false;
        QTest::addRow("parent folder") << ".." << false;
        QTest::addRow("digit after") << "lenguaje9" << true;
    }
    void gramaticaNombreModulo()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, valido);
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        c.setContenidoG(fuenteExpresiones());
        PPControl pagina(banco.libreria);
        pagina.setSelectedControls({&c});
        pagina.lenguaje().setCurrentText(nombre);
        // With no handler registered, the folder window opens and is closed without a folder.
        pagina.Command6().click(); // the folder window is cancelled
        if (valido) {
            QCOMPARE(banco.modales, QStringList{"directorio"});
            QVERIFY(banco.dialogos.registros.isEmpty());
        } else {
            // An invalid name is refused before the folder window appears.
            QVERIFY(banco.modales.isEmpty());
            QCOMPARE(banco.dialogos.textos(), QStringList{"El nombre seleccionado para el lenguaje es incorrecto"});
            QCOMPARE(banco.titulos(), QStringList{"Lumora"});
        }
        // The current folder stays empty whether or not the name is valid.
        QVERIFY(QDir(carpeta.path()).entryList(QDir::Files).isEmpty());
    }

    void gramaticaModulo()
    {
        BancoVentanasLumora banco;
        Lumora c;
        c.setLibreria(banco.libreria);
        c.setContenidoG(fuenteExpresiones());
        PPControl pagina(banco.libreria);
        pagina.setSelectedControls({&c});
        pagina.lenguaje().setCurrentText("Expr");
        QTemporaryDir destino;
        banco.alMostrar<directorio>([&](directorio& d) {
            // This moves the folder window to the destination before it is accepted, so the module
            // goes there.
            QVERIFY(d.abreCarpeta(destino.path()));
            d.Command1().click();
        });
        pagina.Command6().click();
        QVERIFY(banco.dialogos.registros.isEmpty());
        QFile modulo(destino.filePath("Expr.bas"));
        QVERIFY(modulo.open(QIODevice::ReadOnly));
        // The module's first line names it after the language, with Windows line endings.
        QVERIFY(modulo.readLine().startsWith("Attribute VB_Name = \"Expr\"\r\n"));

        // A file that cannot be written is said, with the system's reason.
        QVERIFY(QDir(destino.path()).mkdir("Otro.bas"));
        pagina.lenguaje().setCurrentText("Otro");
        banco.alMostrar<directorio>([&](directorio& d) {
            d.abreCarpeta(destino.path());
            d.Command1().click();
        });
        pagina.Command6().click();
        QCOMPARE(banco.titulos(), QStringList{"Lumora"});
        QCOMPARE(banco.dialogos.registros.first().icono, IconoMensaje::Critico);
        // The message names the file that could not be written.
        QVERIFY(banco.dialogos.textos().first().contains("Otro.bas"));
    }

    void moduloVueltaCompleta()
    {
        // The language-loading module written by the page, run on a fresh
        // control, gives the language that the grammar source gives: the same
        // tokens, rules and table, and the same sentences parse.
        BancoVentanasLumora banco;
        QString fuente = fuenteExpresiones();
        // A token whose pattern holds a quote character is inserted before the first rule "E -> ".
        // The written module must then build that quote through " & Chr$(34) & ", which is checked
        // below.
        fuente.insert(fuente.indexOf("E -> "), "Token texto = \"\\c(34)[a-z]*\\c(34)\" (\"texto\");\n");
        Lumora c;
        c.setLibreria(banco.libreria);
        c.setContenidoG(fuente);
        PPControl pagina(banco.libreria);
        pagina.setSelectedControls({&c});
        pagina.lenguaje().setCurrentText("Expr");
        QTemporaryDir destino;
        banco.alMostrar<directorio>([&](directorio& d) {
            d.abreCarpeta(destino.path());
            d.Command1().click();
        });
        pagina.Command6().click();
        // On failure, the texts of any messages shown are printed with the check.
        QVERIFY2(banco.dialogos.registros.isEmpty(), qPrintable(banco.dialogos.textos().join(" | ")));
        QStringList lineas;
        QString error;
        QVERIFY(ArchivoTexto::leeLineas(destino.filePath("Expr.bas"), lineas, error));
        QVERIFY(lineas.join('\n').contains(" & Chr$(34) & "));

        Lumora desdeFuente;
        desdeFuente.setLibreria(banco.libreria);
        // The reference control is built straight from the same grammar source.
        QVERIFY(desdeFuente.CargaGramatica(fuente));
        QVERIFY(desdeFuente.GeneraCompilador());
        Lumora desdeModulo;
        desdeModulo.setLibreria(banco.libreria);
        // The second control gets its language only by running the module's CargaLenguaje
        // procedure and every procedure it calls.
        EjecutorModulo(lineas).ejecuta("CargaLenguaje", desdeModulo);
        QVERIFY(banco.dialogos.registros.isEmpty());

        QCOMPARE(definiciones(desdeModulo), definiciones(desdeFuente));
        // The inserted token comes last, with its pattern read back with quotes, type 0, base 0
        // and pseudo token "texto".
        QCOMPARE(definiciones(desdeModulo).last(), QString("texto=\"[a-z]*\"/0/0/texto"));
        QCOMPARE(tablaCompleta(desdeModulo.lenguaje().gramaticaLenguaje),
                 tablaCompleta(desdeFuente.lenguaje().gramaticaLenguaje));
        // Both controls must accept the valid expression and reject "1 + * 2".
        for (Lumora* l : {&desdeFuente, &desdeModulo}) {
            l->setText("(1 + x) * 22");
            QVERIFY(l->ConstruyeArbolSintactico());
            l->setText("1 + * 2");
            QVERIFY(!l->ConstruyeArbolSintactico());
        }
        // Both controls must also give the same error message for the rejected sentence.
        QCOMPARE(desdeModulo.GetmensajeError(), desdeFuente.GetmensajeError());
    }

    // --- The report window ------------------------------------------------------

    void informeVistas()
    {
        BancoVentanasLumora banco;
        const gramatica g = gramaticaExpresiones();
        Informe ventana(banco.libreria);
        ventana.rellena(g);
        QCOMPARE(ventana.windowTitle(), QString("Informe sobre la gramática especificada"));
        const QTabWidget& p = ventana.SSTab1();
        // The window has three tabs: the general report, the SLR automaton and the SLR table.
        QCOMPARE(p.count(), 3);
        QCOMPARE(p.tabText(0), QString(" &Informe general"));
        QCOMPARE(p.tabText(1), QString("&Autómata SLR"));
        QCOMPARE(p.tabText(2), QString("&Tabla SLR"));
        QCOMPARE(ventana.Command1().text(), QString("Guardar"));
        QCOMPARE(ventana.Command3().text(), QString("Problemas"));
        QCOMPARE(ventana.Command2().text(), QString("Imprimir"));

        QString general = informeGramatica::textoGeneral(g);
        // Line breaks are converted to LF because the text widget returns LF. The widget's text
        // also lacks the final line break that textoGeneral ends with, so one is added to it.
        general.replace("\r\n", "\n");
        QCOMPARE(ventana.Texto().toPlainText() + "\n", general);

        // The automaton: its text, state headings in bold, complete items
        // in another emphasis.
        QString automata;
        for (const auto& t : informeGramatica::automata(g))
            automata += t.texto;
        automata.replace("\r\n", "\n");
        // The automaton view is built from formatted pieces, so besides its text this checks the
        // character formats of a heading and of two items.
        const QTextDocument* doc = ventana.automata().document();
        QCOMPARE(doc->toPlainText(), automata);
        const QTextBlock cabecera = doc->findBlockByNumber(0);
        QCOMPARE(cabecera.text(), QString("Estado 0:"));
        QCOMPARE(cabecera.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
        // An item ending in a dot is complete and shows in italics without bold. An item with its
        // dot elsewhere, such as "E -> .E mas T", is not italic.
        const QTextCursor completo = doc->find("E' -> E.");
        QVERIFY(!completo.isNull());
        QVERIFY(completo.charFormat().fontItalic());
        QVERIFY(completo.charFormat().fontWeight() != QFont::Bold);
        QVERIFY(!doc->find("E -> .E mas T").charFormat().fontItalic());

        const QList<QStringList> celdas = informeGramatica::tabla(g);
        const QTableWidget& t = ventana.tabla();
        // The widget must have exactly the rows and columns of informeGramatica::tabla, cell for
        // cell.
        QCOMPARE(t.rowCount(), celdas.size());
        QCOMPARE(t.columnCount(), celdas.first().size());
        for (int r = 0; r < t.rowCount(); ++r)
            for (int k = 0; k < t.columnCount(); ++k)
                QCOMPARE(t.item(r, k)->text(), celdas.at(r).at(k));
        QCOMPARE(t.item(0, 1)->text(), QString("mas"));
        // A token's column is its code plus one, and the cell in that column on row 2 reads
        // ACEPTAR.
        QCOMPARE(t.item(2, g.GetCodigoToken("$") + 1)->text(), QString("ACEPTAR"));
    }

    void informeDisposicion()
    {
        BancoVentanasLumora banco;
        Informe ventana(banco.libreria);
        ventana.resize(600, 400);
        ventana.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ventana));
        // The tab area starts 33 pixels down and fills the rest of the window: 400 - 33 = 367.
        QCOMPARE(ventana.SSTab1().geometry(), QRect(0, 33, 600, 367));
        ventana.SSTab1().setCurrentIndex(2);
        ventana.resize(500, 300);
        QTRY_COMPARE(ventana.SSTab1().geometry(), QRect(0, 33, 500, 267));
        // Resizing brings the tab area back to the first tab.
        QCOMPARE(ventana.SSTab1().currentIndex(), 0);
        // 600 twips (40 pixels) or less keeps the layout.
        ventana.setMinimumSize(0, 0);
        // At a height of 40 the layout is left as it was: the tab area keeps its height of 267.
        ventana.resize(500, 40);
        QTest::qWait(50);
        QCOMPARE(ventana.SSTab1().geometry(), QRect(0, 33, 500, 267));
        ventana.resize(500, 50);
        // Above 40, the tab area follows the window again: 50 - 33 = 17.
        QTRY_COMPARE(ventana.SSTab1().geometry(), QRect(0, 33, 500, 17));
    }

    void informeGuardarYProblemas()
    {
        BancoVentanasLumora banco;
        gramatica g = gramaticaExpresiones();
        pilaTokens lexer;
        QTemporaryDir destino;
        const QString archivo = destino.filePath("informeGramatica.txt");
        // Everything below runs while the report window is shown modally by MuestraInforme.
        banco.alMostrar<Informe>([&](Informe& ventana) {
            // Cancelled: nothing written, nothing said.
            ventana.Command1().click();
            QVERIFY(!QFile::exists(archivo));
            QVERIFY(banco.dialogos.registros.isEmpty());
            // This nested handler applies to the next folder window, which opens the destination
            // and accepts it.
            banco.alMostrar<directorio>([&](directorio& d) {
                d.abreCarpeta(destino.path());
                d.Command1().click();
            });
            ventana.Command1().click();
            QVERIFY(QFile::exists(archivo));
            QVERIFY(banco.dialogos.registros.isEmpty());
            QVERIFY(!QApplication::overrideCursor());
            ventana.Command3().click();
            QCOMPARE(banco.titulos(), QStringList{"Conflictos"});
            // The Problems button shows the text of MuestraProblemas for the same grammar, as
            // information titled "Conflictos".
            QCOMPARE(banco.dialogos.textos(), QStringList{problemasGramatica::MuestraProblemas(g)});
            QCOMPARE(banco.dialogos.registros.first().icono, IconoMensaje::Informacion);
            // "Imprimir" does nothing.
            ventana.Command2().click();
            // Print adds no message, so there is still only one record.
            QCOMPARE(banco.dialogos.registros.size(), 1);
        });
        Informe::MuestraInforme(g, lexer, banco.libreria);
        // The windows appear in the order of the report, the cancelled folder window and the
        // accepted folder window.
        QCOMPARE(banco.modales, (QStringList{"Informe", "directorio", "directorio"}));
        QVERIFY(!banco.libreria.informe.gramaticaInforme);

        // A report that cannot be written is said, with the system's reason.
        QVERIFY(QFile::remove(archivo));
        // A folder with the report's file name makes the second save fail.
        QVERIFY(QDir(destino.path()).mkdir("informeGramatica.txt"));
        banco.dialogos.limpia();
        banco.alMostrar<Informe>([&](Informe& ventana) {
            banco.alMostrar<directorio>([&](directorio& d) {
                d.abreCarpeta(destino.path());
                d.Command1().click();
            });
            ventana.Command1().click();
        });
        Informe::MuestraInforme(g, lexer, banco.libreria);
        QCOMPARE(banco.titulos(), QStringList{"Lumora"});
        QVERIFY(banco.dialogos.textos().first().contains("informeGramatica.txt"));
    }

    // --- The folder window --------------------------------------------------------

    void carpetas()
    {
        BancoVentanasLumora banco;
        // The nested folders let the test check both the listing of hija and its content once it
        // is opened.
        QVERIFY(QDir(carpeta.path()).mkpath("hija/nieta"));
        // The value "antes" is set before loading to show that opening the window clears any
        // earlier choice.
        banco.libreria.informe.dirDestinoElegido = "antes";
        {
            directorio d(banco.libreria.informe, banco.dialogos);
            QCOMPARE(d.windowTitle(), QString("Elección del directorio destino"));
            // Loading empties the choice and shows the current folder.
            QVERIFY(banco.libreria.informe.dirDestinoElegido.isEmpty());
            QCOMPARE(d.dirDestino().text(), QDir::currentPath());
            // Cancel leaves the choice empty.
            d.Command2().click();
            QVERIFY(banco.libreria.informe.dirDestinoElegido.isEmpty());
        }
        {
            directorio d(banco.libreria.informe, banco.dialogos);
            // Accepting without moving chooses the folder the window opened in.
            d.Command1().click();
            QCOMPARE(banco.libreria.informe.dirDestinoElegido, QDir::currentPath());
        }
        {
            directorio d(banco.libreria.informe, banco.dialogos);
            // The folder list: the folders above, the open one, its subfolders.
            const QListWidget& lista = d.Dir1();
            QCOMPARE(lista.item(lista.count() - 1)->text().trimmed(), QString("hija"));
            QListWidgetItem* hija = lista.item(lista.count() - 1);
            // Activating the item opens that folder. QTRY waits until the path shows it.
            Q_EMIT d.Dir1().itemActivated(hija);
            QTRY_COMPARE(d.dirDestino().text(), carpeta.filePath("hija"));
            QCOMPARE(d.Dir1().item(d.Dir1().count() - 1)->text().trimmed(), QString("nieta"));
            // Opening a folder that does not exist fails and leaves the open folder as it was.
            QVERIFY(!d.abreCarpeta(carpeta.filePath("no existe")));
            QCOMPARE(d.rutaActual(), carpeta.filePath("hija"));

            // A drive that cannot be read: "Atención", and the drive list
            // goes back to the drive it showed.
            const int antes = d.Drive1().currentIndex();
            // The item data is the path the window will try. This entry is added so that it points
            // at nothing that exists.
            d.Drive1().addItem("/unidad-ausente", "/unidad-ausente");
            d.eligeUnidad(d.Drive1().count() - 1);
            QCOMPARE(banco.titulos(), QStringList{"Atención"});
            // The message titled "Atención" carries no icon.
            QCOMPARE(banco.dialogos.registros.first().icono, IconoMensaje::Ninguno);
            QCOMPARE(d.Drive1().currentIndex(), antes);
            QCOMPARE(d.rutaActual(), carpeta.filePath("hija"));
            d.Command1().click();
            // Accepting chooses the folder still open after the failed drive.
            QCOMPARE(banco.libreria.informe.dirDestinoElegido, carpeta.filePath("hija"));
        }
    }

    void unidades_data()
    {
        // Each row is a mountinfo text. The mount folder is the fifth field, and the filesystem
        // type follows the " - " separator. The result is the folders the user may pick, sorted.
        QTest::addColumn<QByteArray>("tabla");
        QTest::addColumn<QStringList>("esperadas");
        QTest::addRow("disks, sorted")
            << QByteArray("30 1 8:2 / /home rw - ext4 /dev/sda2 rw\n"
                          "27 1 8:1 / / rw shared:1 - ext4 /dev/sda1 rw\n"
                          "41 27 8:17 / /media/ana/USB rw shared:7 master:2 - vfat /dev/sdb1 rw\n")
            << QStringList{"/", "/home", "/media/ana/USB"};
        // mountinfo writes special characters as octal escapes: \040 is a space, \011 a tab, \134
        // a backslash and \012 a newline.
        QTest::addRow("escaped folder names")
            << QByteArray("41 27 8:17 / /media/mi\\040disco rw - vfat /dev/sdb1 rw\n"
                          "42 27 8:33 / /mnt/a\\011b\\134c\\012d rw - ext4 /dev/sdc1 rw\n")
            << QStringList{"/media/mi disco", "/mnt/a\tb\\c\nd"};
        // /proc, /sys, /dev and /var/lock are left out, but /devices and /system are kept. The
        // match is by whole folder, not by a shared prefix.
        QTest::addRow("the system's folders")
            << QByteArray("21 27 0:20 / /proc rw - proc proc rw\n"
                          "31 22 0:28 / /sys/fs/cgroup rw - tmpfs tmpfs rw\n"
                          "25 23 0:23 / /dev/shm rw - tmpfs tmpfs rw\n"
                          "50 27 0:40 / /var/lock rw - tmpfs tmpfs rw\n"
                          "51 27 8:1 / /devices rw - ext4 /dev/sda3 rw\n"
                          "52 27 8:1 / /system rw - ext4 /dev/sda4 rw\n")
            << QStringList{"/devices", "/system"};
        // autofs, document portal and ramfs mounts are left out, while tmpfs and sshfs are kept.
        // /boot/efi shows once, from its vfat mount.
        QTest::addRow("filesystems that hold no files")
            << QByteArray("60 27 0:50 / /boot/efi rw - autofs systemd-1 rw\n"
                          "61 60 8:1 / /boot/efi rw - vfat /dev/sda1 rw\n"
                          "62 27 0:51 / /mnt/doc rw - fuse.portal portal rw\n"
                          "63 27 0:52 / /mnt/ram rw - ramfs none rw\n"
                          "64 27 0:53 / /mnt/tmp rw - tmpfs tmpfs rw\n"
                          "65 27 0:54 / /mnt/red rw - fuse.sshfs ana@servidor: rw\n")
            << QStringList{"/boot/efi", "/mnt/red", "/mnt/tmp"};
        // Everything mounted in /run is the system's, of whatever type,
        // but for /run/media, where udisks2 mounts the user's sticks.
        const auto bajoRaiz = [](const char* carpeta, const char* tipo) {
            // Each of these tables is the root line plus one mount at the given folder and type,
            // so "/" is expected in every result.
            return QByteArray("27 1 8:1 / / rw - ext4 /dev/sda1 rw\n70 27 0:60 / ") + carpeta + " rw - " + tipo
                   + " origen rw\n";
        };
        // /run/mediax and /run/medi are not /run/media, so they count as system folders like the
        // rest of /run.
        for (const char* carpeta :
             {"/run", "/run/lock", "/run/user/1000", "/run/user/1000/doc", "/run/credentials/systemd-journald.service",
              "/run/snapd/ns", "/run/netns/red1", "/run/mediax", "/run/mediax/STICK", "/run/medi",
              "/run/containerd/io.containerd.runtime.v2.task/k8s.io/3f2a/rootfs"})
            QTest::addRow("system folder %s", carpeta) << bajoRaiz(carpeta, "tmpfs") << QStringList{"/"};
        // Under /run, the type does not matter: even ext4 is left out.
        QTest::addRow("system folder /run/docker/netns/x, of type ext4")
            << bajoRaiz("/run/docker/netns/x", "ext4") << QStringList{"/"};
        // /runas and /run2 only begin with the letters of /run, so they are user folders.
        for (const char* carpeta : {"/run/media", "/run/media/alumno", "/run/media/alumno/STICK", "/runas", "/run2"})
            QTest::addRow("user's folder %s", carpeta) << bajoRaiz(carpeta, "vfat") << QStringList{"/", carpeta};
        QTest::addRow("user's folder /run/media/alumno/MI STICK, escaped")
            << bajoRaiz("/run/media/alumno/MI\\040STICK", "vfat") << QStringList{"/", "/run/media/alumno/MI STICK"};
        // A folder mounted twice appears once, and the list is sorted regardless of line order.
        QTest::addRow("folders mounted over, each once and sorted")
            << QByteArray("27 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                          "80 27 8:17 / /mnt/b rw - vfat /dev/sdb1 rw\n"
                          "81 27 8:33 / /mnt/a rw - vfat /dev/sdc1 rw\n"
                          "82 80 8:49 / /mnt/b rw - ext4 /dev/sdd1 rw\n"
                          "83 27 8:65 / /run/media/alumno/STICK rw - vfat /dev/sde1 rw\n"
                          "84 83 8:65 / /run/media/alumno/STICK rw - vfat /dev/sde1 rw\n"
                          "85 1 8:1 / / rw - ext4 /dev/sda1 rw\n")
            << QStringList{"/", "/mnt/a", "/mnt/b", "/run/media/alumno/STICK"};
        // Lines without the " - " separator, with nothing after it, or with no fields at all give
        // no folders.
        QTest::addRow("lines that are not mounts")
            << QByteArray("\n27 1 8:1 / / rw\n28 1 8:1 / /otra rw - \nbasura\n") << QStringList{};
    }
    void unidades()
    {
        QFETCH(QByteArray, tabla);
        QFETCH(QStringList, esperadas);
        // deTabla parses the given text, so these cases do not depend on the system's own mounts.
        QCOMPARE(UnidadesMontadas::deTabla(tabla), esperadas);
    }

    void unidadQueNoResponde()
    {
        // A FAT stick through FUSE, whose server then stops answering, as a
        // network mount whose server has gone.
        MontajeFat fat;
        EXIGE_MONTAJE(fat);
        // The canonical path is used because the drive list is compared by the path stored in each
        // item's data.
        const QString raiz = QFileInfo(fat.ruta()).canonicalFilePath();
        BancoVentanasLumora banco;
        // This reads the item data, which holds the path, rather than the shown text.
        const auto unidades = [](const directorio& d) {
            QStringList u;
            for (int i = 0; i < d.Drive1().count(); ++i)
                u << d.Drive1().itemData(i).toString();
            return u;
        };
        {
            directorio d(banco.libreria.informe, banco.dialogos);
            QVERIFY2(unidades(d).contains(raiz), qPrintable(unidades(d).join(' ')));
            // The drive list is sorted, so "/" comes first.
            QCOMPARE(unidades(d).first(), QString("/"));
        }

        // Stopped until the test lets it go on, or for 120 s at most (a
        // guard against a hang): whatever waits on it goes on then. The
        // window must open while the mount still does not answer.
        const pid_t servidor = pid_t(fat.servidorId());
        // The server is stopped, and it resumes at the latest after 120000 ms.
        ServidorDetenido detenido(servidor, 120000);
        QVERIFY2(detenido.bien(), qPrintable(detenido.motivo()));
        // In /proc/<pid>/stat, the process name is in parentheses and may itself contain ')'. The
        // state letter is two characters after the last ')', and 'T' means stopped.
        const auto sigueDetenido = [servidor] {
            QFile f(QStringLiteral("/proc/%1/stat").arg(servidor));
            if (!f.open(QIODevice::ReadOnly))
                return false;
            const QByteArray linea = f.readAll();
            const qsizetype fin = linea.lastIndexOf(')');
            return fin >= 0 && fin + 2 < linea.size() && linea[fin + 2] == 'T';
        };
        // The fixture holds: what asks the mount waits.
        std::atomic<bool> respondio = false;
        // statfs on the stopped mount blocks until the server resumes. The thread shows whether
        // the mount really waits.
        std::thread pregunta([&] {
            struct statfs datos {};
            ::statfs(QFile::encodeName(raiz).constData(), &datos);
            respondio = true;
        });
        QThread::msleep(200);
        // The question still pending after 200 ms shows that the mount was not answering before
        // the window opened.
        const bool esperaba = !respondio;

        directorio d(banco.libreria.informe, banco.dialogos);
        d.show();
        // The exposure wait has the same limit as the stop guard.
        const bool expuesta = QTest::qWaitForWindowExposed(&d, 120000);
        // Whether the mount had still not answered when the window was open.
        const bool sinRespuesta = !respondio && sigueDetenido();
        // The server is resumed and the thread joined before any check. A failing QVERIFY returns
        // from the slot, and destroying a joinable std::thread calls std::terminate.
        detenido.sigue();
        pregunta.join();
        QVERIFY2(esperaba, "the stopped mount answered");
        QVERIFY(expuesta);
        QVERIFY2(sinRespuesta, "the folder window opened only once the stopped mount had answered");
        // Still one of the drives: it was not asked, and may answer later.
        QVERIFY(unidades(d).contains(raiz));
    }
};

// QTEST_MAIN creates the application and runs the private slots in order, starting with
// initTestCase.
QTEST_MAIN(TstPaginasLumora)
#include "tst_paginas_lumora.moc"
