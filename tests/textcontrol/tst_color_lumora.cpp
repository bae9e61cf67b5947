// The text control's colour page, alone and in the dialog of pages, with
// simulated message boxes and modal windows: what it shows, what it holds
// until it applies, and what it writes.
#include "tests/textcontrol/BancoVentanasLumora.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/SuperficieTexto.h"
#include "textcontrol/logica/DocumentoCRLF.h"
#include "textcontrol/ventanas/DialogoPropiedades.h"
#include "textcontrol/ventanas/PaginaColor.h"

#include <QColorDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The colour a plain Windows value (0x00BBGGRR) stands for.
QColor bgr(qint32 c)
{
    // The low byte is red, then green, then blue, and the top byte is dropped: 0x030201 gives (1,
    // 2, 3). Read this way, the system value 0x80000005 would give (5, 0, 0), which is why system
    // colours go through colorDe instead.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The nine colours of a control, in the page's order.
QList<qint32> colores(const Lumora& c)
{
    // The order must match PaginaColor::propiedades(), because the tests index both lists with the
    // same position: index 1 is ColorNumeros and index 3 is ColorError.
    return {c.ColorPR(),     c.ColorNumeros(), c.ColorOperadores(),
            c.ColorError(),  c.ColorComentarios(), c.ColorEtiquetas(),
            c.ColorFechas(), c.ColorCadena(), c.ColorCaracter()};
}

// Picks the property by name on the page's list.
void eligePropiedad(PaginaColor& p, const QString& nombre)
{
    // A missing name fails the test, but QVERIFY2 returns only from this helper, so the caller
    // goes on running.
    const int fila = PaginaColor::propiedades().indexOf(nombre);
    QVERIFY2(fila >= 0, qPrintable(nombre));
    p.listaPropiedades().setCurrentRow(fila);
}

// The next colour dialog is answered with color and the given result; the
// colour it opened on is kept in abierto.
void respondeDialogo(BancoVentanasLumora& banco, QColor color, int resultado, QColor* abierto = nullptr)
{
    // The colour is set on the dialog before the result is returned, so a page that reads the
    // dialog back after Accepted sees `color`. A modal that is not a colour dialog is rejected,
    // and `abierto` must outlive the dialog's showing.
    banco.alMostrar([=](QDialog& d) {
        auto* dialogo = qobject_cast<QColorDialog*>(&d);
        if (!dialogo)
            return int(QDialog::Rejected);
        if (abierto)
            *abierto = dialogo->currentColor();
        dialogo->setCurrentColor(color);
        return resultado;
    });
}

} // namespace

