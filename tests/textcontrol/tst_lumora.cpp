// The text control's face: the values it is created with, how each property
// write behaves, its stored properties, its layout in pixels and what it
// draws, and the selection members of its text box.
#include "tests/textcontrol/BancoLumora.h"
#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/ControlBase/ColorWindows.h"
#include "textcontrol/logica/DocumentoCRLF.h"
#include "textcontrol/logica/HistorialUndo.h"

#include <QJsonObject>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

#include <functional>

using Escritura = std::function<void(Lumora&)>;
// The declaration lets a std::function be stored in a data column and fetched with QFETCH.
Q_DECLARE_METATYPE(Escritura)
using ComprobacionFuente = std::function<bool(const QFont&, const FuenteTexto&)>;
Q_DECLARE_METATYPE(ComprobacionFuente)

namespace {

// Lines "ab", "", "cde" and "f": a0 b1 CR2 LF3 CR4 LF5 c6 d7 e8 CR9 LF10 f11.
const QString mezcla = QStringLiteral("ab\r\n\r\ncde\r\nf");

// The keys are sorted so they can be compared with a fixed list in alphabetical order.
QStringList claves(const BolsaPropiedades& bolsa)
{
    QStringList c = bolsa.json().keys();
    c.sort();
    return c;
}

// Equal colours as a display of 16 bits per pixel shows them.
bool parecido(const QColor& a, const QColor& b)
{
    // A display of 16 bits per pixel keeps 5 or 6 bits per channel, so a channel can be off by up
    // to 8; a difference of 8 is still taken as the same colour.
    return std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8
           && std::abs(a.blue() - b.blue()) <= 8;
}

QStringList notificaciones(const QSignalSpy& espia)
{
    // The first argument of each propiedadCambiada signal is the property's name, collected in the
    // order the signals came.
    QStringList n;
    for (const QList<QVariant>& s : espia)
        n << s.at(0).toString();
    return n;
}

} // namespace

