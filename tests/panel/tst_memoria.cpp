// The memory window, the fragment viewer and the printed trace: page
// selection, edits landing in the image and the grid, both resets, loading
// and saving images through the window, the viewer's addresses and
// refresh, and a trace longer than a page printed to PDF.
#include "tests/core/ImagenEnBlanco.h"
#include "platform/AnchoTitulo.h"
#include "core/EstadoMaquina.h"
#include "panel/ImpresionTraza.h"
#include "panel/Memoria.h"
#include "panel/logica/ModeloFraccionMemoria.h"
#include "core/ModeloGridTraza.h"
#include "panel/logica/ModeloPaginaMemoria.h"
#include "core/PantallaModelo.h"
#include "controls/Ratiobar/Porcentaje.h"
#include "controls/Rimlight/Rimlight.h"
#include "panel/SelectorFicheros.h"
#include "panel/memoTmp.h"
#include "controls/Ticklamp/option32.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

namespace {

/// Answers the image dialogs with a fixed path (or a cancel).
class SelectorImagenFijo : public SelectorFicheros
{
public:
    // The answer both image dialogs give; an empty optional stands for the user cancelling.
    std::optional<QString> respuesta;
    // Records the title of the last image dialog asked for, so a test can tell whether the load or
    // the save dialog ran.
    QString ultimoTitulo;
    // The plain file dialogs always answer as if cancelled; only the image dialogs follow
    // respuesta.
    std::optional<QString> abre(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> guarda(QWidget*, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> abreImagen(QWidget*, const QString& titulo, const QString&) override
    {
        ultimoTitulo = titulo;
        return respuesta;
    }
    std::optional<QString> guardaImagen(QWidget*, const QString& titulo, const QString&) override
    {
        ultimoTitulo = titulo;
        return respuesta;
    }
};

// The base supplies g, dialogos, maquina and dir. Members are built in declaration order, so
// pantalla and selector exist before memoria takes references to them.
struct Ventana : ImagenEnBlanco {
    PantallaModelo pantalla;
    SelectorImagenFijo selector;
    Memoria memoria{g, dialogos, maquina, selector};

    Ventana()
    {
        // The application path points at the test's temporary folder, so images named without a
        // folder land there.
        g.rutaAplicacion = dir.path();
        maquina.fijaPantalla(&pantalla);
        // Fills the grid once, so cells can be read before any page is clicked.
        memoria.actualizarGrid();
    }
    QString celda(int fila, int columna) const
    {
        // Reads a cell of the page shown: the page is an address's first hex digit, the row its
        // middle two and the column its last. For example, A123 is page A, row 0x12, column 3.
        return memoria.modelo()->index(fila, columna).data().toString();
    }
    /// A click on page item i: the item toggles itself, then reports.
    void pulsaPagina(int i)
    {
        // A real page item flips its own value before it reports the click, so the test does the
        // same; the window then decides which items stay lit.
        option32* o = memoria.opcion(i);
        o->setValor(!o->valor());
        Q_EMIT o->Click();
    }
    QList<int> encendidas() const
    {
        // Collects the lit items among the 16 page items, one for each first hex digit 0 to F.
        QList<int> lista;
        for (int i = 0; i < 16; ++i)
            if (memoria.opcion(i)->valor())
                lista << i;
        return lista;
    }
};

int paginasPdf(const QString& ruta)
{
    QFile f(ruta);
    // -1 tells an unreadable file apart from a count, and it fails both checks in trazaImpresa.
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString texto = QString::fromLatin1(f.readAll());
    // Counts page objects in the raw PDF bytes; the lookahead skips "/Pages" and any longer name,
    // so the page-tree nodes are not counted.
    return int(texto.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
}

} // namespace

class TstMemoria : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void apertura()
    {
        Ventana v;
        // With no image loaded, the title carries "Memoria" as the image name.
        QCOMPARE(v.memoria.windowTitle(), QStringLiteral("Estado Interno de la Memoria [Memoria]"));
        QCOMPARE(v.memoria.paginaMemoria(), QStringLiteral("0"));
        QCOMPARE(v.encendidas(), QList<int>{0});
        QCOMPARE(v.memoria.opcion(10)->caption(), QStringLiteral(" A"));
        QCOMPARE(v.memoria.findChild<QLabel*>("MEM")->text(), QStringLiteral("MEM"));
        QCOMPARE(v.memoria.findChild<Rimlight*>("command5")->caption(), QStringLiteral("RESET ALL"));
        // Column headers end in "h" while row headers are bare hex, so the last column is "Fh" and
        // the last of the 256 rows is "FF".
        QCOMPARE(v.memoria.grid()->model()->headerData(15, Qt::Horizontal).toString(), QStringLiteral("Fh"));
        QCOMPARE(v.memoria.grid()->model()->headerData(255, Qt::Vertical).toString(), QStringLiteral("FF"));
        QVERIFY(v.memoria.ratiobar()->isHidden());
    }

    void seleccionDePagina()
    {
        Ventana v;
        // Address A123 is on page A, so its byte appears at row 0x12, column 3 once that page is
        // chosen.
        v.maquina.escribeMemoria("A123", "5A");
        v.pulsaPagina(10);
        QCOMPARE(v.memoria.paginaMemoria(), QStringLiteral("A"));
        QCOMPARE(v.encendidas(), QList<int>{10});
        QCOMPARE(v.celda(0x12, 3), QStringLiteral("5A"));
        v.pulsaPagina(10); // the page already shown stays lit
        QCOMPARE(v.encendidas(), QList<int>{10});
        QCOMPARE(v.memoria.paginaMemoria(), QStringLiteral("A"));
    }

    void edicionPorDireccion_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<QString>("valor");
        // An address is hex that is padded to four digits; only the first four of "12345" are
        // kept, and an empty field means 0000. The value is padded to two upper-case digits, so
        // "5" becomes "05" and "c" becomes "0C".
        QTest::addRow("1ff") << "1ff" << "5" << "01FF" << "05";
        QTest::addRow("ffe2") << "ffe2" << "41" << "FFE2" << "41";
        QTest::addRow("cinco cifras") << "12345" << "AB" << "1234" << "AB";
        QTest::addRow("vacio") << "" << "c" << "0000" << "0C";
    }
    void edicionPorDireccion()
    {
        QFETCH(QString, text1);
        QFETCH(QString, respuesta);
        QFETCH(QString, direccion);
        QFETCH(QString, valor);
        Ventana v;
        v.memoria.text1()->setText(text1);
        // Queues the answer that the next input dialog will return.
        v.dialogos.respondeEntrada(respuesta);
        v.memoria.editaPorDireccion();
        QCOMPARE(v.maquina.leeMemoria(direccion), valor);
        // The first record is the input prompt itself, which names the address in upper case with
        // a trailing "h".
        const auto& r = v.dialogos.registros.first();
        QCOMPARE(r.texto, QStringLiteral("Introduzca un nuevo valor en hexadecimal para\r\nla posición de memoria ")
                              + direccion + u'h');
        QCOMPARE(r.titulo, QStringLiteral("Modificar registro de memoria ") + direccion + u'h');
        // Memory starts blank, so the prompt offers the current byte, "00".
        QCOMPARE(r.porDefecto, QStringLiteral("00"));
        // The grid shows it when it is on the page shown.
        const QModelIndex i = v.memoria.modelo()->indiceDe(quint16(direccion.toUInt(nullptr, 16)));
        if (i.isValid())
            QCOMPARE(i.data().toString(), valor);
    }