class TstColorLumora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void muestraLosColoresDelControl()
    {
        BancoVentanasLumora banco;
        Lumora c;
        c.setColorPR(0x0000FF);
        // The high bit of 0x80000005 is what makes it a system colour rather than a plain
        // 0x00BBGGRR value.
        c.setColorCadena(qint32(0x80000005)); // a system colour: the window background
        PaginaColor pagina(banco.libreria);
        pagina.setSelectedControls({&c});

        QCOMPARE(pagina.caption(), QString("Color"));
        QStringList lista;
        for (int i = 0; i < pagina.listaPropiedades().count(); ++i)
            lista << pagina.listaPropiedades().item(i)->text();
        // The rows appear in the same order that colores() returns, which the loop below depends
        // on.
        QCOMPARE(lista, QStringList({"ColorPR", "ColorNumeros", "ColorOperadores", "ColorError", "ColorComentarios",
                                     "ColorEtiquetas", "ColorFechas", "ColorCadena", "ColorCaracter"}));

        const QList<qint32> valores = colores(c);
        // Each row shows the control's stored value, and the swatch is resolved through colorDe so
        // that system values come out as their real colour.
        for (int i = 0; i < valores.size(); ++i) {
            pagina.listaPropiedades().setCurrentRow(i);
            QCOMPARE(pagina.valor(i), valores[i]);
            QCOMPARE(pagina.colorMostrado(), c.colorDe(valores[i]));
        }
        eligePropiedad(pagina, "ColorCadena");
        // The value is shown as "&H", eight hex digits and "&", so the system bit stays visible.
        QCOMPARE(pagina.valorColor().text(), QString("&H80000005&"));
        QCOMPARE(pagina.colorMostrado(), c.colorDe(qint32(0x80000005)));
        QVERIFY(pagina.colorMostrado() != QColor(5, 0, 0));

        // The palette marks the chosen colour when it has it: red.
        eligePropiedad(pagina, "ColorPR");
        // 0x0000FF in 0x00BBGGRR order has its red byte full, hence (255, 0, 0) on screen.
        QCOMPARE(pagina.valorColor().text(), QString("&H000000FF&"));
        QCOMPARE(pagina.colorMostrado(), QColor(255, 0, 0));
        // Exactly one palette button may be checked, and it must be the one that holds 0x0000FF.
        int marcados = 0;
        for (int k = 0; k < PaginaColor::coloresBasicos().size(); ++k) {
            if (pagina.botonPaleta(k).isChecked()) {
                ++marcados;
                QCOMPARE(PaginaColor::coloresBasicos().at(k), 0x0000FF);
            }
        }
        QCOMPARE(marcados, 1);
        // Light blue, the labels' colour, is none of the sixteen.
        eligePropiedad(pagina, "ColorEtiquetas");
        for (int k = 0; k < PaginaColor::coloresBasicos().size(); ++k)
            QVERIFY(!pagina.botonPaleta(k).isChecked());
        // Only moving between rows: the page is not dirty and no modal opened.
        QVERIFY(!pagina.Changed());
        QVERIFY(banco.modales.isEmpty());
    }

    void elegirNoEscribeHastaAplicar()
    {
        BancoVentanasLumora banco;
        Lumora c;
        const QList<qint32> antes = colores(c);
        QStringList avisos;
        // Every key the control reports is recorded, so a write before ApplyChanges would show up
        // here.
        connect(&c, &ControlBase::propiedadCambiada, this, [&avisos](const QString& k) { avisos << k; });
        PaginaColor pagina(banco.libreria);
        pagina.setSelectedControls({&c});
        eligePropiedad(pagina, "ColorNumeros");

        // A cancelled dialog holds nothing, whatever colour it showed.
        respondeDialogo(banco, QColor(1, 2, 3), QDialog::Rejected);
        pagina.botonEditar().click();
        // banco.modales lists the modal windows that were shown, by name.
        QCOMPARE(banco.modales, QStringList{"dialogoColor"});
        QVERIFY(!pagina.Changed());
        QCOMPARE(pagina.valor(1), antes[1]);

        // A confirmed one opens on the property's colour and holds its own.
        QColor abierto;
        respondeDialogo(banco, QColor(1, 2, 3), QDialog::Accepted, &abierto);
        pagina.botonEditar().click();
        // The dialog opens on the stored value converted with bgr, not on a default colour.
        QCOMPARE(abierto, bgr(antes[1]));
        QVERIFY(pagina.Changed());
        // The picked QColor(1, 2, 3) is held as 0x030201, with red in the low byte.
        QCOMPARE(pagina.valor(1), 0x030201);
        QCOMPARE(pagina.colorMostrado(), QColor(1, 2, 3));
        QCOMPARE(pagina.valorColor().text(), QString("&H00030201&"));

        // Another property keeps its own value; the first keeps its edit.
        eligePropiedad(pagina, "ColorError");
        // The green palette button is found by its value; row 3 is ColorError.
        pagina.botonPaleta(PaginaColor::coloresBasicos().indexOf(0x00FF00)).click();
        QVERIFY(pagina.botonPaleta(PaginaColor::coloresBasicos().indexOf(0x00FF00)).isChecked());
        QCOMPARE(pagina.valor(3), 0x00FF00);
        eligePropiedad(pagina, "ColorNumeros");
        QCOMPARE(pagina.colorMostrado(), QColor(1, 2, 3));

        // The edits so far are held by the page alone: the control and its signal are both
        // untouched.
        QCOMPARE(colores(c), antes);
        QVERIFY(avisos.isEmpty());

        // A new selection drops what was picked.
        pagina.setSelectedControls({&c});
        QCOMPARE(pagina.valor(1), antes[1]);
        QVERIFY(pagina.ApplyChanges());
        QCOMPARE(colores(c), antes);
        QVERIFY(avisos.isEmpty());
    }

    void aplicaLasEditadas_data()
    {
        QTest::addColumn<QStringList>("ediciones"); // "Property=value" in hex, in the order picked
        QTest::addColumn<QStringList>("avisos");    // the stored keys the control reports changed
        // A row that sets a property to the value it already has expects no key reported.
        QTest::addRow("reserved words red") << QStringList{"ColorPR=0000FF"} << QStringList{"ColorPR"};
        QTest::addRow("three, written in list order")
            << QStringList{"ColorCaracter=00FF00", "ColorPR=FFFFFF", "ColorFechas=C0C0C0"}
            << QStringList{"ColorPR", "ColorFechas", "ColorCaracter"};
        QTest::addRow("picked twice: the last counts")
            << QStringList{"ColorOperadores=FF0000", "ColorOperadores=123456"} << QStringList{"ColorOperadores"};
        QTest::addRow("its own colour again: nothing changes")
            << QStringList{"ColorError=0000FF"} << QStringList{};
        QTest::addRow("black over dark green") << QStringList{"ColorComentarios=000000"}
                                               << QStringList{"ColorComentarios"};
    }
    void aplicaLasEditadas()
    {
        QFETCH(QStringList, ediciones);
        QFETCH(QStringList, avisos);
        BancoVentanasLumora banco;
        Lumora c;
        Lumora segundo;
        QList<qint32> esperados = colores(c);
        const QList<qint32> deSegundo = colores(segundo);
        QStringList recibidos;
        connect(&c, &ControlBase::propiedadCambiada, this, [&recibidos](const QString& k) { recibidos << k; });
        PaginaColor pagina(banco.libreria);
        pagina.setSelectedControls({&c, &segundo});
        // Each entry "Name=hex" is split at '='. A value among the sixteen basic colours is
        // clicked on the palette, and any other is confirmed through the colour dialog as
        // bgr(valor).
        for (const QString& e : ediciones) {
            const QString nombre = e.section('=', 0, 0);
            // Base 16: "C0C0C0" becomes 0xC0C0C0, and even "FFFFFF" fits in qint32.
            const qint32 valor = e.section('=', 1).toInt(nullptr, 16);
            eligePropiedad(pagina, nombre);
            if (PaginaColor::coloresBasicos().contains(valor)) {
                pagina.botonPaleta(PaginaColor::coloresBasicos().indexOf(valor)).click();
            } else {
                respondeDialogo(banco, bgr(valor), QDialog::Accepted);
                pagina.botonEditar().click();
            }
            // The position comes from the page's list, which matches the order of colores().
            esperados[PaginaColor::propiedades().indexOf(nombre)] = valor;
        }
        QVERIFY(pagina.Changed());
        QVERIFY(recibidos.isEmpty());
        QVERIFY(pagina.ApplyChanges());
        QCOMPARE(colores(c), esperados);
        // Keys arrive in list order, not in the order the edits were made, and each key arrives
        // once even when it was picked twice.
        QCOMPARE(recibidos, avisos);
        // Although it was selected too, the second control is expected to keep its colours.
        QCOMPARE(colores(segundo), deSegundo);
        // What was applied is not written again.
        c.setColorPR(0x808080);
        recibidos.clear();
        QVERIFY(pagina.ApplyChanges());
        QVERIFY(recibidos.isEmpty());
        QCOMPARE(c.ColorPR(), 0x808080);
    }

    void enElDialogo()
    {
        BancoVentanasLumora banco;
        Lumora c;
        // Here the control gets the same library the dialog is given.
        c.setLibreria(banco.libreria);
        const QList<qint32> antes = colores(c);
        const int rojo = PaginaColor::coloresBasicos().indexOf(0x0000FF);
        {
            DialogoPropiedades d({&c}, banco.libreria);
            QStringList pestanas;
            for (int i = 0; i < d.paginas().count(); ++i)
                pestanas << d.paginas().tabText(i);
            // The colour page is the third tab, after General and Gramática.
            QCOMPARE(pestanas, QStringList({"General", "Gramática", "Color"}));
            QCOMPARE(d.paginas().widget(2), &d.paginaColor());
            QVERIFY(!d.paginaColor().Changed());
            // Apply stays disabled until a page holds an edit, and a palette click enables it.
            QVERIFY(!d.botonAplicar().isEnabled());
            d.paginaColor().botonPaleta(rojo).click();
            QVERIFY(d.botonAplicar().isEnabled());
            // Cancel leaves the dialog without writing the pending red.
            d.botonCancelar().click();
        }
        QCOMPARE(colores(c), antes);

        {
            DialogoPropiedades d({&c}, banco.libreria);
            eligePropiedad(d.paginaColor(), "ColorNumeros");
            d.paginaColor().botonPaleta(rojo).click();
            d.botonAplicar().click();
            QCOMPARE(c.ColorNumeros(), 0x0000FF);
            // Apply writes to the control, disables itself and leaves the page clean.
            QVERIFY(!d.botonAplicar().isEnabled());
            QVERIFY(!d.paginaColor().Changed());
            eligePropiedad(d.paginaColor(), "ColorCadena");
            d.paginaColor().botonPaleta(rojo).click();
            // OK applies the edit still pending on ColorCadena and accepts the dialog; ColorPR,
            // never edited, keeps its colour.
            d.botonAceptar().click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        }
        QCOMPARE(c.ColorCadena(), 0x0000FF);
        QCOMPARE(c.ColorPR(), antes[0]);
    }

    void colorAplicadoColorea()
    {
        // As at run time: the colours reach the control first, then the
        // host defines its language and colours the text.
        BancoVentanasLumora banco;
        Lumora c;
        // Without colouring turned on, ColoreaTodo would leave the text without token colours.
        c.setColorear(true);
        PaginaColor pagina(banco.libreria);
        pagina.setSelectedControls({&c});
        eligePropiedad(pagina, "ColorPR");
        respondeDialogo(banco, QColor(200, 100, 0), QDialog::Accepted);
        pagina.botonEditar().click();
        QVERIFY(pagina.ApplyChanges());
        c.SetPalabraReservada(QStringLiteral("while"));
        c.setText(QStringLiteral("while x"));
        c.ColoreaTodo();
        const DocumentoCRLF& documento = c.texto().documentoCRLF();
        // In "while x", positions 0 and 4 are the first and last letters of the reserved word;
        // position 6 is the name x, which must not take its colour.
        QCOMPARE(documento.colorEn(0), QColor(200, 100, 0));
        QCOMPARE(documento.colorEn(4), QColor(200, 100, 0));
        QVERIFY(documento.colorEn(6) != QColor(200, 100, 0));
    }
};

QTEST_MAIN(TstColorLumora)
#include "tst_color_lumora.moc"