// Each slot with a twin ending in _data runs once per row, with the row's values fetched by column
// name.
class TstLumora : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valoresAlCrear()
    {
        Lumora c;
        QCOMPARE(c.AutoCorreccion(), false);
        QCOMPARE(c.AutoNumero(), true);
        QCOMPARE(c.AutoTAB(), true);
        QCOMPARE(c.Borde3D(), true);
        QCOMPARE(c.Colorear(), false);
        // Colours are Windows values, 0x00BBGGRR: 0x800000 is dark blue, 0x80 dark red, 0x8000
        // green and 0xFF red.
        QCOMPARE(c.ColorPR(), 0x800000);
        QCOMPARE(c.ColorOperadores(), 0x80);
        QCOMPARE(c.ColorComentarios(), 0x8000);
        QCOMPARE(c.ColorEtiquetas(), 0xFF8080);
        QCOMPARE(c.ColorNumeros(), 0x808000);
        QCOMPARE(c.ColorError(), 0xFF);
        QCOMPARE(c.ColorCadena(), 0);
        QCOMPARE(c.ColorCaracter(), 0);
        QCOMPARE(c.ColorFechas(), 0);
        QCOMPARE(c.EspaciosXTAB(), qint16(4));
        QCOMPARE(c.HideSelection(), true);
        QCOMPARE(c.LeftBorderVisible(), true);
        QCOMPARE(c.LenguajeSensible(), false);
        QCOMPARE(c.MarcarErrores(), false);
        QCOMPARE(c.MargenIzquierdo(), qint16(150));
        QCOMPARE(c.MuestraMensajesDeError(), false);
        QCOMPARE(c.NomLenguaje(), QString());
        QCOMPARE(c.Text(), QString());
        // An empty text counts as 0 lines, yet the edit state below remembers 1 as the previous
        // line count.
        QCOMPARE(c.TotalLineas(), 0);
        QVERIFY(c.Font() == FuenteLumora::porDefecto());
        QCOMPARE(c.texto().font().family(), QStringLiteral("Courier New"));
        QCOMPARE(c.texto().font().pointSizeF(), 10.0);
        QCOMPARE(c.texto().lineWrapMode(), QPlainTextEdit::NoWrap);
        const EstadoEdicion& e = c.estadoEdicion();
        QVERIFY(e.lineaModificada);
        // -1 means that no line is marked with an error.
        QCOMPARE(e.lineaError, -1);
        QCOMPARE(e.numLineasAnterior, 1);
        QVERIFY(c.historial().grabaUndo);
        QVERIFY(c.historial().listaUndo.isEmpty());
    }

    void escrituras_data()
    {
        // escribe is the write to run, notifica the property names expected from it in order, and
        // recoloca whether the text box's width changes.
        QTest::addColumn<Escritura>("escribe");
        QTest::addColumn<QStringList>("notifica");
        QTest::addColumn<bool>("recoloca");
        // The font rows copy Font(), change the copy and write it back with setFont, so each one
        // is a single write through setFont.
        const auto fuente = [](auto cambia) {
            return Escritura([cambia](Lumora& c) {
                FuenteLumora f = c.Font();
                cambia(f);
                c.setFont(f);
            });
        };
        // Writing the value a property already has notifies nothing and moves nothing.
        QTest::addRow("Borde3D same") << Escritura([](Lumora& c) { c.setBorde3D(true); }) << QStringList{} << false;
        QTest::addRow("Borde3D changed") << Escritura([](Lumora& c) { c.setBorde3D(false); })
                                         << QStringList{"Borde3D"} << true;
        // LeftBorderVisible notifies and lays out again even when its value is unchanged.
        QTest::addRow("LeftBorderVisible same always acts")
            << Escritura([](Lumora& c) { c.setLeftBorderVisible(true); }) << QStringList{"LeftBorderVisible"} << true;
        QTest::addRow("MargenIzquierdo same") << Escritura([](Lumora& c) { c.setMargenIzquierdo(150); })
                                              << QStringList{} << false;
        QTest::addRow("MargenIzquierdo changed") << Escritura([](Lumora& c) { c.setMargenIzquierdo(300); })
                                                 << QStringList{"MargenIzquierdo"} << true;
        QTest::addRow("HideSelection same") << Escritura([](Lumora& c) { c.setHideSelection(true); })
                                            << QStringList{} << false;
        // HideSelection notifies when it changes, but the width of the text box stays the same.
        QTest::addRow("HideSelection changed") << Escritura([](Lumora& c) { c.setHideSelection(false); })
                                               << QStringList{"HideSelection"} << false;
        QTest::addRow("EspaciosXTAB") << Escritura([](Lumora& c) { c.setEspaciosXTAB(8); })
                                      << QStringList{"EspaciosXTAB"} << false;
        QTest::addRow("AutoTAB") << Escritura([](Lumora& c) { c.setAutoTAB(false); }) << QStringList{"AutoTAB"}
                                 << false;
        QTest::addRow("LenguajeSensible") << Escritura([](Lumora& c) { c.setLenguajeSensible(true); })
                                          << QStringList{"LenguajeSensible"} << false;
        QTest::addRow("AutoCorreccion") << Escritura([](Lumora& c) { c.setAutoCorreccion(true); })
                                        << QStringList{"AutoCorreccion"} << false;
        QTest::addRow("MarcarErrores") << Escritura([](Lumora& c) { c.setMarcarErrores(true); })
                                       << QStringList{"MarcarErrores"} << false;
        QTest::addRow("MuestraMensajesDeError") << Escritura([](Lumora& c) { c.setMuestraMensajesDeError(true); })
                                                << QStringList{"MuestraMensajesDeError"} << false;
        QTest::addRow("Colorear same") << Escritura([](Lumora& c) { c.setColorear(false); }) << QStringList{}
                                       << false;
        QTest::addRow("Colorear") << Escritura([](Lumora& c) { c.setColorear(true); }) << QStringList{"Colorear"}
                                  << false;
        QTest::addRow("NomLenguaje same") << Escritura([](Lumora& c) { c.setNomLenguaje(QString()); })
                                          << QStringList{} << false;
        // This property notifies under the name "NombreLenguaje", which is not the name of its
        // setter.
        QTest::addRow("NomLenguaje") << Escritura([](Lumora& c) { c.setNomLenguaje(QStringLiteral("asm")); })
                                     << QStringList{"NombreLenguaje"} << false;
        QTest::addRow("AutoNumero") << Escritura([](Lumora& c) { c.setAutoNumero(false); })
                                    << QStringList{"AutoNumero"} << false;
        QTest::addRow("ColorNumeros same") << Escritura([](Lumora& c) { c.setColorNumeros(0x808000); })
                                           << QStringList{} << false;
        // 0x123456 differs from every colour a new control has, so each of the nine setters must
        // notify once, under its own name.
        const QList<std::pair<const char*, void (Lumora::*)(qint32)>> colores = {
            {"ColorPR", &Lumora::setColorPR},           {"ColorNumeros", &Lumora::setColorNumeros},
            {"ColorOperadores", &Lumora::setColorOperadores}, {"ColorError", &Lumora::setColorError},
            {"ColorComentarios", &Lumora::setColorComentarios}, {"ColorEtiquetas", &Lumora::setColorEtiquetas},
            {"ColorFechas", &Lumora::setColorFechas},   {"ColorCadena", &Lumora::setColorCadena},
            {"ColorCaracter", &Lumora::setColorCaracter},
        };
        for (const auto& [clave, escribe] : colores)
            QTest::addRow("%s", clave) << Escritura([escribe = escribe](Lumora& c) { (c.*escribe)(0x123456); })
                                       << QStringList{QLatin1String(clave)} << false;
        QTest::addRow("Text same") << Escritura([](Lumora& c) { c.setText(QString()); }) << QStringList{} << false;
        QTest::addRow("Text") << Escritura([](Lumora& c) { c.setText(QStringLiteral("ab")); })
                              << QStringList{"Text"} << false;
        // Setting the modified flag notifies nothing, and neither do the three selection writes in
        // the next row.
        QTest::addRow("TextoModificado") << Escritura([](Lumora& c) { c.setTextoModificado(true); })
                                         << QStringList{} << false;
        QTest::addRow("selection") << Escritura([](Lumora& c) {
            c.setSelText(QStringLiteral("ab"));
            c.setSelStart(1);
            c.setSelLength(1);
        }) << QStringList{} << false;
        QTest::addRow("Font same") << fuente([](FuenteLumora&) {}) << QStringList{} << false;
        // copiaDe with the Bold key takes only boldness from the new font, and the change notifies
        // as "FontBold".
        QTest::addRow("Font bold") << fuente([](FuenteLumora& f) { f.copiaDe(FuenteLumora::Bold, [] {
            FuenteLumora n;
            n.negrita = true;
            return n;
        }()); }) << QStringList{"FontBold"} << false;
        QTest::addRow("Font weight") << fuente([](FuenteLumora& f) { f.peso = 700; }) << QStringList{"FontWeight"}
                                     << false;
        // Two font members changed in one write give two notifications, name before size.
        QTest::addRow("Font name and size") << fuente([](FuenteLumora& f) {
            f.nombre = QStringLiteral("Arial");
            f.tamanio = 12;
        }) << QStringList{"FontName", "FontSize"} << false;
    }
    void escrituras()
    {
        QFETCH(Escritura, escribe);
        QFETCH(QStringList, notifica);
        QFETCH(bool, recoloca);
        // Hidden, a resize waits for the control to show: only a layout pass
        // that the write runs picks the new width up.
        Lumora c;
        // The size is set in twips and then in pixels; the width taken afterwards is the one that
        // each write's result is compared with.
        c.setTamanioTwips(3000, 1500);
        c.resize(400, 100);
        const qint32 anchoTexto = c.disposicionActual().texto.ancho;
        QSignalSpy espia(&c, &ControlBase::propiedadCambiada);
        escribe(c);
        QCOMPARE(notificaciones(espia), notifica);
        // Only the writes that run a layout pass change the width.
        QCOMPARE(c.disposicionActual().texto.ancho != anchoTexto, recoloca);
        // None of the writes scrolls the text away from its start.
        QVERIFY(!c.textoDesplazado());
    }

    void fuenteDelTexto()
    {
        Lumora c;
        FuenteLumora f = c.Font();
        f.nombre = QStringLiteral("Arial");
        f.tamanio = 12.34567;
        f.cursiva = true;
        c.setFont(f);
        QCOMPARE(c.texto().font().family(), QStringLiteral("Arial"));
        // The size is rounded to four decimals, 12.34567 giving 12.3457, both in the text box and
        // in Font(); QCOMPARE compares doubles with a fuzzy match.
        QCOMPARE(c.texto().font().pointSizeF(), 12.3457);
        QVERIFY(c.texto().font().italic());
        QCOMPARE(c.Font().tamanio, 12.3457);
    }

    // The font object a host gets from Font is the text box's own: a change
    // made through it shows at once, is what the stored properties write,
    // and notifies nothing.
    void fuenteViva_data()
    {
        using Comprueba = ComprobacionFuente;
        QTest::addColumn<Escritura>("cambia");
        QTest::addColumn<Comprueba>("comprueba");
        QTest::addRow("Name") << Escritura([](Lumora& c) { c.Font().setName(QStringLiteral("Arial")); })
                              << Comprueba([](const QFont& q, const FuenteTexto& f) {
                                     // Each check reads the text box's QFont and the stored font
                                     // members, which must agree: Bold is weight 700, and weight
                                     // 700 is bold.
                                     return q.family() == QLatin1String("Arial") && f.nombre == QLatin1String("Arial");
                                 });
        QTest::addRow("Size") << Escritura([](Lumora& c) { c.Font().setSize(12.34567); })
                              << Comprueba([](const QFont& q, const FuenteTexto& f) {
                                     return q.pointSizeF() == 12.3457 && f.tamanio == 12.3457;
                                 });
        QTest::addRow("Bold") << Escritura([](Lumora& c) { c.Font().setBold(true); })
                              << Comprueba([](const QFont& q, const FuenteTexto& f) {
                                     return q.bold() && f.peso == 700;
                                 });
        QTest::addRow("Weight") << Escritura([](Lumora& c) { c.Font().setWeight(700); })
                                << Comprueba([](const QFont& q, const FuenteTexto& f) {
                                       return q.bold() && f.negrita;
                                   });
        QTest::addRow("Italic") << Escritura([](Lumora& c) { c.Font().setItalic(true); })
                                << Comprueba([](const QFont& q, const FuenteTexto&) { return q.italic(); });
        QTest::addRow("Underline") << Escritura([](Lumora& c) { c.Font().setUnderline(true); })
                                   << Comprueba([](const QFont& q, const FuenteTexto&) { return q.underline(); });
        QTest::addRow("Strikethrough") << Escritura([](Lumora& c) { c.Font().setStrikethrough(true); })
                                       << Comprueba([](const QFont& q, const FuenteTexto&) { return q.strikeOut(); });
    }
    void fuenteViva()
    {
        QFETCH(Escritura, cambia);
        QFETCH(ComprobacionFuente, comprueba);
        Lumora c;
        BolsaPropiedades antes;
        // The stored properties are written before the change, to compare with those written after
        // it.
        c.escribePropiedades(antes);
        QSignalSpy espia(&c, &ControlBase::propiedadCambiada);
        cambia(c);
        QVERIFY(comprueba(c.texto().font(), c.Font()));
        // A change made through the font object notifies nothing, yet it shows in the text box at
        // once and in what is written.
        QVERIFY(espia.isEmpty());
        BolsaPropiedades despues;
        c.escribePropiedades(despues);
        QVERIFY(despues.json() != antes.json());
    }

    void textoModificado()
    {
        BancoLumora banco;
        Lumora& c = *banco.control;
        // A new control is unmodified, and setting the flag on while the text is empty leaves it
        // off.
        QVERIFY(!c.TextoModificado());
        c.setTextoModificado(true);
        QVERIFY(!c.TextoModificado());
        c.setText(mezcla);
        // Setting a text is an edit.
        QVERIFY(c.TextoModificado());
        c.setTextoModificado(false);
        // The flag is cleared and the log emptied, so the checks below see only what colours and
        // fonts do.
        banco.registro.clear();
        QVERIFY(!c.TextoModificado());
        // Colours and fonts are not edits.
        c.setSelStart(0);
        c.setSelLength(6);
        // 0xFF is red as a Windows value, and the first selected character must come out Qt::red
        // without any "change" entry in the log.
        banco.texto().setSelColor(0xFF);
        c.setSelFontName(QStringLiteral("Arial"));
        QVERIFY(!c.TextoModificado());
        QCOMPARE(banco.texto().documentoCRLF().colorEn(0), QColor(Qt::red));
        QVERIFY(banco.registro.filter(QStringLiteral("change")).isEmpty());
        // Replacing the selection is an edit, and it marks the text as modified.
        c.setSelText(QStringLiteral("x"));
        QVERIFY(c.TextoModificado());
    }

    void mismoTextoNoCambia()
    {
        BancoLumora banco;
        // empieza sets a text and a caret; setting the same text again logs nothing and adds no
        // snapshot.
        banco.empieza(mezcla, 0);
        banco.control->setText(mezcla);
        QVERIFY(banco.registro.isEmpty());
        QCOMPARE(banco.control->historial().listaUndo.size(), 1);
    }

    void seleccion_data()
    {
        QTest::addColumn<qint32>("inicio");
        // -2 means that setSelLength is not called, so only the start is set.
        QTest::addColumn<qint32>("longitud"); // -2: not set
        QTest::addColumn<qint32>("selStart");
        QTest::addColumn<qint32>("selLength");
        QTest::addColumn<QString>("selText");
        // In the mixed text, index 3 is the LF of the first CR LF: the start moves back to 2,
        // before the CR, with nothing selected.
        QTest::addRow("on a line feed") << 3 << -2 << 2 << 0 << QString();
        // Starts past the end are moved to 12, the length, and negative starts to 0.
        QTest::addRow("past the end") << 99 << -2 << 12 << 0 << QString();
        QTest::addRow("negative start") << -4 << -2 << 0 << 0 << QString();
        QTest::addRow("across lines") << 0 << 7 << 0 << 7 << "ab\r\n\r\nc";
        // From index 4, only 8 characters remain, so a length of 99 is cut to 8: "\r\ncde\r\nf".
        QTest::addRow("length past the end") << 4 << 99 << 4 << 8 << "\r\ncde\r\nf";
        QTest::addRow("negative length") << 4 << -1 << 4 << 0 << QString();
        // An end at 3 would fall between CR and LF, so the selection is cut back to 2, "ab".
        QTest::addRow("ending inside a line end") << 0 << 3 << 0 << 2 << "ab";
    }
    void seleccion()
    {
        QFETCH(qint32, inicio);
        QFETCH(qint32, longitud);
        QFETCH(qint32, selStart);
        QFETCH(qint32, selLength);
        QFETCH(QString, selText);
        BancoLumora banco;
        banco.empieza(mezcla, 0);
        banco.control->setSelStart(inicio);
        if (longitud != -2)
            banco.control->setSelLength(longitud);
        QCOMPARE(banco.control->SelStart(), selStart);
        QCOMPARE(banco.control->SelLength(), selLength);
        QCOMPARE(banco.control->SelText(), selText);
    }

    void textoSeleccionadoConSaltos()
    {
        BancoLumora banco;
        banco.empieza(QStringLiteral("ab"), 1);
        // A lone LF and a lone CR each become CR LF, so the seven characters "x\r\ny\r\nz" go in
        // at 1 and leave the caret at 1 + 7 = 8.
        banco.control->setSelText(QStringLiteral("x\ny\rz"));
        QCOMPARE(banco.control->Text(), QStringLiteral("ax\r\ny\r\nzb"));
        QCOMPARE(banco.control->SelStart(), 8);
        // The inserted text holds two line ends, which makes three lines.
        QCOMPARE(banco.control->TotalLineas(), 3);
    }

    void fuenteDeSeleccion()
    {
        BancoLumora banco;
        banco.empieza(QStringLiteral("abcd"), 1);
        banco.control->setTextoModificado(false);
        // At caret 1, with nothing selected, the selection font is the control's default: Courier
        // New at 10 points.
        QCOMPARE(banco.control->SelFontName(), QStringLiteral("Courier New"));
        QCOMPARE(banco.control->SelFontSize(), qint16(10));
        // The selection covers characters 1 and 2, "bc", which get Arial at 14 points.
        banco.control->setSelLength(2);
        banco.control->setSelFontName(QStringLiteral("Arial"));
        banco.control->setSelFontSize(14);
        QCOMPARE(banco.control->SelFontName(), QStringLiteral("Arial"));
        QCOMPARE(banco.control->SelFontSize(), qint16(14));
        banco.control->setSelStart(0);
        banco.control->setSelLength(1);
        // The first character was outside that selection and keeps its default font; font changes
        // do not count as edits.
        QCOMPARE(banco.control->SelFontName(), QStringLiteral("Courier New"));
        QVERIFY(!banco.control->TextoModificado());
    }

    // --- Stored properties --------------------------------------------------

    void bolsaVaciaDaLosDefectos()
    {
        Lumora c;
        c.cargaPropiedades(BolsaPropiedades());
        // An empty bag gives the stored defaults, which differ from the creation values here:
        // Colorear and the error messages on, and numbers coloured 0.
        QCOMPARE(c.Colorear(), true);
        QCOMPARE(c.MuestraMensajesDeError(), true);
        QCOMPARE(c.ColorNumeros(), 0);
        QCOMPARE(c.ColorPR(), 0x800000);
        QCOMPARE(c.Text(), QString());
        QVERIFY(c.Font() == FuenteLumora::porDefecto());
        BolsaPropiedades escrita;
        c.escribePropiedades(escrita);
        // Every value now equals its stored default, so only Font is written.
        QCOMPARE(claves(escrita), QStringList{"Font"});
    }

    void instanciaNuevaGuardaSusValores()
    {
        // A control never loaded keeps its creation values, which differ from
        // three stored defaults.
        Lumora c;
        BolsaPropiedades escrita;
        c.escribePropiedades(escrita);
        // A control that was never loaded writes the three values that differ from the stored
        // defaults, and Font.
        QCOMPARE(claves(escrita), (QStringList{"ColorNumeros", "Colorear", "Font", "MuestraMensajesDeError"}));
        QCOMPARE(escrita.valor("ColorNumeros").toInteger(), 0x808000);
        // toBool(true) would give true if the key were missing, so false proves that the value was
        // written.
        QCOMPARE(escrita.valor("Colorear").toBool(true), false);
    }

    void idaYVuelta_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<QJsonValue>("valor");
        // Each row loads one key and expects it written under claveEscrita with the value escrito.
        QTest::addColumn<QString>("claveEscrita");
        QTest::addColumn<QJsonValue>("escrito");
        const QList<std::pair<const char*, QJsonValue>> filas = {
            {"AutoCorreccion", true},         {"AutoNumero", false},          {"AutoTAB", false},
            {"Borde3D", false},               {"ColorCadena", 255},           {"ColorCaracter", 255},
            {"ColorComentarios", 255},        {"Colorear", false},            {"ColorEtiquetas", 0},
            {"ColorError", 0xFF00},           {"ColorFechas", 0x123456},      {"ColorNumeros", 0x808000},
            {"ColorOperadores", 0},           {"ColorPR", 0},                 {"EspaciosXTAB", 8},
            {"FontCharset", 2},             {"FontItalic", true},
            {"FontName", "Arial"},            {"FontSize", 12.5},             {"FontStrikethrough", true},
            {"FontUnderline", true},          {"FontWeight", 700},            {"HideSelection", false},
            {"LeftBorderVisible", false},     {"LenguajeSensible", true},     {"MarcarErrores", true},
            {"MargenIzquierdo", 300},         {"MuestraMensajesDeError", false}, {"NombreLenguaje", "asm"},
            {"ContenidoG", "S -> a"},         {"CodigoPrueba", "a"},
        };
        for (const auto& [clave, valor] : filas)
            QTest::addRow("%s", clave) << QString(clave) << valor << QString(clave) << valor;
        // Keys are read in any case, but written in their own spelling.
        QTest::addRow("key in any case") << "colorpr" << QJsonValue(255) << "ColorPR" << QJsonValue(255);
        // Sizes are written to four decimals: 10.123456 becomes 10.1235.
        QTest::addRow("size to four decimals") << "FontSize" << QJsonValue(10.123456) << "FontSize"
                                               << QJsonValue(10.1235);
        // A weight of 700 is written as FontBold true.
        QTest::addRow("weight 700 is bold") << "FontWeight" << QJsonValue(700) << "FontBold" << QJsonValue(true);
        QTest::addRow("negative margin kept") << "MargenIzquierdo" << QJsonValue(-30) << "MargenIzquierdo"
                                              << QJsonValue(-30);
    }
    void idaYVuelta()
    {
        QFETCH(QString, clave);
        QFETCH(QJsonValue, valor);
        QFETCH(QString, claveEscrita);
        QFETCH(QJsonValue, escrito);
        Lumora c;
        // The bag holds only the row's key, so every other property takes its stored default.
        c.cargaPropiedades(BolsaPropiedades(QJsonObject{{clave, valor}}));
        BolsaPropiedades bolsa;
        c.escribePropiedades(bolsa);
        QVERIFY2(bolsa.json().contains(claveEscrita), qPrintable(claves(bolsa).join(' ')));
        QCOMPARE(bolsa.json().value(claveEscrita), escrito);
        // Written and read again, the value stays.
        Lumora otra;
        // A second control loading the written bag must write exactly the same JSON again.
        otra.cargaPropiedades(bolsa);
        BolsaPropiedades otraVez;
        otra.escribePropiedades(otraVez);
        QCOMPARE(otraVez.json(), bolsa.json());
    }

    void nuncaEscritas()
    {
        Lumora c;
        // Text and pendienteGuardarG are read from the bag, but they are never written back.
        c.cargaPropiedades(BolsaPropiedades(QJsonObject{{"Text", "hola"}, {"pendienteGuardarG", true}}));
        QCOMPARE(c.Text(), QStringLiteral("hola"));
        QVERIFY(c.pendienteGuardarG());
        BolsaPropiedades escrita;
        c.escribePropiedades(escrita);
        QVERIFY(!escrita.contiene("Text"));
        QVERIFY(!escrita.contiene("pendienteGuardarG"));
        Lumora otra;
        otra.cargaPropiedades(escrita);
        // A control loaded from the written bag therefore gets an empty text and the flag off.
        QCOMPARE(otra.Text(), QString());
        QVERIFY(!otra.pendienteGuardarG());
    }

    void valoresIlegiblesSeSaltan()
    {
        Lumora c;
        // 40000 does not fit a qint16 (the most it holds is 32767), "ancho" is not a number and
        // "quizá" is not a boolean.
        c.cargaPropiedades(BolsaPropiedades(
            QJsonObject{{"EspaciosXTAB", 40000}, {"MargenIzquierdo", "ancho"}, {"Borde3D", "quizá"}}));
        // Each unreadable value is skipped, and the property keeps its creation value: 4, 150 and
        // true.
        QCOMPARE(c.EspaciosXTAB(), qint16(4));
        QCOMPARE(c.MargenIzquierdo(), qint16(150));
        QCOMPARE(c.Borde3D(), true);
    }

    void lecturaPasaPorLasPropiedades()
    {
        // Some keys are read through their property writes, which notify;
        // the text is set in the text box, which makes a change.
        Lumora c;
        QSignalSpy notificadas(&c, &ControlBase::propiedadCambiada);
        QSignalSpy cambios(&c, &Lumora::change);
        c.cargaPropiedades(BolsaPropiedades(QJsonObject{{"AutoCorreccion", true}, {"Text", "a\r\nb"}}));
        // Loading notifies AutoCorreccion and then LeftBorderVisible, which notifies on every
        // write, even of the same value.
        QCOMPARE(notificaciones(notificadas), (QStringList{"AutoCorreccion", "LeftBorderVisible"}));
        // Setting the text in the text box makes exactly one change signal, and "a\r\nb" counts as
        // two lines.
        QCOMPARE(cambios.count(), 1);
        QCOMPARE(c.TotalLineas(), 2);
    }

    // --- Layout and drawing ---------------------------------------------------

    void disposicionEnPixeles()
    {
        BancoLumora banco;
        Lumora& c = *banco.control;
        c.resize(200, 100);
        // At 200 by 100, the text box runs from x 33 to 197 and from y 2 to 97, leaving two pixels
        // of border on each side.
        QCOMPARE(banco.texto().geometry(), QRect(33, 2, 165, 96));
        QCOMPARE(c.debugBox().geometry(), QRect(2, 2, 20, 96));
        // The small box sits at x 23, right of the left box's 2 to 21, and ends at y 97, the same
        // bottom as the text box; the text box begins at 23 + 10 = 33.
        QCOMPARE(c.controlSpace().geometry(), QRect(23, 82, 10, 16));
        QVERIFY(c.controlSpace().isVisible());
        // The tab widget is kept off screen, at -20, -20.
        QCOMPARE(c.tabulador().geometry(), QRect(-20, -20, 17, 17));
        c.desplazaMargenTexto();
        c.desplazaMargenTexto();
        // The shifts and restores nest: after two shifts, one restore leaves the text box at 207,
        // and only the second brings it back to 33.
        QCOMPARE(banco.texto().x(), 207);
        c.restauraMargenTexto();
        QCOMPARE(banco.texto().x(), 207);
        c.restauraMargenTexto();
        QCOMPARE(banco.texto().x(), 33);
        c.setLeftBorderVisible(false);
        QVERIFY(!c.debugBox().isVisible());
        // With the left border hidden, the text box starts at 12 and widens to 186, ending at 197
        // as before, and the small box moves to x 2.
        QCOMPARE(banco.texto().geometry(), QRect(12, 2, 186, 96));
        QCOMPARE(c.controlSpace().geometry(), QRect(2, 82, 10, 16));
        c.setMargenIzquierdo(20);
        // A margin of 20 hides the small box.
        QVERIFY(!c.controlSpace().isVisible());
    }

    void dibujo_data()
    {
        QTest::addColumn<bool>("borde3D");
        QTest::addColumn<QList<QPoint>>("puntos");
        QTest::addColumn<QList<quint32>>("colores");
        // The expected colours are Windows values: the button shadow, light and face colours, with
        // 0 for black.
        const quint32 sombra = ColorWindows::sombraBoton;
        const quint32 luz = ColorWindows::luzBoton;
        const quint32 cara = ColorWindows::caraBoton;
        // Dark top and left, light bottom and right; a black frame inside
        // whose bottom and right lie under the button-face edges.
        QTest::addRow("sunken border")
            << true
            << QList<QPoint>{{0, 0}, {198, 0}, {199, 0}, {0, 98}, {0, 99}, {1, 1}, {197, 1}, {198, 1},
                             {1, 98}, {199, 50}, {199, 99}, {22, 50}, {10, 50}}
            << QList<quint32>{sombra, sombra, luz, sombra, luz, 0, 0, cara, cara, luz, luz, 0, cara};
        // Flat, the outer edge is black all round, and so is the column at x 21 between the left
        // box and the rest, while the inside of the left box shows the button face.
        QTest::addRow("flat") << false << QList<QPoint>{{0, 0}, {199, 0}, {199, 99}, {0, 50}, {21, 50}, {10, 50}}
                              << QList<quint32>{0, 0, 0, 0, 0, cara};
    }
    void dibujo()
    {
        QFETCH(bool, borde3D);
        QFETCH(QList<QPoint>, puntos);
        QFETCH(QList<quint32>, colores);
        BancoLumora banco;
        Lumora& c = *banco.control;
        c.resize(200, 100);
        c.setBorde3D(borde3D);
        // The whole control is drawn to an image, and each point is compared, within the tolerance
        // of parecido, with the expected colour made real by colorWindows.
        const QImage imagen = c.grab().toImage();
        for (int i = 0; i < puntos.size(); ++i) {
            const QPoint p = puntos.at(i);
            // On failure, the message gives the point and the colour names found and expected.
            QVERIFY2(parecido(imagen.pixelColor(p), c.colorWindows(colores.at(i))),
                     qPrintable(QStringLiteral("at %1,%2: %3 for %4")
                                    .arg(p.x())
                                    .arg(p.y())
                                    .arg(imagen.pixelColor(p).name(), c.colorWindows(colores.at(i)).name())));
        }
    }

    void seleccionOculta_data()
    {
        QTest::addColumn<bool>("ocultar");
        QTest::addRow("hidden without focus") << true;
        QTest::addRow("shown without focus") << false;
    }
    void seleccionOculta()
    {
        QFETCH(bool, ocultar);
        BancoLumora banco;
        // HideSelection is set before the text, and all eight characters are selected before the
        // focus moves to another widget.
        banco.control->setHideSelection(ocultar);
        banco.empieza(QStringLiteral("WWWWWWWW"), 0);
        banco.control->setSelLength(8);
        banco.otro->setFocus();
        // Without focus, a selection that shows is drawn in the palette's inactive highlight
        // colour.
        const QColor resalte = QPalette().color(QPalette::Inactive, QPalette::Highlight);
        const QImage imagen = banco.texto().viewport()->grab().toImage();
        bool hayResalte = false;
        // Only the top-left 60 by 20 pixels of the viewport are searched, where the selected "W"
        // characters lie.
        for (int y = 0; y < 20 && !hayResalte; ++y)
            for (int x = 0; x < 60 && !hayResalte; ++x)
                hayResalte = parecido(imagen.pixelColor(x, y), resalte);
        QCOMPARE(hayResalte, !ocultar);
    }

    void congelarNoDesplaza()
    {
        BancoLumora banco;
        QStringList lineas;
        for (int i = 0; i < 300; ++i)
            lineas << QStringLiteral("linea %1").arg(i);
        // Three hundred lines, far more than the text box shows, so moving to the end would
        // scroll.
        banco.empieza(lineas.join(QStringLiteral("\r\n")), 0);
        QScrollBar* barra = banco.texto().verticalScrollBar();
        QCOMPARE(barra->value(), 0);
        banco.texto().congelaDibujo();
        banco.control->setSelStart(banco.texto().longitud());
        banco.texto().descongelaDibujo();
        QCOMPARE(barra->value(), 0);
        QCOMPARE(banco.control->LineaActual(), 300);
        // Not frozen, the same move scrolls to the caret.
        banco.control->setSelStart(0);
        banco.control->setSelStart(banco.texto().longitud());
        QVERIFY(barra->value() > 0);
    }
};

// QTEST_MAIN supplies main, which creates the application that the widgets need and runs every
// slot.
QTEST_MAIN(TstLumora)
#include "tst_lumora.moc"
