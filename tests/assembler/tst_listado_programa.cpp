// The printed listing: its lines in order with their bold banners, the text
// cut at a "----" line, the data that are not "00" as the grid shows them;
// and the listing printed to a PDF file.
#include "assembler/DocumentoEnsamblador.h"
#include "assembler/ventanas/ImpresionListado.h"
#include "assembler/ListadoPrograma.h"
#include "assembler/RejillaDatos.h"

#include <QApplication>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Linea = ListadoPrograma::Linea;
// The rule line used in the banners, 39 dashes wide like the banner texts.
const QString R = QString(39, u'-');

// n gives a plain line and b a bold one; Linea is built from its text and bold flag in that order.
Linea n(const QString& t) { return {t, false}; }
Linea b(const QString& t) { return {t, true}; }

// The expected eight-line header. The positions are passed as the grid shows them: "1000"/"0500"
// in hex, "4096"/"1280" in decimal.
QList<Linea> cabecera(const QString& nombre, const QString& cp, const QString& datos)
{
    return {n("Nombre del programa : " + nombre), n("Posición Inicial del programa: " + cp),
            n("Posición Inicial de los datos: " + datos), n(""), b(R),
            b("        PROGRAMA EN ENSAMBLADOR        "), b(R), n("")};
}

// The expected data section. The non-"00" rows go between the bold banner and the closing rule,
// and the comment text comes last.
QList<Linea> datos(const QList<Linea>& filas, const QString& comentario)
{
    QList<Linea> l{n(""), b(R), b("      VALORES NO NULOS DE MEMORIA      "), b(R), n("")};
    l << filas << n("") << b(R) << n("") << n("Comentario:") << n(comentario);
    return l;
}

} // namespace

class TstListadoPrograma : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listado_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("celdas");
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QList<Linea>>("esperado");
        // Cells 1 and 3 are the non-"00" ones, so with data starting at 0500 they list as 0501: FF
        // and 0503: 0A. The cells holding "00" are left out.
        QTest::addRow("text and data")
            << "MVI A,5\r\nNOP" << QStringList{"00", "FF", "00", "0A"} << false
            << (cabecera("p.ass", "1000", "0500") + QList<Linea>{n("MVI A,5"), n("NOP")}
                + datos({n("0501: FF"), n("0503: 0A")}, "mi programa"));
        // Text from the "----" line on is dropped, so RET never appears.
        QTest::addRow("text cut at ----")
            << "NOP\r\n----\r\nRET" << QStringList{"00"} << false
            << (cabecera("p.ass", "1000", "0500") + QList<Linea>{n("NOP")} + datos({}, "mi programa"));
        // Empty text still gives one empty program line, and all-"00" data gives no data rows.
        QTest::addRow("empty text, all data 00")
            << "" << QStringList(3, "00") << false
            << (cabecera("p.ass", "1000", "0500") + QList<Linea>{n("")} + datos({}, "mi programa"));
        // In decimal, 1000h reads 4096, 0500h reads 1280, and FF reads 255.
        QTest::addRow("decimal view")
            << "NOP" << QStringList{"FF"} << true
            << (cabecera("p.ass", "4096", "1280") + QList<Linea>{n("NOP")} + datos({n("1280: 255")}, "mi programa"));
    }
    void listado()
    {
        QFETCH(QString, texto);
        QFETCH(QStringList, celdas);
        QFETCH(bool, decimal);
        DocumentoEnsamblador doc;
        doc.programaEnsamblador = "p.ass";
        doc.contenido.texto = texto;
        doc.contenido.comentario = "mi programa";
        doc.contenido.numDatos = QString::number(celdas.size());
        doc.contenido.datos = celdas;
        RejillaDatos r(doc);
        // The numbering is changed before cambiaGrid, which must return an empty message. The
        // listing then reads its numbers from the redrawn grid r.
        if (decimal) {
            doc.contenido.numeracion = Numeracion::Decimal;
            QCOMPARE(r.cambiaGrid(), QString());
        }
        QTEST(ListadoPrograma::lineas(doc, r), "esperado");
    }

    // 150 program lines overflow one page. imprime must return an empty message on success.
    void aPdf()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("listado.pdf");
        DocumentoEnsamblador doc;
        QStringList lineas;
        // Long enough for a second page.
        for (int i = 0; i < 150; ++i)
            lineas << QStringLiteral("NOP ; %1").arg(i);
        doc.contenido.texto = lineas.join("\r\n");
        RejillaDatos r(doc);
        QPdfWriter pdf(ruta);
        QCOMPARE(ImpresionListado::imprime(ListadoPrograma::lineas(doc, r), pdf), QString());
        QFile f(ruta);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray contenido = f.readAll();
        QVERIFY(contenido.startsWith("%PDF"));
        // At least two pages, and their page tree ("/Type /Pages").
        QVERIFY(contenido.count("/Type /Page") >= 3);
    }
};

// A full application object is used, unlike the GUI-less main, because this test paints into a
// PDF.
QTEST_MAIN(TstListadoPrograma)
#include "tst_listado_programa.moc"