    void edicionEnPantalla()
    {
        Ventana v;
        v.memoria.text1()->setText("ffe2");
        v.dialogos.respondeEntrada(QStringLiteral("41"));
        v.memoria.editaPorDireccion();
        // 0x41 is the ASCII code for "A", and address FFE2 shows on the screen model at cell (1,
        // 1).
        QCOMPARE(v.pantalla.celda(1, 1), QStringLiteral("A"));
    }

    void edicionRechazada_data()
    {
        QTest::addColumn<QString>("text1");
        QTest::addColumn<std::optional<QString>>("respuesta");
        QTest::addColumn<QString>("mensaje"); // empty: none
        // A bad address needs no queued answer. For a cancelled answer or an empty one, no message
        // may appear at all.
        QTest::addRow("direccion G") << "G" << std::optional<QString>() << "El formato de la dirección G es no válido.";
        QTest::addRow("direccion 12X4") << "12X4" << std::optional<QString>() << "El formato de la dirección 12X4 es no válido.";
        QTest::addRow("valor largo") << "10" << std::optional<QString>("1ff") << "\"1ff\" no es un valor válido: escriba un byte en hexadecimal (una o dos cifras)";
        QTest::addRow("valor no hex") << "10" << std::optional<QString>("zz") << "\"zz\" no es un valor válido: escriba un byte en hexadecimal (una o dos cifras)";
        QTest::addRow("cancel") << "10" << std::optional<QString>() << "";
        QTest::addRow("vacio") << "10" << std::optional<QString>(QString()) << "";
    }
    void edicionRechazada()
    {
        QFETCH(QString, text1);
        QFETCH(std::optional<QString>, respuesta);
        QFETCH(QString, mensaje);
        Ventana v;
        v.memoria.text1()->setText(text1);
        v.dialogos.respondeEntrada(respuesta);
        v.maquina.memoriaModificada = false;
        v.memoria.editaPorDireccion();
        // The cancel and empty rows expect no text, even though their input prompt was shown.
        QCOMPARE(v.dialogos.textos(), mensaje.isEmpty() ? QStringList() : QStringList{mensaje});
        if (!mensaje.isEmpty())
            QCOMPARE(v.dialogos.registros.last().titulo, QStringLiteral("Vescora"));
        QVERIFY(!v.maquina.memoriaModificada);
        // Address 0010, the one every valid-address row names, keeps its blank value.
        QCOMPARE(v.maquina.leeMemoria("0010"), QStringLiteral("00"));
    }

