// Memory images and the memory models: loading (with bad files), saving
// (onto itself too), names without regard to case, clearing a page and the
// whole memory, the page table and the 24-byte fragment.
#include "tests/core/ImagenEnBlanco.h"
#include "tests/core/SegundaCopia.h"
#include "tests/core/SesionMatada.h"
#include "panel/logica/CargaPrograma.h"
#include "panel/logica/TablaProgramas.h"
#include "platform/Hex.h"
#include "panel/logica/ImagenesMemoria.h"
#include "panel/logica/ModeloFraccionMemoria.h"
#include "panel/logica/ModeloPaginaMemoria.h"
#include "panel/logica/PaginacionTraza.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <sqlite3.h>

namespace {

/// The working image "memoria.mdb" in the application folder.
struct Aplicacion : ImagenEnBlanco {
    // The stored name is spelled "Memoria.mdb" while the tests open the file on disk as
    // "memoria.mdb", so each test also depends on names matching without regard to case; failed
    // loads must leave this exact spelling in place.
    Aplicacion()
    {
        g.rutaAplicacion = dir.path();
        g.imagenMemoria = QStringLiteral("Memoria.mdb");
    }
    // Every on-disk check goes through this path, so files created by a test land in the same
    // temporary folder as the working image.
    QString ruta(const QString& nombre) const { return dir.filePath(nombre); }
    /// Another image in the folder with one byte set.
    void otraImagen(const QString& nombre, quint16 direccion, quint8 valor)
    {
        // The byte is written through a temporary bank that is destroyed at the end of the
        // statement, before the test goes on to load the file.
        BancoMemoria::creaEnBlanco(ruta(nombre));
        BancoMemoria(ruta(nombre)).escribe(direccion, valor);
    }
};

} // namespace

// Each slot builds its own Aplicacion, so no test sees files or memory left by another.
class TstImagenesMemoria : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The caption keeps the name only up to its first dot: "prog.v2.mdb" gives "prog", not
    // "prog.v2". A name with no dot is shown whole.
    void caption()
    {
        QCOMPARE(ImagenesMemoria::caption("Memoria.mdb"), QStringLiteral("Estado Interno de la Memoria [Memoria]"));
        QCOMPARE(ImagenesMemoria::caption("prog.v2.mdb"), QStringLiteral("Estado Interno de la Memoria [prog]"));
        QCOMPARE(ImagenesMemoria::caption("sinpunto"), QStringLiteral("Estado Interno de la Memoria [sinpunto]"));
    }

    // The chosen name counts without its folder and without regard to case.
    void cargaDeLaCarpetaDeAplicacion_data()
    {
        // Both rows must resolve to the file "prog.mdb" in the application folder: the folder is
        // dropped and the case is ignored.
        QTest::addColumn<QString>("elegido");
        QTest::addRow("otra carpeta") << "/otra/carpeta/prog.mdb";
        QTest::addRow("mayusculas") << "PROG.MDB";
    }
    void cargaDeLaCarpetaDeAplicacion()
    {
        QFETCH(QString, elegido);
        Aplicacion a;
        a.otraImagen("prog.mdb", 0x1234, 0x56);
        // The flag is cleared first so that finding it raised afterwards proves the load itself
        // set it.
        a.maquina.memoriaModificada = false;
        const ResultadoImagen r = ImagenesMemoria::carga(a.g, a.maquina, elegido);
        QVERIFY2(r.bien, qPrintable(r.mensaje));
        // The stored name takes the spelling of the file found, "prog.mdb", not the spelling typed
        // by the user.
        QCOMPARE(a.g.imagenMemoria, QStringLiteral("prog.mdb"));
        QCOMPARE(a.maquina.baseDatosMemoria.lee(0x1234), quint8(0x56));
        QVERIFY(a.maquina.memoriaModificada);
        // Later writes go to the loaded file itself.
        a.maquina.escribeMemoria("0001", "77");
        // The image is closed before a second bank opens the same file, so the read sees what
        // reached the disk; "0001" and "77" end up as address 1 and byte 0x77.
        a.maquina.baseDatosMemoria.cierra();
        QCOMPARE(BancoMemoria(a.ruta("prog.mdb")).lee(1), quint8(0x77));
    }

    // A bad choice leaves the previous image working, open and unchanged.
    void cargaFallida_data()
    {
        QTest::addColumn<QString>("elegido");
        // An empty byte array means no file is written, so "nada.mdb" and the empty name both fail
        // because nothing exists to load.
        QTest::addColumn<QByteArray>("contenido"); // written as the file; empty: no file
        QTest::addRow("no existe") << "nada.mdb" << QByteArray();
        QTest::addRow("no es una base") << "texto.mdb" << QByteArray("esto no es una imagen");
        QTest::addRow("vacio") << "" << QByteArray();
    }
    void cargaFallida()
    {
        QFETCH(QString, elegido);
        QFETCH(QByteArray, contenido);
        Aplicacion a;
        if (!contenido.isEmpty()) {
            QFile f(a.ruta(elegido));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenido);
        }
        // Address 0x10 gets 0xAB in the old image before the load, so reading it back afterwards
        // shows the old data survived the failure.
        a.maquina.escribeMemoria("0010", "AB");
        a.maquina.memoriaModificada = false;
        // Comparing pointers shows that the machine keeps the same open file object, not merely a
        // reopened copy of it.
        const BancoMemoria* antes = a.maquina.baseDatosMemoria.archivo();
        const ResultadoImagen r = ImagenesMemoria::carga(a.g, a.maquina, elegido);
        QVERIFY(!r.bien);
        QVERIFY(!r.mensaje.isEmpty());
        QCOMPARE(a.maquina.baseDatosMemoria.archivo(), antes);
        QCOMPARE(a.g.imagenMemoria, QStringLiteral("Memoria.mdb"));
        // A failed load must not mark memory as changed, since nothing visible changed.
        QVERIFY(!a.maquina.memoriaModificada);
        a.maquina.escribeMemoria("0011", "CD"); // still open for writing
        QCOMPARE(a.maquina.leeMemoria("0010"), QStringLiteral("AB"));
    }

    // An image that lacks a page table is refused before anything switches.
    void cargaSinTabla()
    {
        Aplicacion a;
        // A valid image is built first and then its TABLA7 is dropped through raw SQLite, so only
        // that one table is missing.
        a.otraImagen("rota.mdb", 0, 1);
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(a.ruta("rota.mdb")).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, "DROP TABLE \"TABLA7\"", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const BancoMemoria* antes = a.maquina.baseDatosMemoria.archivo();
        const ResultadoImagen r = ImagenesMemoria::carga(a.g, a.maquina, "rota.mdb");
        QVERIFY(!r.bien);
        // The message must name the missing table, so the user can tell which part of the file is
        // damaged.
        QVERIFY2(r.mensaje.contains("TABLA7"), qPrintable(r.mensaje));
        QCOMPARE(a.maquina.baseDatosMemoria.archivo(), antes);
    }

    void cargaLaPropiaImagen()
    {
        Aplicacion a;
        a.maquina.escribeMemoria("0020", "11");
        // Choosing the working image in upper case reloads the same file, and the byte written at
        // 0x20 is still there afterwards.
        const ResultadoImagen r = ImagenesMemoria::carga(a.g, a.maquina, "MEMORIA.MDB");
        QVERIFY2(r.bien, qPrintable(r.mensaje));
        QCOMPARE(a.maquina.leeMemoria("0020"), QStringLiteral("11"));
    }

    // What the user can do with the working image's file while it is open,
    // under another name or its own: choosing a hard link of it with "Cargar
    // imagen", or picking it as a program with "Cargar software". The image
    // stays held: a second copy started afterwards is refused, and every
    // store of this one is kept.
    void laImagenSigueRetenida_data()
    {
        QTest::addColumn<bool>("comoPrograma");
        QTest::addRow("Cargar imagen of a hard link") << false;
        QTest::addRow("Cargar software of memoria.mdb") << true;
    }
    // In the software branch, loading "memoria.mdb" as a program must be refused. In the image
    // branch, the load succeeds and still works on the original file.
    void laImagenSigueRetenida()
    {
        QFETCH(bool, comoPrograma);
        Aplicacion a;
        const QString imagen = a.ruta(QStringLiteral("memoria.mdb"));
        // link returns 0 when the hard link is made; both names then refer to one file, so loading
        // "enlace.mdb" reaches the working image's own data.
        QCOMPARE(::link(QFile::encodeName(imagen).constData(), QFile::encodeName(a.ruta("enlace.mdb")).constData()),
                 0);
        if (comoPrograma) {
            TablaProgramas tabla(a.maquina.estado);
            const CargaPrograma::Resultado r = CargaPrograma::carga(a.maquina, tabla, imagen, "memoria.mdb");
            QVERIFY(!r.cargado());
        } else {
            const ResultadoImagen r = ImagenesMemoria::carga(a.g, a.maquina, "enlace.mdb");
            QVERIFY2(r.bien, qPrintable(r.mensaje));
            // esSuArchivo answers true for the original path although the load went through the
            // link, so it recognises the file itself, not only its name.
            QVERIFY(a.maquina.baseDatosMemoria.esSuArchivo(imagen));
        }
        // The lambdas capture this reference, so the helper writes through and closes whatever
        // image the machine holds open at that moment.
        ImagenMemoria& abierta = a.maquina.baseDatosMemoria;
        const QString fallo = segundaRechazadaYNadaPerdido(
            imagen, [&](quint16 direccion, quint8 valor) { abierta.escribe(direccion, valor); },
            [&] { abierta.cierra(); });
        QVERIFY2(fallo.isEmpty(), qPrintable(fallo));
    }

    // The folder "/lejos" is ignored and the copy lands in the application folder. No file with
    // the ".nuevo" suffix may be left beside it.
    void salvaUnaCopia()
    {
        Aplicacion a;
        a.maquina.escribeMemoria("FFF0", "42");
        const ResultadoImagen r = ImagenesMemoria::salva(a.g, a.maquina, "/lejos/copia.mdb");
        QVERIFY2(r.bien, qPrintable(r.mensaje));
        QVERIFY(QFile::exists(a.ruta("copia.mdb")));
        QVERIFY(!QFile::exists(a.ruta("copia.mdb.nuevo")));
        // The working image stays the old file: the next edit is not in the copy.
        a.maquina.escribeMemoria("FFF0", "43");
        QCOMPARE(a.g.imagenMemoria, QStringLiteral("Memoria.mdb"));
        // The copy still holds 0x42, so the later edit to 0x43 went only to the working image.
        QCOMPARE(BancoMemoria(a.ruta("copia.mdb")).lee(0xFFF0), quint8(0x42));
    }

    // A file of the same name in another case is replaced, not doubled.
    void salvaSobreOtraGrafia()
    {
        Aplicacion a;
        // "Copia.MDB" already holds 9 at address 0. Saving as "copia.mdb" must overwrite that byte
        // with 0x05 and must not create a second file in lower case.
        a.otraImagen("Copia.MDB", 0, 9);
        a.maquina.escribeMemoria("0000", "05");
        QVERIFY(ImagenesMemoria::salva(a.g, a.maquina, "copia.mdb").bien);
        QVERIFY(!QFile::exists(a.ruta("copia.mdb")));
        QCOMPARE(BancoMemoria(a.ruta("Copia.MDB")).lee(0), quint8(0x05));
    }

    void salvaSobreSiMisma_data()
    {
        QTest::addColumn<QString>("elegido");
        QTest::addRow("mismo nombre") << "memoria.mdb";
        QTest::addRow("otra grafia") << "MEMORIA.mdb";
    }
    // Saving onto the working image under either spelling must keep it open: both 0x99 at 0x1000,
    // written before the save, and 0x98 at 0x1001, written after it, reach the file.
    void salvaSobreSiMisma()
    {
        QFETCH(QString, elegido);
        Aplicacion a;
        a.maquina.escribeMemoria("1000", "99");
        QVERIFY(ImagenesMemoria::salva(a.g, a.maquina, elegido).bien);
        a.maquina.escribeMemoria("1001", "98"); // still working
        a.maquina.baseDatosMemoria.cierra();
        BancoMemoria b(a.ruta("memoria.mdb"));
        QCOMPARE(b.lee(0x1000), quint8(0x99));
        QCOMPARE(b.lee(0x1001), quint8(0x98));
    }

    // An image saved under a name, loaded, written, and killed there; in
    // the next session the working image is saved under that name again:
    // loading it gives exactly what was saved.
    void salvaSobreUnaImagenDeSesionMatada()
    {
        Aplicacion a;
        a.maquina.escribeMemoria("4000", "40");
        // Step one puts 0x40 at 0x4000 into prueba.mdb. escribeYMuere then writes 0x41 at 0x4001
        // in that file from a session that is killed.
        QVERIFY(ImagenesMemoria::salva(a.g, a.maquina, "prueba.mdb").bien);
        QVERIFY(escribeYMuere(a.ruta("prueba.mdb"), 0x4001, 0x41));

        a.maquina.escribeMemoria("4002", "42");
        // One entry for each of the 65536 sixteen-bit addresses. The snapshot takes whatever the
        // working image holds at 0x4001, so a leftover 0x41 from the killed session would count as
        // a difference.
        std::array<quint8, 65536> salvada;
        for (int d = 0; d < 65536; ++d)
            salvada[d] = a.maquina.baseDatosMemoria.lee(quint16(d));
        QVERIFY(ImagenesMemoria::salva(a.g, a.maquina, "prueba.mdb").bien);
        const ResultadoImagen r = ImagenesMemoria::carga(a.g, a.maquina, "prueba.mdb");
        QVERIFY2(r.bien, qPrintable(r.mensaje));
        int distintas = 0;
        for (int d = 0; d < 65536; ++d)
            distintas += a.maquina.baseDatosMemoria.lee(quint16(d)) != salvada[d];
        QCOMPARE(distintas, 0);
    }

    void salvaFallida()
    {
        Aplicacion a;
        // A folder where the copy should go.
        QVERIFY(QDir(a.dir.path()).mkdir("carpeta.mdb"));
        // A folder named "carpeta.mdb" stands where the copy must go, so the save has to fail and
        // report a message.
        const ResultadoImagen r = ImagenesMemoria::salva(a.g, a.maquina, "carpeta.mdb");
        QVERIFY(!r.bien);
        QVERIFY(!r.mensaje.isEmpty());
        // This write only works if the failed save left the working image open.
        a.maquina.escribeMemoria("0000", "01"); // the working image is still open
    }

    void borraPagina()
    {
        // Page 3 spans 0x3000 to 0x3FFF, 4096 bytes. The addresses 0x2FFF and 0x4000 lie just
        // outside it and must keep 0xEE.
        Aplicacion a;
        for (const char* d : {"2FFF", "3000", "3ABC", "3FFF", "4000"})
            a.maquina.escribeMemoria(d, "EE");
        // Cleared here so that finding it raised afterwards shows that clearing a page marks
        // memory as changed.
        a.maquina.memoriaModificada = false;
        QVERIFY(ImagenesMemoria::borraPagina(a.maquina, 3).bien);
        QVERIFY(a.maquina.memoriaModificada);
        for (const char* d : {"3000", "3ABC", "3FFF"})
            QCOMPARE(a.maquina.leeMemoria(d), QStringLiteral("00"));
        QCOMPARE(a.maquina.leeMemoria("2FFF"), QStringLiteral("EE"));
        QCOMPARE(a.maquina.leeMemoria("4000"), QStringLiteral("EE"));
    }

    void borraTodo()
    {
        Aplicacion a;
        // The first, a middle and the last address are written. After the clear, each must read
        // "00" both through the machine and from the closed file on disk.
        for (const char* d : {"0000", "7FFF", "FFFF"})
            a.maquina.escribeMemoria(d, "EE");
        QVERIFY(ImagenesMemoria::borraTodo(a.maquina).bien);
        for (const char* d : {"0000", "7FFF", "FFFF"})
            QCOMPARE(a.maquina.leeMemoria(d), QStringLiteral("00"));
        a.maquina.baseDatosMemoria.cierra();
        QCOMPARE(BancoMemoria(a.ruta("memoria.mdb")).lee(0x7FFF), quint8(0));
    }

    // A clear that fails part-way (page 7 refuses) changes no page at all.
    void borraTodoFallidoNoPierdeNada()
    {
        Aplicacion a;
        // The working image is closed so that the setup can change its file directly. The bank's
        // block ends before any SQL, so that bank is gone by then.
        a.maquina.baseDatosMemoria.cierra();
        {
            BancoMemoria b(a.ruta("memoria.mdb"));
            // 0x0100 lies on page 0, outside the table that refuses. If its 0x11 survives, the
            // failure on page 7 left the other pages uncleared too.
            b.escribe(0x0100, 0x11);
            b.escribe(0x7100, 0x77);
        }
        // Page 7's table refuses "00" in its field "5h".
        QByteArray columnas;
        // Sixteen text columns named "0h" to "Fh" follow the "indice" key. SELECT * from TABLA7
        // must line up with these 17 columns, which the SQLITE_OK check confirms.
        for (const char* c : {"0h", "1h", "2h", "3h", "4h", "5h", "6h", "7h", "8h", "9h", "Ah", "Bh", "Ch", "Dh",
                              "Eh", "Fh"})
            columnas += QByteArray(", \"") + c + "\" TEXT NOT NULL";
        // The UPDATE runs first so that every copied row already holds '11' in "5h" and passes the
        // new CHECK; any row holding '00' there would make the INSERT fail. sqlite3_exec runs all
        // the statements separated by semicolons in turn.
        const QByteArray sql = "UPDATE \"TABLA7\" SET \"5h\" = '11';"
                               "CREATE TABLE \"NUEVA\" (\"indice\" INTEGER PRIMARY KEY" + columnas
                               + ", CHECK (\"5h\" <> '00'));"
                                 "INSERT INTO \"NUEVA\" SELECT * FROM \"TABLA7\";"
                                 "DROP TABLE \"TABLA7\";"
                                 "ALTER TABLE \"NUEVA\" RENAME TO \"TABLA7\";";
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(a.ruta("memoria.mdb")).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // The working image is reopened on the changed file before the clear is tried.
        a.maquina.baseDatosMemoria.abre(a.ruta("memoria.mdb"));
        a.maquina.memoriaModificada = false;
        const ResultadoImagen r = ImagenesMemoria::borraTodo(a.maquina);
        QVERIFY(!r.bien);
        // The message passes on SQLite's text, which names the CHECK constraint that failed.
        QVERIFY2(r.mensaje.contains("CHECK"), qPrintable(r.mensaje));
        QVERIFY(!a.maquina.memoriaModificada);
        QCOMPARE(a.maquina.leeMemoria("0100"), QStringLiteral("11"));
        a.maquina.baseDatosMemoria.cierra();
        QCOMPARE(BancoMemoria(a.ruta("memoria.mdb")).lee(0x0100), quint8(0x11));
    }

    // A page is 256 rows of 16 columns, 4096 cells. The row header shows the middle two hex digits
    // of an address and the column header shows the last one.
    void modeloPagina()
    {
        Aplicacion a;
        a.maquina.escribeMemoria("34FA", "5C");
        ModeloPaginaMemoria m(a.maquina.baseDatosMemoria);
        QCOMPARE(m.rowCount(), 256);
        QCOMPARE(m.columnCount(), 16);
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("0h"));
        QCOMPARE(m.headerData(15, Qt::Horizontal).toString(), QStringLiteral("Fh"));
        QCOMPARE(m.headerData(0, Qt::Vertical).toString(), QStringLiteral("00"));
        QCOMPARE(m.headerData(255, Qt::Vertical).toString(), QStringLiteral("FF"));
        // Before a page is fixed, even a valid address maps to no index.
        QVERIFY(!m.indiceDe(0x34FA).isValid());
        m.fijaPagina(3);
        const QModelIndex i = m.indiceDe(0x34FA);
        // With page 3 fixed, 0x34FA splits into page 3, row 0x4F and column 0xA; direccion
        // rebuilds 0x34FA from that index.
        QCOMPARE(i.row(), 0x4F);
        QCOMPARE(i.column(), 0xA);
        QCOMPARE(m.direccion(i), quint16(0x34FA));
        QCOMPARE(m.data(i).toString(), QStringLiteral("5C"));

        QSignalSpy cambios(&m, &QAbstractItemModel::dataChanged);
        // The first argument of dataChanged, index 0, is the top-left cell and the second, index
        // 1, is the bottom-right. A change off the fixed page emits nothing.
        m.celdasCambiadas(0x2FFF, 0x2FFF); // another page
        QCOMPARE(cambios.size(), 0);
        m.celdasCambiadas(0x34FA, 0x34FA);
        QCOMPARE(cambios.size(), 1);
        QCOMPARE(cambios[0][0].toModelIndex(), i);
        // The range 0xFFF0 to 0x3001 wraps through 0xFFFF to 0x0000. Only 0x3000 and 0x3001 fall
        // on page 3, so one signal is emitted, covering row 0, columns 0 and 1.
        m.celdasCambiadas(0xFFF0, 0x3001); // wraps: only the part on page 3
        QCOMPARE(cambios.size(), 2);
        QCOMPARE(cambios[1][0].toModelIndex(), m.index(0, 0));
        QCOMPARE(cambios[1][1].toModelIndex(), m.index(0, 1));
    }

    // The page follows the image's announcements without being told:
    // writes on its page, clears of its page and another image.
    void paginaSigueALaImagen()
    {
        Aplicacion a;
        ModeloPaginaMemoria m(a.maquina.baseDatosMemoria);
        m.fijaPagina(3);
        QSignalSpy cambios(&m, &QAbstractItemModel::dataChanged);
        // These calls use the numeric overload of escribeMemoria. The model is never called
        // directly here, so every signal has to come from the image itself.
        a.maquina.escribeMemoria(0x2FFF, 1); // another page
        QCOMPARE(cambios.size(), 0);
        a.maquina.escribeMemoria(0x3456, 0x7E);
        QCOMPARE(cambios.size(), 1);
        QCOMPARE(cambios[0][0].toModelIndex(), m.indiceDe(0x3456));
        QCOMPARE(cambios[0][0].toModelIndex().data().toString(), QStringLiteral("7E"));
        QVERIFY(ImagenesMemoria::borraPagina(a.maquina, 3).bien);
        QCOMPARE(cambios.size(), 2);
        QCOMPARE(cambios[1][0].toModelIndex(), m.index(0, 0));
        // Clearing the page announces one change that spans from cell (0,0) to cell (255,15), not
        // 4096 separate ones.
        QCOMPARE(cambios[1][1].toModelIndex(), m.index(255, 15));
        QCOMPARE(m.indiceDe(0x3456).data().toString(), QStringLiteral("00"));
        a.maquina.baseDatosMemoria.reemplaza(a.maquina.baseDatosMemoria.suelta());
        QCOMPARE(cambios.size(), 4); // closed, then open again: the whole page each time
    }

    void inicioFraccion_data()
    {
        QTest::addColumn<QString>("respuesta");
        QTest::addColumn<bool>("valida");
        QTest::addColumn<int>("inicio");
        // The start is read as hex in either case. Extra leading zeros are accepted ("00007" gives
        // 7), but a value above 0xFFFF, a letter outside hex, a sign or a leading blank is
        // refused.
        QTest::addRow("0000") << "0000" << true << 0;
        QTest::addRow("fff0") << "fff0" << true << 0xFFF0;
        QTest::addRow("FFFF") << "FFFF" << true << 0xFFFF;
        QTest::addRow("ceros delante") << "00007" << true << 7;
        QTest::addRow("10000") << "10000" << false << 0;
        QTest::addRow("G") << "G" << false << 0;
        QTest::addRow("-1") << "-1" << false << 0;
        QTest::addRow("blanco") << " 12" << false << 0;
    }
    void inicioFraccion()
    {
        QFETCH(QString, respuesta);
        QFETCH(bool, valida);
        QFETCH(int, inicio);
        // s is checked only when the answer is valid; its value after a refusal is not tested.
        quint16 s = 0;
        QCOMPARE(ModeloFraccionMemoria::leeInicio(respuesta, s), valida);
        if (valida)
            QCOMPARE(int(s), inicio);
    }

    void fraccionDirecciones_data()
    {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<QStringList>("etiquetas");
        QTest::addColumn<QString>("caption");
        // The window holds 24 bytes in six rows of four, and each row is labelled with its first
        // address. The caption's end is the start plus 23, taken modulo 0x10000: 0xFFF0 + 0x17
        // gives 0x0007, and 0x7FF0 + 0x17 gives 0x8007.
        QTest::addRow("0000") << 0 << QStringList{"0000h", "0004h", "0008h", "000Ch", "0010h", "0014h"}
                              << "Posiciones de memoria [0000h - 0017h]";
        QTest::addRow("FFF0") << 0xFFF0 << QStringList{"FFF0h", "FFF4h", "FFF8h", "FFFCh", "0000h", "0004h"}
                              << "Posiciones de memoria [FFF0h - 0007h]";
        QTest::addRow("7FF0") << 0x7FF0 << QStringList{"7FF0h", "7FF4h", "7FF8h", "7FFCh", "8000h", "8004h"}
                              << "Posiciones de memoria [7FF0h - 8007h]";
    }
    void fraccionDirecciones()
    {
        QFETCH(int, inicio);
        QFETCH(QStringList, etiquetas);
        QFETCH(QString, caption);
        Aplicacion a;
        // Each byte holds its address's low byte, so wrap-around shows.
        for (int k = 0; k < 24; ++k) {
            const quint16 d = quint16(inicio + k);
            // Each address is written as four hex digits and its low byte as two. Starting at
            // 0xFFF0, row 4 then shows 00 to 03 instead of a repeat of F0.
            a.maquina.escribeMemoria(Hex::texto(d, 4), Hex::texto(d & 0xFF, 2));
        }
        // The model is built after the writes, because, as fraccionRefresco shows, it sees later
        // writes only when refreshed.
        ModeloFraccionMemoria m(a.maquina, quint16(inicio));
        QCOMPARE(m.caption(), caption);
        for (int r = 0; r < 6; ++r) {
            QCOMPARE(m.headerData(r, Qt::Vertical).toString(), etiquetas[r]);
            for (int c = 0; c < 4; ++c)
                QCOMPARE(m.data(m.index(r, c)).toString(), Hex::texto(quint16(inicio + 4 * r + c) & 0xFF, 2));
        }
    }

    // A refresh reads again only when memory changed, and clears the flag.
    void fraccionRefresco()
    {
        Aplicacion a;
        // From 0xFFFE, row 0 shows 0xFFFE, 0xFFFF, 0x0000 and 0x0001, so column 3 is address
        // 0x0001.
        ModeloFraccionMemoria m(a.maquina, 0xFFFE);
        QSignalSpy cambios(&m, &QAbstractItemModel::dataChanged);
        a.maquina.memoriaModificada = false;
        // With the flag clear, refresca reads nothing and reports false.
        QVERIFY(!m.refresca());
        a.maquina.escribeMemoria("0001", "6B"); // shown, after the wrap
        QCOMPARE(m.data(m.index(0, 3)).toString(), QStringLiteral("00")); // not before the tick
        // The refresh rereads memory, clears the flag and emits one dataChanged.
        QVERIFY(m.refresca());
        QVERIFY(!a.maquina.memoriaModificada);
        QCOMPARE(m.data(m.index(0, 3)).toString(), QStringLiteral("6B"));
        QCOMPARE(cambios.size(), 1);
        // 0x8000 lies outside the window 0xFFFE to 0x0015, yet the flag still rises, so the next
        // refresh reports true although the shown values stay the same.
        a.maquina.escribeMemoria("8000", "01"); // elsewhere: the same values again
        QVERIFY(m.refresca());
        QCOMPARE(m.data(m.index(0, 3)).toString(), QStringLiteral("6B"));
        QVERIFY(!m.refresca());
    }

    void paginacion_data()
    {
        QTest::addColumn<int>("filas");
        QTest::addColumn<int>("alto");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<QList<int>>("paginas");
        QTest::addColumn<QList<int>>("arribas");
        // Rows of height "alto" are laid onto pages of height "pagina". For 4 rows of 10 on 35,
        // rows start at 0, 10 and 20; the fourth would end at 40, past 35, so it starts page 1 at
        // 0.
        QTest::addRow("sin filas") << 0 << 10 << 100 << QList<int>{} << QList<int>{};
        QTest::addRow("una pagina justa") << 3 << 10 << 30 << QList<int>{0, 0, 0} << QList<int>{0, 10, 20};
        QTest::addRow("pasa el borde") << 4 << 10 << 35 << QList<int>{0, 0, 0, 1} << QList<int>{0, 10, 20, 0};
        QTest::addRow("tres paginas") << 5 << 10 << 20 << QList<int>{0, 0, 1, 1, 2} << QList<int>{0, 10, 0, 10, 0};
        // A row taller than the page, 50 against 30, still gets a page of its own, starting at the
        // top.
        QTest::addRow("fila mas alta") << 2 << 50 << 30 << QList<int>{0, 1} << QList<int>{0, 0};
    }
    void paginacion()
    {
        QFETCH(int, filas);
        QFETCH(int, alto);
        QFETCH(int, pagina);
        QFETCH(QList<int>, paginas);
        QFETCH(QList<int>, arribas);
        const auto p = PaginacionTraza::calcula(filas, alto, pagina);
        QCOMPARE(int(p.size()), filas);
        for (int i = 0; i < filas; ++i) {
            QCOMPARE(p[size_t(i)].pagina, paginas[i]);
            QCOMPARE(p[size_t(i)].arriba, arribas[i]);
        }
        // The page count is the last row's page plus one; with no rows it is still one page.
        QCOMPARE(PaginacionTraza::paginas(p), paginas.isEmpty() ? 1 : paginas.last() + 1);
    }
};

// The tests run without a GUI application, so the models are checked with no widgets involved.
QTEST_GUILESS_MAIN(TstImagenesMemoria)
#include "tst_imagenes_memoria.moc"