    void edicionDeCelda()
    {
        Ventana v;
        v.maquina.escribeMemoria("34FA", "11");
        v.pulsaPagina(3);
        // On page 3, row 0x4F, column 0xA is address 34FA.
        const QModelIndex i = v.memoria.modelo()->index(0x4F, 0xA);
        v.dialogos.respondeEntrada(QStringLiteral("7"));
        v.memoria.editaCelda(i);
        QCOMPARE(v.maquina.leeMemoria("34FA"), QStringLiteral("07"));
        QCOMPARE(i.data().toString(), QStringLiteral("07"));
        const auto& r = v.dialogos.registros.first();
        QCOMPARE(r.titulo, QStringLiteral("Modificar registro de memoria 34FAh"));
        // The prompt offers the cell's current byte, 11, rather than "00".
        QCOMPARE(r.porDefecto, QStringLiteral("11"));
        // A click on the cell opens the same dialog.
        v.memoria.show();
        QTableView* grid = v.memoria.grid();
        // On page 3, row 2, column 1 is address 3021.
        const QModelIndex j = v.memoria.modelo()->index(2, 1);
        v.dialogos.respondeEntrada(QStringLiteral("2e"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(j).center());
        QCOMPARE(v.maquina.leeMemoria("3021"), QStringLiteral("2E"));
        // So does Enter on the current cell.
        grid->setCurrentIndex(v.memoria.modelo()->index(0, 0));
        v.dialogos.respondeEntrada(QStringLiteral("ff"));
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(v.maquina.leeMemoria("3000"), QStringLiteral("FF"));
    }

    // Both Enter keys, the main keyboard's and the keypad's, edit the
    // current cell.
    void enterEditaLaCelda_data()
    {
        QTest::addColumn<int>("tecla");
        QTest::addColumn<int>("modificadores");
        QTest::addRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        // Qt reports the keypad's Enter with KeypadModifier, so the row sends the key with that
        // modifier.
        QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void enterEditaLaCelda()
    {
        QFETCH(int, tecla);
        QFETCH(int, modificadores);
        Ventana v;
        v.memoria.show();
        QTableView* grid = v.memoria.grid();
        // On page 0, the default page, row 0x12, column 3 is address 0123.
        grid->setCurrentIndex(v.memoria.modelo()->index(0x12, 0x3));
        v.dialogos.respondeEntrada(QStringLiteral("5a"));
        QTest::keyClick(grid, Qt::Key(tecla), Qt::KeyboardModifiers(modificadores));
        // Exactly one dialog shows that one key press opens the editor only once.
        QCOMPARE(v.dialogos.registros.size(), 1);
        QCOMPARE(v.dialogos.registros[0].titulo, QStringLiteral("Modificar registro de memoria 0123h"));
        QCOMPARE(v.maquina.leeMemoria("0123"), QStringLiteral("5A"));
    }

    void resetLocal()
    {
        Ventana v;
        // 2FFF and 4000 sit just outside page 3, on each side; 3000 and 3FFF are its first and
        // last bytes.
        for (const char* d : {"2FFF", "3000", "3FFF", "4000"})
            v.maquina.escribeMemoria(d, "EE");
        v.pulsaPagina(3);
        v.memoria.resetLocal();
        QCOMPARE(v.maquina.leeMemoria("3000"), QStringLiteral("00"));
        QCOMPARE(v.maquina.leeMemoria("3FFF"), QStringLiteral("00"));
        QCOMPARE(v.maquina.leeMemoria("2FFF"), QStringLiteral("EE"));
        QCOMPARE(v.maquina.leeMemoria("4000"), QStringLiteral("EE"));
        // Row 0xFF, column 15 of page 3 is 3FFF, the page's last byte.
        QCOMPARE(v.celda(0xFF, 15), QStringLiteral("00"));
        QVERIFY(v.maquina.memoriaModificada);
        // The ratio bar stays hidden through a page reset.
        QVERIFY(v.memoria.ratiobar()->isHidden());
    }

    void resetGlobal()
    {
        Ventana v;
        v.maquina.escribeMemoria("FFE2", "41");
        v.maquina.redibujaPantalla();
        for (const char* d : {"0000", "7ABC", "5000"})
            v.maquina.escribeMemoria(d, "EE");
        v.pulsaPagina(5);
        v.memoria.resetGlobal();
        for (const char* d : {"0000", "7ABC", "5000", "FFE2"})
            QCOMPARE(v.maquina.leeMemoria(d), QStringLiteral("00"));
        // The global reset keeps the page that was chosen.
        QCOMPARE(v.memoria.paginaMemoria(), QStringLiteral("5"));
        QCOMPARE(v.celda(0, 0), QStringLiteral("00"));
        QCOMPARE(v.pantalla.celda(1, 1), QStringLiteral("A")); // the screen keeps its characters
    }

    void cargaYSalva()
    {
        Ventana v;
        // Builds a blank image in the test folder and sets byte 5 to 0x99, so the load can be seen
        // in the grid.
        BancoMemoria::creaEnBlanco(v.dir.filePath("prog.mdb"));
        BancoMemoria(v.dir.filePath("prog.mdb")).escribe(0x0005, 0x99);
        // The answer names another folder and a name in upper case, yet the test expects the image
        // from the test folder to be loaded and the title to show "prog".
        v.selector.respuesta = QStringLiteral("/otra/carpeta/Prog.MDB");
        v.memoria.cargaImagen();
        QCOMPARE(v.selector.ultimoTitulo, QStringLiteral("Cargar imagen de la memoria"));
        QCOMPARE(v.memoria.windowTitle(), QStringLiteral("Estado Interno de la Memoria [prog]"));
        // Row 0, column 5 of page 0 is address 0005.
        QCOMPARE(v.celda(0, 5), QStringLiteral("99"));

        v.selector.respuesta = QStringLiteral("copia.mdb");
        v.memoria.salvaImagen();
        QCOMPARE(v.selector.ultimoTitulo, QStringLiteral("Salvar imagen de la memoria"));
        // A successful save shows no message.
        QVERIFY(v.dialogos.textos().isEmpty());
        // Saving under another name leaves the title on the loaded image's name.
        QCOMPARE(v.memoria.windowTitle(), QStringLiteral("Estado Interno de la Memoria [prog]"));
        // The copy's relative name lands in the test folder, and byte 5 carries the loaded value.
        QCOMPARE(BancoMemoria(v.dir.filePath("copia.mdb")).lee(5), quint8(0x99));
    }

    void cargaFallida()
    {
        Ventana v;
        v.maquina.escribeMemoria("0001", "12");
        QFile f(v.dir.filePath("malo.mdb"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Text that is not an image, so the load must fail.
        f.write("no es una imagen");
        f.close();
        v.selector.respuesta = QStringLiteral("malo.mdb");
        v.memoria.cargaImagen();
        QCOMPARE(v.dialogos.textos().size(), 1);
        QCOMPARE(v.dialogos.registros.last().titulo, QStringLiteral("Vescora"));
        // After the failed load, the title and the grid keep the previous memory: 0001 still reads
        // 12.
        QCOMPARE(v.memoria.windowTitle(), QStringLiteral("Estado Interno de la Memoria [Memoria]"));
        QCOMPARE(v.celda(0, 1), QStringLiteral("12"));
        v.selector.respuesta.reset(); // cancel: nothing at all
        v.memoria.cargaImagen();
        v.memoria.salvaImagen();
        // Still only the one message from the failed load, so neither cancelled dialog added one.
        QCOMPARE(v.dialogos.textos().size(), 1);
    }

    void visorFraccion()
    {
        ImagenEnBlanco im;
        im.maquina.escribeMemoria("0001", "6B");
        memoTmp visor(im.dialogos, im.maquina, false);
        im.dialogos.respondeEntrada(QStringLiteral("G"));
        // Five digits are refused here, unlike the edit path, which truncates them; the third
        // answer, fff0, is accepted.
        im.dialogos.respondeEntrada(QStringLiteral("10000"));
        im.dialogos.respondeEntrada(QStringLiteral("fff0"));
        QVERIFY(visor.carga());
        QCOMPARE(im.dialogos.textos(), (QStringList{"G es un formato inválido de posicion de memoria",
                                                    "10000 es un formato inválido de posicion de memoria"}));
        QCOMPARE(im.dialogos.registros.last().porDefecto, QStringLiteral("0000"));
        // Record 1 is the first error box, between the first and second prompts.
        QCOMPARE(im.dialogos.registros[1].titulo, QStringLiteral("Atención"));
        // The range starting at FFF0h wraps past FFFFh and ends at 0007h.
        QCOMPARE(visor.windowTitle(), QStringLiteral("Posiciones de memoria [FFF0h - 0007h]"));
        QAbstractItemModel* m = visor.memo()->model();
        // Row 4's header is 0000h, and its column 1 holds address 0001.
        QCOMPARE(m->headerData(4, Qt::Vertical).toString(), QStringLiteral("0000h"));
        QCOMPARE(m->index(4, 1).data().toString(), QStringLiteral("6B"));

        im.maquina.memoriaModificada = false;
        im.maquina.escribeMemoria("0002", "77");
        // The viewer keeps its copy until a tick; a write alone does not reach it.
        QCOMPARE(m->index(4, 2).data().toString(), QStringLiteral("00")); // until the tick
        visor.tick();
        QCOMPARE(m->index(4, 2).data().toString(), QStringLiteral("77"));
        QVERIFY(!im.maquina.memoriaModificada);
    }

    // The caption "Posiciones de memoria [SSSSh - EEEEh]" is wider than the
    // grid: the fixed window leaves the title bar room for all of it and
    // keeps the whole grid inside.
    void visorConTituloEntero()
    {
        ImagenEnBlanco im;
        memoTmp visor(im.dialogos, im.maquina, false);
        im.dialogos.respondeEntrada(QStringLiteral("FFE8"));
        QVERIFY(visor.carga());
        QCOMPARE(visor.windowTitle(), QStringLiteral("Posiciones de memoria [FFE8h - FFFFh]"));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(visor.minimumSize(), visor.maximumSize());
        QVERIFY(visor.width() >= AnchoTitulo::de(visor.font(), visor.windowTitle()));
        QVERIFY(visor.rect().contains(visor.memo()->geometry()));
    }

    void visorCancelado()
    {
        ImagenEnBlanco im;
        memoTmp visor(im.dialogos, im.maquina, false);
        im.dialogos.respondeEntrada(std::optional<QString>(QString()));
        // An empty answer makes carga fail and leaves the window hidden.
        QVERIFY(!visor.carga());
        QVERIFY(!visor.isVisible());
    }

    // The real timer refreshes on its own.
    void visorTemporizado()
    {
        ImagenEnBlanco im;
        memoTmp visor(im.dialogos, im.maquina, true);
        // "0" is taken as address 0000, the cell that row 0, column 0 shows.
        im.dialogos.respondeEntrada(QStringLiteral("0"));
        QVERIFY(visor.carga());
        im.maquina.escribeMemoria("0000", "5D");
        // QTRY_COMPARE polls the event loop until the timer's refresh shows the new byte.
        QTRY_COMPARE(visor.memo()->model()->index(0, 0).data().toString(), QStringLiteral("5D"));
    }

    void trazaImpresa_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<bool>("variasPaginas");
        // With no rows only the header prints, which fits one page.
        QTest::addRow("solo cabecera") << 0 << false;
        QTest::addRow("mas de una pagina") << 400 << true;
    }
    void trazaImpresa()
    {
        QFETCH(int, filas);
        QFETCH(bool, variasPaginas);
        ImagenEnBlanco im;
        EstadoMaquina estado;
        ModeloGridTraza grid(estado);
        // Sets the default register columns before any row is added.
        grid.restauraGrid(ModeloGridTraza::registrosPorDefecto());
        for (int i = 0; i < filas; ++i)
            grid.anotaFilaTraza(QStringLiteral("NOP"));
        QPrinter impresora(QPrinter::HighResolution);
        impresora.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = im.dir.filePath("traza.pdf");
        impresora.setOutputFileName(pdf);
        // 255 is the row height in twips that the multi-page check relies on.
        QVERIFY(ImpresionTraza::imprime(grid, QApplication::font(), 255, impresora));
        const int paginas = paginasPdf(pdf);
        if (variasPaginas) {
            // 400 rows of 255 twips are 70 inches: more than five pages.
            QVERIFY2(paginas > 5, qPrintable(QString::number(paginas)));
        } else {
            QCOMPARE(paginas, 1);
        }
    }
};

QTEST_MAIN(TstMemoria)
#include "tst_memoria.moc"
