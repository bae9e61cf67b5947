// Executable program files: reading and checking, the transfer into memory,
// saving a memory range, and the round trip between the two; files that are
// no ordinary files, too large or mangled, and a transfer the disk refuses.
#include "platform/ArchivoTexto.h"
#include "core/EstadoMaquina.h"
#include "panel/logica/CargaPrograma.h"
#include "core/FicheroEjecutable.h"
#include "tests/core/ImagenEnBlanco.h"
#include "tests/platform/CarpetaBorrada.h"
#include "tests/platform/DiscoLleno.h"
#include "platform/Hex.h"
#include "panel/logica/SalvadoPrograma.h"
#include "panel/logica/TablaProgramas.h"
#include "panel/logica/Transferencia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <future>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

/// A blank memory image in a temporary folder, with the program table.
struct Banco : ImagenEnBlanco {
    // Declared before tabla, which is built from it; members are initialised in declaration order.
    EstadoMaquina& estado = maquina.estado;
    TablaProgramas tabla{estado};

    // Path of a file in the base's folder dir, where every test writes its files.
    QString ruta(const QString& nombre) const { return dir.filePath(nombre); }
    /// Saves a range as the save window does, showing the outcome's message.
    SalvadoPrograma::Resultado salva(const QString& carpeta, const QString& nombre, const QString& inicio,
                                     const QString& final)
    {
        // The outcome carries both the result and a message; showing the message through dialogos
        // lets the tests read its text, title and icon from registros.
        const SalvadoPrograma::Desenlace d = SalvadoPrograma(maquina).salva(carpeta, nombre, inicio, final);
        dialogos.muestra(d.aviso);
        return d.resultado;
    }
    // Writes through the same line writer the program uses; a failure fails the test with the
    // writer's error text.
    void escribeFichero(const QString& nombre, const QStringList& lineas)
    {
        QString error;
        QVERIFY2(ArchivoTexto::escribeLineas(ruta(nombre), lineas, error), qPrintable(error));
    }
    // Reads a byte straight from the memory database, so the check sees what the load wrote.
    quint8 byte(quint16 d) const { return maquina.baseDatosMemoria.lee(d); }
    /// The whole memory, page after page.
    QByteArray memoria() const
    {
        // Concatenates all numPaginas pages; comparing two of these snapshots shows whether a
        // refused load changed any byte anywhere.
        QByteArray todo;
        for (int p = 0; p < BancoMemoria::numPaginas; ++p) {
            const auto pagina = maquina.baseDatosMemoria.leePagina(p);
            todo.append(reinterpret_cast<const char*>(pagina.data()), qsizetype(pagina.size()));
        }
        return todo;
    }
    // Writes raw bytes, for files the line writer cannot produce: padding, stray control bytes,
    // cut lines.
    void escribeBytes(const QString& nombre, const QByteArray& bytes)
    {
        QFile f(ruta(nombre));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    /// Reads, checks and transfers a file as the load path does; a refusal
    /// is shown as the load window shows it.
    bool carga(const QString& nombre)
    {
        // Reading and checking come first; a refusal returns before any Transferencia exists, so
        // nothing reaches memory or the table.
        auto programa = Transferencia::preparaCarga(maquina, tabla, ruta(nombre), nombre);
        if (!programa) {
            // A refusal becomes one critical message; the tests expect exactly one record with
            // title ERROR.
            dialogos.muestra(Generico::avisoError(programa.error));
            return false;
        }
        Transferencia t(maquina, tabla, {});
        QString error;
        // The transfer's own error text is not shown here; tests that need it call transfiere
        // themselves.
        return t.transfiere(nombre, *programa, error);
    }
};

QStringList cabecera(const QString& a, const QString& d, const QString& n, const QString& dd)
{
    return {FicheroEjecutable::comentarioInstrucciones, a, FicheroEjecutable::comentarioDatos, d,
            FicheroEjecutable::comentarioLineas, n, FicheroEjecutable::comentarioNumDatos, dd,
            FicheroEjecutable::comentarioListado};
}

/// A file's bytes as the system writes them: each line and CR LF.
QByteArray bytesDe(const QStringList& lineas)
{
    // Each line in Latin-1 followed by CR LF, the same bytes salvarRango expects in a saved file.
    QByteArray bytes;
    for (const QString& linea : lineas)
        bytes += linea.toLatin1() + "\r\n";
    return bytes;
}

QByteArray bytesDeArchivo(const QString& ruta)
{
    QFile f(ruta);
    // An empty array when the file cannot be opened.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// Reads a file on a thread of its own; no value when the reading has not
/// ended after a few seconds (it is left to hang).
std::optional<FicheroEjecutable::Lectura> leeConLimite(const QString& ruta)
{
    // The promise is shared with the thread, so it stays alive if this function gives up and
    // returns first.
    auto promesa = std::make_shared<std::promise<FicheroEjecutable::Lectura>>();
    std::future<FicheroEjecutable::Lectura> resultado = promesa->get_future();
    // Detached so that a reading stuck on a pipe does not block the test; the thread is left
    // running.
    std::thread([promesa, ruta] { promesa->set_value(FicheroEjecutable::lee(ruta)); }).detach();
    // After 10 seconds with no result the caller treats the reading as not ended.
    if (resultado.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        return std::nullopt;
    return resultado.get();
}

} // namespace

class TstFicheroEjecutable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ficheroDelEnsamblador()
    {
        // Header values as the assembler writes them: line 8 without blanks.
        QStringList l = cabecera("1000", "0500", " 3 ", "2");
        // Lower case and one-digit bytes are accepted: "3f" is 3Fh and "b" is 0Bh; the count " 3 "
        // has spaces around it.
        l << "3E" << "3f" << "00" << FicheroEjecutable::separador << "AA" << "b";
        const auto r = FicheroEjecutable::interpreta(l, "prog.ejc");
        QVERIFY2(r.valida, qPrintable(r.error));
        QCOMPARE(r.programa.direccionInstrucciones, quint16(0x1000));
        QCOMPARE(r.programa.direccionDatos, quint16(0x0500));
        QCOMPARE(r.programa.numCodigo, 3u);
        QCOMPARE(r.programa.numDatos, 2u);
        QCOMPARE(r.programa.codigo, std::vector<quint8>({0x3E, 0x3F, 0x00}));
        QCOMPARE(r.programa.datos, std::vector<quint8>({0xAA, 0x0B}));
    }

    void ficheroMalFormado_data()
    {
        // linea is the 1-based line the reader must blame.
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<int>("linea");
        const QStringList bien = cabecera("1000", "0500", " 2 ", " 1 ");
        auto cambia = [&](int n, const QString& t) {
            QStringList l = bien;
            l << "11" << "22" << FicheroEjecutable::separador << "33";
            l[n - 1] = t;
            return l;
        };
        QTest::addRow("empty file") << QStringList() << 1;
        // Five header lines: the first missing line, 6, is blamed.
        QTest::addRow("header cut short") << bien.mid(0, 5) << 6;
        QTest::addRow("start address not hex") << cambia(2, "10G0") << 2;
        QTest::addRow("start address of five digits") << cambia(2, "10000") << 2;
        QTest::addRow("start address empty") << cambia(2, "") << 2;
        QTest::addRow("data address with h") << cambia(4, "0500h") << 4;
        QTest::addRow("code count not a number") << cambia(6, " dos ") << 6;
        QTest::addRow("code count above 65536") << cambia(6, " 65537 ") << 6;
        QTest::addRow("data count negative") << cambia(8, "-1") << 8;
        QTest::addRow("data count empty") << cambia(8, "") << 8;
        QTest::addRow("code byte of three digits") << cambia(11, "123") << 11;
        QTest::addRow("code byte not hex") << cambia(10, "ZZ") << 10;
        QTest::addRow("empty code line") << cambia(10, "") << 10;
        // The separator is compared exactly, so this spelling is refused.
        QTest::addRow("separator misspelt") << cambia(12, "---- DATOS ----") << 12;
        QTest::addRow("data byte not hex") << cambia(13, "x1") << 13;
        QStringList sinSeparador = bien;
        sinSeparador << "11" << "22";
        QTest::addRow("no separator") << sinSeparador << 12;
        QStringList pocosDatos = cabecera("1000", "0500", " 2 ", " 3 ");
        pocosDatos << "11" << "22" << FicheroEjecutable::separador << "33";
        QTest::addRow("fewer data lines than announced") << pocosDatos << 14;
        QStringList datosFuera = cabecera("1000", "FFFC", " 2 ", " 8 ");
        datosFuera << "11" << "22" << FicheroEjecutable::separador;
        datosFuera << QStringList(8, "33");
        // From FFFCh only four positions remain for eight bytes, so the data count's line, 8, is
        // blamed.
        QTest::addRow("data past FFFFh") << datosFuera << 8;
    }
    void ficheroMalFormado()
    {
        QFETCH(QStringList, lineas);
        QFETCH(int, linea);
        Banco b;
        // A byte the load would overwrite, so a refused load can be seen to leave it.
        b.maquina.escribeMemoria("1000", "5A");
        b.escribeFichero("MALO.EJC", lineas);

        // The reader alone first, then the full load through the helper.
        const auto r = FicheroEjecutable::lee(b.ruta("MALO.EJC"));
        QVERIFY(!r.valida);
        QCOMPARE(r.linea, linea);

        // Loading it shows one message naming the line and changes nothing.
        QVERIFY(!b.carga("MALO.EJC"));
        QCOMPARE(b.dialogos.registros.size(), 1);
        QCOMPARE(b.dialogos.registros[0].titulo, QString("ERROR"));
        QCOMPARE(b.dialogos.registros[0].icono, IconoMensaje::Critico);
        // The message names both the failing line and the file.
        QVERIFY(b.dialogos.registros[0].texto.contains(QString("Línea %1:").arg(linea)));
        QVERIFY(b.dialogos.registros[0].texto.contains("MALO.EJC"));
        QVERIFY(b.tabla.entradas().isEmpty());
        QVERIFY(!b.tabla.botonesHabilitados());
        // Memory holds what it held before: 5Ah at 1000h and zeros at the code's and data's other
        // positions.
        QCOMPARE(b.byte(0x1000), quint8(0x5A));
        QCOMPARE(b.byte(0x1001), quint8(0x00));
        QCOMPARE(b.byte(0x0500), quint8(0x00));
    }

    void noSonFicherosNormales_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addRow("folder") << "carpeta";
        QTest::addRow("named pipe") << "tuberia";
        QTest::addRow("endless device") << "/dev/zero";
    }
    void noSonFicherosNormales()
    {
        // Refused before they are read: a pipe would hold the window for
        // ever, a device would be read until memory runs out.
        QFETCH(QString, clase);
        Banco b;
        // Other than the two keywords, clase is used as a path as it stands, as /dev/zero is.
        QString ruta = clase;
        if (clase == "carpeta") {
            ruta = b.ruta("P.EJC");
            QVERIFY(QDir().mkdir(ruta));
        } else if (clase == "tuberia") {
            ruta = b.ruta("P.EJC");
            // A FIFO with no writer: opening it for reading would block, which the time limit
            // turns into a failure instead of a hung test.
            QCOMPARE(mkfifo(QFile::encodeName(ruta).constData(), 0600), 0);
        }
        const auto lectura = leeConLimite(ruta);
        QVERIFY2(lectura, "the reading did not end");
        QVERIFY(!lectura->valida);
        // All three are refused with the same reason before any reading.
        QVERIFY2(lectura->error.contains("no es un fichero normal"), qPrintable(lectura->error));
    }

    void tamanoDelFichero_data()
    {
        QTest::addColumn<int>("numCodigo");
        QTest::addColumn<int>("numDatos");
        QTest::addColumn<int>("relleno");
        QTest::addColumn<QString>("mensaje");
        // 65536 code lines and 65536 data lines, both from 0000h, still load.
        QTest::addRow("the whole address space twice") << 65536 << 65536 << 0 << "";
        // Three code lines padded with spaces to past the size bound: the message names the 4 MB
        // limit.
        QTest::addRow("a small program padded past the bound")
            << 3 << 0 << int(FicheroEjecutable::tamanoMaximo) << "4 MB";
        // One code line more than memory has bytes is refused, whatever the header announces.
        QTest::addRow("one code line too many") << 65537 << 0 << 0 << "más de 65536 líneas de código";
    }
    void tamanoDelFichero()
    {
        // The largest program loads; a file past the size bound, or with
        // more code lines than memory has bytes, is refused unchanged.
        QFETCH(int, numCodigo);
        QFETCH(int, numDatos);
        QFETCH(int, relleno);
        QFETCH(QString, mensaje);
        Banco b;
        // The header announces 7 code lines whatever numCodigo is; code lines are taken up to the
        // separator, as cargaEscribeYRegistra also shows.
        QStringList l = cabecera("0000", "0000", " 7 ", QString::number(numDatos));
        for (int i = 0; i < numCodigo; ++i)
            l << "A5";
        l << FicheroEjecutable::separador;
        for (int i = 0; i < numDatos; ++i)
            l << "5A";
        QByteArray bytes = bytesDe(l);
        // The padding is appended after the last line, so only the size rule can refuse the file.
        bytes += QByteArray(relleno, ' ');
        b.escribeBytes("G.EJC", bytes);
        const QByteArray antes = b.memoria();

        const bool cargado = b.carga("G.EJC");
        if (mensaje.isEmpty()) {
            QVERIFY(cargado);
            // Code A5h first covers 1234h, then the data from 0000h overwrites it with 5Ah.
            QCOMPARE(b.byte(0x1234), quint8(0x5A)); // the data came last
            return;
        }
        QVERIFY(!cargado);
        QCOMPARE(b.dialogos.registros.size(), 1);
        QVERIFY2(b.dialogos.registros[0].texto.contains(mensaje), qPrintable(b.dialogos.registros[0].texto));
        // A refused file leaves the image byte for byte as it was and registers nothing.
        QVERIFY(b.memoria() == antes);
        QVERIFY(b.tabla.entradas().isEmpty());
    }

    void citaDeLineas_data()
    {
        QTest::addColumn<QString>("linea");
        QTest::addColumn<QString>("cita");
        // Quotations keep up to 80 characters of a line.
        const QString ochenta = QString(80, u'7');
        QTest::addRow("short") << "3G" << "3G";
        QTest::addRow("80 characters, whole") << ochenta << ochenta;
        // With 81 characters the first 80 are kept and an ellipsis, U+2026, is added.
        QTest::addRow("81 characters, cut") << ochenta + "8" << ochenta + QChar(0x2026);
        // Control characters are written as \x with two hex digits.
        QTest::addRow("NUL") << QString("A") + QChar(0) + "B" << "A\\x00B";
        QTest::addRow("tab, DEL and a C1 control") << QString("\t") + QChar(0x7F) + QChar(0x81) << "\\x09\\x7F\\x81";
        // The cut counts source characters: 80 of the 100 controls are kept, each becoming four
        // characters, so the quote is 320 characters plus the ellipsis.
        QTest::addRow("controls counted before escaping")
            << QString(100, QChar(1)) << QString("\\x01").repeated(80) + QChar(0x2026);
    }
    void citaDeLineas()
    {
        QFETCH(QString, linea);
        QFETCH(QString, cita);
        QCOMPARE(FicheroEjecutable::cita(linea), cita);
    }

    void lineaLargaEnElMensaje()
    {
        // A bad line of 20 million characters: the message quotes only its
        // start, so that the box can show it.
        QStringList l = cabecera("0000", "0000", " 1 ", " 0 ");
        l << QChar(0) + QString(20'000'000, u'F') << FicheroEjecutable::separador;
        const auto r = FicheroEjecutable::interpreta(l, "L.EJC");
        QVERIFY(!r.valida);
        QCOMPARE(r.linea, 10);
        QVERIFY2(r.error.size() < 300, qPrintable(r.error.left(300)));
        // The quote is the NUL as \x00 plus 79 F, 80 source characters, then the ellipsis.
        QVERIFY(r.error.contains(QString("\\x00") + QString(79, u'F') + QChar(0x2026)));
    }

    void soloEspaciosSonBlancos_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valida");
        // Values between spaces are accepted on every kind of line: address, count and byte.
        QTest::addRow("address between spaces") << 2 << "  1000  " << true;
        QTest::addRow("count between spaces, as saved") << 6 << " 1 " << true;
        QTest::addRow("byte between spaces") << 10 << " 3f " << true;
        // Tab, form feed and no-break space are not blanks, so these lines are refused and blamed
        // by number.
        QTest::addRow("address after a tab") << 2 << "\t1000" << false;
        QTest::addRow("count before a form feed") << 6 << "1\f" << false;
        QTest::addRow("data count after a no-break space") << 8 << QChar(0xA0) + QString("0") << false;
        QTest::addRow("byte before a tab") << 10 << "3F\t" << false;
    }
    void soloEspaciosSonBlancos()
    {
        // Only spaces count as blanks around a value, as everywhere else.
        QFETCH(int, numero);
        QFETCH(QString, texto);
        QFETCH(bool, valida);
        QStringList l = cabecera("1000", "0000", " 1 ", "0");
        l << "3F" << FicheroEjecutable::separador;
        // Line numero (1-based) of a valid one-code-byte file is replaced by the tested text.
        l[numero - 1] = texto;
        const auto r = FicheroEjecutable::interpreta(l, "B.EJC");
        QVERIFY2(r.valida == valida, qPrintable(r.error));
        if (!valida)
            QCOMPARE(r.linea, numero);
    }

    void mutaciones()
    {
        // Hundreds of mangled copies of a valid file, always the same ones:
        // each is loaded or refused, and a refused one changes neither
        // memory nor the program table.
        Banco b;
        // Code from FFF8h with 12 bytes runs past FFFFh into 0000h; the data bytes use "01", "a2",
        // "3" and " 44 " to mix the accepted spellings.
        QStringList l = cabecera("FFF8", "0400", " 12 ", " 4 ");
        for (int i = 0; i < 12; ++i)
            l << Hex::texto(quint32(i * 21), 2);
        l << FicheroEjecutable::separador << "01" << "a2" << "3" << " 44 ";
        const QByteArray valido = bytesDe(l);
        // The explicit length keeps every byte after the leading NUL; the set mixes control bytes,
        // bytes above 7Fh, hex and non-hex characters and a separator dash.
        const QByteArray raros("\0\r\n\t\f\x7F\x81\xA0 -/09:@AFGafg\xB7$", 24);
        // A fixed seed, so a failing case number names the same mangled file on every run.
        QRandomGenerator azar(20240611);
        int rechazados = 0;
        for (int caso = 0; caso < 400; ++caso) {
            QByteArray f = valido;
            for (int cambios = 1 + azar.bounded(3); cambios > 0; --cambios) {
                // pos can equal the size, so a byte can be inserted at the very end.
                const qsizetype pos = azar.bounded(qsizetype(f.size() + 1));
                const char raro = raros[azar.bounded(qsizetype(raros.size()))];
                switch (azar.bounded(6)) {
                case 0: // a byte changed
                    // A change at pos == size would be out of range, so it is skipped.
                    if (pos < f.size())
                        f[pos] = raro;
                    break;
                case 1: // a byte added
                    f.insert(pos, raro);
                    break;
                case 2: // a run of bytes removed
                    f.remove(pos, 1 + azar.bounded(12));
                    break;
                case 3: // cut short
                    f.truncate(pos);
                    break;
                case 4: // a run of bytes doubled
                    f.insert(pos, f.mid(pos, 1 + azar.bounded(12)));
                    break;
                case 5: // a long line of one byte
                    f.insert(pos, QByteArray(1 + azar.bounded(300), raro));
                    break;
                }
            }
            b.escribeBytes("M.EJC", f);
            const QByteArray antes = b.memoria();
            b.dialogos.limpia();
            // An accepted file shows nothing and is listed once; clearing the table lets the
            // refused cases below expect an empty one.
            if (b.carga("M.EJC")) {
                QVERIFY(b.dialogos.registros.isEmpty());
                QCOMPARE(b.tabla.entradas(), QStringList({"M.EJC"}));
                b.tabla.eliminaTodos();
                continue;
            }
            ++rechazados;
            // The case number in the failure message identifies which mangled file changed memory.
            QVERIFY2(b.memoria() == antes, qPrintable(QString("case %1").arg(caso)));
            QVERIFY2(b.tabla.entradas().isEmpty(), qPrintable(QString("case %1").arg(caso)));
            QVERIFY(!b.tabla.botonesHabilitados());
            QCOMPARE(b.dialogos.registros.size(), 1);
        }
        // Most mangled files are refused; a few still make a valid program.
        QVERIFY2(rechazados > 200, qPrintable(QString::number(rechazados)));
    }

    void transferenciaSinDisco()
    {
        // The disk fills during a transfer: nothing is written, the program
        // is not listed, and what was loaded before stays.
        Banco b;
        // Bytes loaded before, outside the program's ranges, must survive the failed transfer.
        b.maquina.escribeMemoria("0FF0", "5A");
        b.maquina.escribeMemoria("FFE2", "41");
        // The code runs 0FF8h to 101Fh, across 1000h, and the data 7000h to 7013h: three pages in
        // all.
        QStringList l = cabecera("0FF8", "7000", " 40 ", " 20 ");
        for (int i = 0; i < 40; ++i)
            l << "C3";
        l << FicheroEjecutable::separador;
        for (int i = 0; i < 20; ++i)
            l << "E7";
        b.escribeFichero("P.EJC", l);
        auto programa = Transferencia::preparaCarga(b.maquina, b.tabla, b.ruta("P.EJC"), "P.EJC");
        QVERIFY(programa);
        const QByteArray antes = b.memoria();
        const QString pc = b.estado.get_PC();

        Transferencia t(b.maquina, b.tabla, {});
        QString error;
        bool bien = true;
        {
            // Room in the log for two more pages: a few single bytes would
            // fit, the three pages this program touches do not.
            const QFileInfo registro(b.ruta("memoria.mdb-wal"));
            // The log's current size (at least 32) plus two frames of 24 + 4096 bytes plus 100;
            // with a 32-byte log that is 32 + 8240 + 100 = 8372 bytes.
            DiscoLleno disco(rlim_t(std::max<qint64>(registro.size(), 32) + 2 * (24 + 4096) + 100));
            // Inside the block so the limit is lifted when disco goes out of scope.
            bien = t.transfiere("P.EJC", *programa, error);
        }
        QVERIFY(!bien);
        QVERIFY(!error.isEmpty());
        QVERIFY(b.memoria() == antes);
        QVERIFY(b.tabla.entradas().isEmpty());
        QVERIFY(!b.tabla.botonesHabilitados());
        QVERIFY(!b.tabla.listaHabilitada());
        // The PC is not moved to the program's start either.
        QCOMPARE(b.estado.get_PC(), pc);
        // The file says the same once the image is opened again.
        b.maquina.baseDatosMemoria.cierra();
        b.maquina.baseDatosMemoria.abre(b.ruta("memoria.mdb"));
        QVERIFY(b.memoria() == antes);
        // With room again the same transfer completes.
        QVERIFY2(t.transfiere("P.EJC", *programa, error), qPrintable(error));
        QCOMPARE(b.byte(0x1000), quint8(0xC3));
        // 7013h is the last of the 20 data bytes from 7000h.
        QCOMPARE(b.byte(0x7013), quint8(0xE7));
        QCOMPARE(b.tabla.entradas(), QStringList({"P.EJC"}));
    }

    void datosHastaFFFF_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<int>("numDatos");
        QTest::addColumn<bool>("valida");
        // FFF8h plus 8 bytes ends exactly on FFFFh, the last position, and is accepted.
        QTest::addRow("8 bytes up to FFFFh") << "FFF8" << 8 << true;
        QTest::addRow("1 byte at FFFFh") << "FFFF" << 1 << true;
        QTest::addRow("no data at FFFFh") << "FFFF" << 0 << true;
        QTest::addRow("the whole memory") << "0000" << 65536 << true;
        // One byte more or one position later runs past FFFFh.
        QTest::addRow("9 bytes from FFF8h") << "FFF8" << 9 << false;
        QTest::addRow("8 bytes from FFF9h") << "FFF9" << 8 << false;
        QTest::addRow("8 bytes from FFFCh") << "FFFC" << 8 << false;
        // "1" is padded to 0001h in the message; 65536 bytes from there need one position more
        // than exists.
        QTest::addRow("the whole memory from 0001h") << "1" << 65536 << false;
    }
    void datosHastaFFFF()
    {
        // Data bytes never wrap into 0000h: a file whose data area runs past
        // FFFFh is refused with a message that names the data count's line,
        // and nothing reaches memory.
        QFETCH(QString, inicio);
        QFETCH(int, numDatos);
        QFETCH(bool, valida);
        Banco b;
        // Sentinels at the ends and edges of memory, to see what the data reached.
        for (quint16 d : {0x0000, 0x0003, 0x1000, 0xFFF8, 0xFFFF})
            b.maquina.escribeMemoria(d, 0x5A);
        QStringList l = cabecera("1000", inicio, " 1 ", QString::number(numDatos));
        l << "C3" << FicheroEjecutable::separador;
        l << QStringList(numDatos, "E7");
        b.escribeFichero("D.EJC", l);
        const QByteArray antes = b.memoria();

        const auto r = FicheroEjecutable::lee(b.ruta("D.EJC"));
        QCOMPARE(r.valida, valida);
        const bool cargado = b.carga("D.EJC");
        QCOMPARE(cargado, valida);
        if (valida) {
            QVERIFY(b.dialogos.registros.isEmpty());
            // FFFFh holds the last data byte when there is any data, otherwise its sentinel.
            QCOMPARE(b.byte(0xFFFF), quint8(numDatos > 0 ? 0xE7 : 0x5A));
            // 0000h keeps its sentinel unless the data covers the whole memory, which proves
            // nothing wrapped.
            if (numDatos < 65536)
                QCOMPARE(b.byte(0x0000), quint8(0x5A));
            return;
        }
        QCOMPARE(r.linea, 8);
        QCOMPARE(b.dialogos.registros.size(), 1);
        const QString mensaje = b.dialogos.registros[0].texto;
        QVERIFY2(mensaje.contains(QStringLiteral("Línea 8: los %1 datos desde la posición %2h pasan de la posición "
                                                 "FFFFh, la última de la memoria.")
                                      .arg(numDatos)
                                      .arg(inicio.rightJustified(4, u'0'))),
                 qPrintable(mensaje));
        QVERIFY(b.memoria() == antes);
        QVERIFY(b.tabla.entradas().isEmpty());
        QVERIFY(!b.tabla.botonesHabilitados());
    }

    void ficheroQueNoExiste()
    {
        Banco b;
        QVERIFY(!b.carga("NO.EJC"));
        QCOMPARE(b.dialogos.registros.size(), 1);
        // The message for a missing file names it.
        QVERIFY(b.dialogos.registros[0].texto.contains("NO.EJC"));
        QVERIFY(b.tabla.entradas().isEmpty());
    }

    // Started in a folder that was removed since, a program named by its
    // name alone is not "missing": the working folder is.
    void carpetaDeTrabajoBorrada()
    {
        QTemporaryDir otra;
        // Built before the working folder is removed, so this full path does not depend on it.
        const QString enOtra = QDir(otra.path()).filePath(QStringLiteral("prog.ejc"));
        FicheroEjecutable::Lectura r;
        FicheroEjecutable::Lectura rOtra;
        {
            // The working folder is gone only inside this block.
            CarpetaBorrada borrada;
            QVERIFY(borrada.bien());
            r = FicheroEjecutable::lee(QStringLiteral("./prog.ejc"));
            rOtra = FicheroEjecutable::lee(enOtra);
        }
        // A relative path whose folder is gone reports the working folder, not the file.
        QCOMPARE(r.error, QStringLiteral("No se puede abrir el fichero \"prog.ejc\": La carpeta de trabajo ya no existe"));
        // A full path into a folder that is there: the file is what is missing.
        QCOMPARE(rOtra.error,
                 QStringLiteral("No se puede abrir el fichero \"prog.ejc\": No existe el fichero o el directorio"));
    }

    void cargaEscribeYRegistra()
    {
        Banco b;
        // The header announces 2 code bytes from FFFEh.
        QStringList l = cabecera("FFFE", "0500", " 2 ", " 2 ");
        // Three code lines for N = 2: all three are written, the third at 0000h.
        l << "3E" << "3f" << "C1" << FicheroEjecutable::separador << "AA" << "BB";
        b.escribeFichero("P.EJC", l);
        QVERIFY(b.carga("P.EJC"));
        QCOMPARE(b.byte(0xFFFE), quint8(0x3E));
        QCOMPARE(b.byte(0xFFFF), quint8(0x3F));
        // The third code line wraps from FFFFh to 0000h.
        QCOMPARE(b.byte(0x0000), quint8(0xC1));
        QCOMPARE(b.byte(0x0500), quint8(0xAA));
        QCOMPARE(b.byte(0x0501), quint8(0xBB));
        QCOMPARE(b.tabla.entradas(), QStringList({"P.EJC"}));
        // FFFEh + 2 - 1 = FFFFh: the end comes from the count, not from the three lines written.
        QCOMPARE(b.tabla.programas[0][2], QString("FFFF")); // a + N - 1, from the header
        QCOMPARE(b.tabla.textoMostrado(), QString("P.EJC"));
        // A successful load sets PC to the code's start address.
        QCOMPARE(b.estado.get_PC(), QString("FFFE"));
        QVERIFY(b.tabla.listaHabilitada());
        QVERIFY(b.tabla.botonesHabilitados());
        QVERIFY(b.dialogos.registros.isEmpty());
    }

    // The whole load as logic, with no window at all: what it gives back
    // and what it leaves behind, loaded or refused.
    void cargaCompletaSinVentanas_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<bool>("conImagen");
        QTest::addColumn<QString>("error");  // a part of the message; empty: loaded
        QTest::addColumn<QString>("cuenta");
        // Three code bytes and one data byte: "4 bytes".
        QStringList bueno = cabecera("0200", "0300", " 3 ", " 1 ");
        bueno << "64" << "05" << "76" << FicheroEjecutable::separador << "AA";
        QStringList vacio = cabecera("0200", "0300", " 0 ", " 0 ");
        vacio << FicheroEjecutable::separador;
        QStringList malo = bueno;
        malo[10] = "G5";
        QTest::addRow("loaded") << bueno << true << QString() << QString("4 bytes");
        QTest::addRow("empty program") << vacio << true << QString() << QString("0 bytes");
        QTest::addRow("bad code line") << malo << true << QString("Línea 11:") << QString();
        QTest::addRow("no memory image") << bueno << false << QString("imagen de memoria") << QString();
        QStringList datosFuera = cabecera("0200", "FFFE", " 3 ", " 3 ");
        datosFuera << "64" << "05" << "76" << FicheroEjecutable::separador << "AA" << "BB" << "CC";
        QTest::addRow("data past FFFFh") << datosFuera << true << QString("Línea 8:") << QString();
    }
    void cargaCompletaSinVentanas()
    {
        QFETCH(QStringList, lineas);
        QFETCH(bool, conImagen);
        QFETCH(QString, error);
        QFETCH(QString, cuenta);
        Banco b;
        b.escribeFichero("P.EJC", lineas);
        // A sentinel at the code start; closing the image afterwards leaves nothing for the load
        // to write.
        b.maquina.escribeMemoria(0x0200, 0x11);
        if (!conImagen)
            b.maquina.baseDatosMemoria.cierra();
        const CargaPrograma::Resultado r = CargaPrograma::carga(b.maquina, b.tabla, b.ruta("P.EJC"), "P.EJC");
        // CargaPrograma returns its outcome and shows no message itself.
        QVERIFY(b.dialogos.registros.isEmpty()); // the logic shows nothing
        QCOMPARE(r.cargado(), error.isEmpty());
        QVERIFY2(r.error.contains(error), qPrintable(r.error));
        QCOMPARE(r.textoCuenta, cuenta);
        if (!conImagen)
            return;
        QCOMPARE(b.tabla.entradas(), r.cargado() ? QStringList{"P.EJC"} : QStringList());
        // 0200h gets 64h only when a non-empty program was loaded; otherwise the sentinel 11h
        // remains.
        QCOMPARE(b.byte(0x0200), quint8(r.cargado() && cuenta != "0 bytes" ? 0x64 : 0x11));
        if (r.cargado())
            QCOMPARE(b.estado.get_PC(), QString("0200"));
    }

    void programaVacio()
    {
        Banco b;
        QStringList l = cabecera("0100", "0000", " 0 ", " 0 ");
        l << FicheroEjecutable::separador;
        b.escribeFichero("VACIO.EJC", l);
        auto programa = Transferencia::preparaCarga(b.maquina, b.tabla, b.ruta("VACIO.EJC"), "VACIO.EJC");
        QVERIFY(programa);
        Transferencia t(b.maquina, b.tabla, {});
        QList<double> valores;
        // An empty program sends no progress values.
        connect(&t, &Transferencia::progreso, [&](double v) { valores << v; });
        QString error;
        QVERIFY(t.transfiere("VACIO.EJC", *programa, error));
        QVERIFY(valores.isEmpty());
        // The end recorded for an empty program from 0100h is 0100.
        QCOMPARE(b.tabla.programas[0][2], QString("0100"));
        QCOMPARE(Transferencia::textoCuenta(0), QString("0 bytes"));
    }

    void porcentajes_data()
    {
        QTest::addColumn<bool>("datos");
        QTest::addColumn<int>("indice");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("d");
        QTest::addColumn<double>("valor");
        // Code byte j of N with no data: j / N * 99, so 1 of 2 gives 49.5 and 2 of 2 gives 99.
        QTest::addRow("first code byte of 2") << false << 1 << 2 << 0 << 49.5;
        QTest::addRow("last code byte of 2") << false << 2 << 2 << 0 << 99.0;
        QTest::addRow("code line past N is held at 100") << false << 3 << 2 << 0 << 100.0;
        // With no bytes at all the percentage is 0.
        QTest::addRow("empty program") << false << 1 << 0 << 0 << 0.0;
        // base = N / (N + D) * 99 = 49.5, rounded to 50; j = 1 adds 49.5.
        QTest::addRow("first data byte of 1+1") << true << 1 << 1 << 1 << 99.5;
        // base = 1/3 * 99 = 33; j = 1: 33 + 33 = 66
        QTest::addRow("data after a third of code") << true << 1 << 1 << 2 << 66.0;
        // No code: base 0, and data byte 2 of 4 adds 2 / 4 * 99 = 49.5.
        QTest::addRow("no code") << true << 2 << 0 << 4 << 49.5;
    }
    void porcentajes()
    {
        QFETCH(bool, datos);
        QFETCH(int, indice);
        QFETCH(int, n);
        QFETCH(int, d);
        QFETCH(double, valor);
        const double v = datos ? Transferencia::porcentajeDatos(quint32(indice), quint32(n), quint32(d))
                               : Transferencia::porcentajeCodigo(quint32(indice), quint32(n), quint32(d));
        QCOMPARE(v, valor);
    }

    void cuentaDeBytes_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("texto");
        QTest::addRow("none") << 0 << "0 bytes";
        // One byte takes the singular.
        QTest::addRow("one") << 1 << "1 byte";
        QTest::addRow("many") << 18 << "18 bytes";
    }
    void cuentaDeBytes()
    {
        QFETCH(int, total);
        QFETCH(QString, texto);
        QCOMPARE(Transferencia::textoCuenta(quint32(total)), texto);
    }

    void nombreRepetidoEscribeSinRegistrar()
    {
        Banco b;
        QStringList l = cabecera("1000", "0000", " 1 ", " 0 ");
        b.escribeFichero("P.EJC", l + QStringList({"11", FicheroEjecutable::separador}));
        QVERIFY(b.carga("P.EJC"));
        QStringList otra = cabecera("2000", "0000", " 1 ", " 0 ");
        b.escribeFichero("P.EJC", otra + QStringList({"22", FicheroEjecutable::separador}));
        // The second load of the same name writes its bytes at 2000h but is not listed again.
        QVERIFY(b.carga("P.EJC"));
        QCOMPARE(b.byte(0x2000), quint8(0x22));
        QCOMPARE(b.tabla.entradas(), QStringList({"P.EJC"}));
        // The table keeps the first load's start address, 1000, and PC follows the table, not the
        // second load.
        QCOMPARE(b.tabla.panel(TablaProgramas::DirINSTInicial), QString("1000"));
        QCOMPARE(b.estado.get_PC(), QString("1000"));
    }

    void trigesimoTerceroRechazado()
    {
        Banco b;
        // 32 registered programs fill the table.
        for (int i = 0; i < 32; ++i)
            b.tabla.registra(QString("P%1.EJC").arg(i), 0, 1, 0, 0);
        QStringList l = cabecera("3000", "0000", " 1 ", " 0 ");
        b.escribeFichero("NUEVO.EJC", l + QStringList({"77", FicheroEjecutable::separador}));
        QVERIFY(!b.carga("NUEVO.EJC"));
        QCOMPARE(b.dialogos.registros.size(), 1);
        // The 33rd is refused with a message naming the 32 limit; 3000h is not written and the
        // table keeps its 32 entries.
        QVERIFY(b.dialogos.registros[0].texto.contains("32"));
        QCOMPARE(b.byte(0x3000), quint8(0));
        QCOMPARE(b.tabla.entradas().size(), 32);
    }

    void sinImagenDeMemoria()
    {
        Banco b;
        // With the memory image closed the load is refused with one message and nothing listed.
        b.maquina.baseDatosMemoria.cierra();
        QStringList l = cabecera("3000", "0000", " 1 ", " 0 ");
        b.escribeFichero("P.EJC", l + QStringList({"77", FicheroEjecutable::separador}));
        QVERIFY(!b.carga("P.EJC"));
        QCOMPARE(b.dialogos.registros.size(), 1);
        QVERIFY(b.tabla.entradas().isEmpty());
    }

    void salvarRango()
    {
        Banco b;
        for (int i = 0; i < 16; ++i)
            b.maquina.escribeMemoria(Hex::texto(quint32(0x1000 + i), 4), Hex::texto(quint32(i * 17), 2));
        QCOMPARE(b.salva(b.dir.path(), "S.EJC", "1000", "100F"), SalvadoPrograma::Resultado::Salvado);
        QFile f(b.ruta("S.EJC"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray esperado;
        // A saved file has data address 0000, the code count between spaces, no data, and the
        // separator spelled as below.
        QStringList l = cabecera("1000", "0000", " 16 ", " 0 ");
        for (int i = 0; i < 16; ++i)
            l << Hex::texto(quint32(i * 17), 2);
        l << "---- DaToS ----";
        for (const QString& linea : l)
            esperado += linea.toLatin1() + "\r\n";
        QCOMPARE(f.readAll(), esperado);
        // Nine header lines, 16 bytes and the separator: 26 lines.
        QCOMPARE(l.size(), 26);
    }

    void salvarCuentaDeLineas_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("final");
        QTest::addColumn<int>("numLineas");
        QTest::addColumn<QString>("cuenta");
        // One byte saves 9 + 1 + 1 = 11 lines.
        QTest::addRow("one byte") << "U.EJC" << "7FF0" << "7FF0" << 11 << " 1 ";
        QTest::addRow("the whole memory") << "T.EJC" << "0000" << "FFFF" << 9 + 65536 + 1 << " 65536 ";
    }
    void salvarCuentaDeLineas()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, inicio);
        QFETCH(QString, final);
        QFETCH(int, numLineas);
        QFETCH(QString, cuenta);
        Banco b;
        QCOMPARE(b.salva(b.dir.path(), nombre, inicio, final), SalvadoPrograma::Resultado::Salvado);
        QStringList lineas;
        QString error;
        QVERIFY(ArchivoTexto::leeLineas(b.ruta(nombre), lineas, error));
        QCOMPARE(lineas.size(), numLineas);
        QCOMPARE(lineas[5], cuenta);
    }

    void salvarRechazos()
    {
        Banco b;
        // With no name the save stops and explains with an information box.
        QCOMPARE(b.salva(b.dir.path(), "", "0000", "0001"), SalvadoPrograma::Resultado::NombreVacio);
        QCOMPARE(b.dialogos.registros.last().texto,
                 QString("Expecifique antes un nombre de archivo (existente o no)"));
        QCOMPARE(b.dialogos.registros.last().titulo, QString("Atención"));
        QCOMPARE(b.dialogos.registros.last().icono, IconoMensaje::Informacion);

        // An end before the start is refused before any file is created.
        QCOMPARE(b.salva(b.dir.path(), "R.EJC", "1000", "0FFF"), SalvadoPrograma::Resultado::RangoNegativo);
        QCOMPARE(b.dialogos.registros.last().texto,
                 QString("El rango entre el comienzo de lectura y\r\nel final de la misma ha de ser positivo"));
        QCOMPARE(b.dialogos.registros.last().titulo, QString("Error en el rango de escritura"));
        QVERIFY(!QFile::exists(b.ruta("R.EJC")));

        // A folder that does not exist: the failure's description, titled "Error".
        QCOMPARE(b.salva(b.ruta("no/existe"), "F.EJC", "0000", "0001"), SalvadoPrograma::Resultado::Fallo);
        QCOMPARE(b.dialogos.registros.last().titulo, QString("Error"));
        QCOMPARE(b.dialogos.registros.last().icono, IconoMensaje::Ninguno);
    }

    void salvarEnDiscoLleno()
    {
        // A save the disk refuses gives the system's reason and leaves the
        // old file whole.
        Banco b;
        QCOMPARE(b.salva(b.dir.path(), "S.EJC", "1000", "1003"), SalvadoPrograma::Resultado::Salvado);
        const QByteArray antes = bytesDeArchivo(b.ruta("S.EJC"));
        SalvadoPrograma::Resultado r = SalvadoPrograma::Resultado::Salvado;
        {
            // A limit of 0 lets no file grow.
            DiscoLleno disco(0);
            r = b.salva(b.dir.path(), "S.EJC", "1000", "100F");
        }
        QCOMPARE(r, SalvadoPrograma::Resultado::Fallo);
        QVERIFY2(b.dialogos.registros.last().texto.contains("Fichero demasiado grande"),
                 qPrintable(b.dialogos.registros.last().texto));
        QCOMPARE(b.dialogos.registros.last().titulo, QString("Error"));
        // The refused save leaves the old file byte for byte.
        QCOMPARE(bytesDeArchivo(b.ruta("S.EJC")), antes);
        // The filter matches any name containing S.EJC, so this also shows no other file with that
        // name in it was left behind.
        QCOMPARE(QDir(b.dir.path()).entryList(QDir::Files).filter("S.EJC"), QStringList{"S.EJC"});
    }

    void idaYVuelta()
    {
        Banco b;
        // 40 bytes, 255 down to 216, from 7FF0h to 8017h, across 8000h.
        for (int i = 0; i < 40; ++i)
            b.maquina.escribeMemoria(Hex::texto(quint32(0x7FF0 + i), 4), Hex::texto(quint32(255 - i), 2));
        QCOMPARE(b.salva(b.dir.path(), "R.EJC", "7FF0", "8017"), SalvadoPrograma::Resultado::Salvado);
        // Memory is erased before reloading, so every byte checked comes from the file.
        b.maquina.baseDatosMemoria.borraTodo();
        QVERIFY(b.carga("R.EJC"));
        for (int i = 0; i < 40; ++i)
            QCOMPARE(b.byte(quint16(0x7FF0 + i)), quint8(255 - i));
        // The byte just past the range was not written.
        QCOMPARE(b.byte(0x8018), quint8(0));
        // The loaded row: name, code start 7FF0, code end 8017, and 0000 in both data fields.
        QCOMPARE(b.tabla.programas[0], TablaProgramas::FilaPrograma({"R.EJC", "7FF0", "8017", "0000", "0000"}));
    }

    void dialogoDePosicion_data()
    {
        QTest::addColumn<bool>("inicial");
        QTest::addColumn<std::optional<QString>>("respuesta");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("mensaje");
        // The box starts at 1234; an accepted answer replaces it, padded to four digits in upper
        // case.
        QTest::addRow("short answer padded") << true << std::optional<QString>("a") << "000A" << "";
        QTest::addRow("lower case") << false << std::optional<QString>("ffe0") << "FFE0" << "";
        // Cancel and an empty answer keep 1234 and show nothing; a bad answer keeps it and adds
        // one message naming the initial or final position.
        QTest::addRow("cancel") << true << std::optional<QString>() << "1234" << "";
        QTest::addRow("empty") << true << std::optional<QString>("") << "1234" << "";
        QTest::addRow("not hex") << true << std::optional<QString>("12g4") << "1234"
                                 << "Error en la imputación de la posición inicial";
        QTest::addRow("five digits") << false << std::optional<QString>("12345") << "1234"
                                     << "Error en la imputación de la posición final";
    }
    void dialogoDePosicion()
    {
        QFETCH(bool, inicial);
        QFETCH(std::optional<QString>, respuesta);
        QFETCH(QString, texto);
        QFETCH(QString, mensaje);
        DialogosSimulados dialogos;
        dialogos.respondeEntrada(respuesta);
        QString caja = "1234";
        // Asked and answered as the save window does.
        const SalvadoPrograma::Posicion r = SalvadoPrograma::respondePosicion(
            inicial, dialogos.pregunta(SalvadoPrograma::preguntaPosicion(inicial, caja)));
        // The address is present only for an accepted answer.
        if (r.direccion)
            caja = *r.direccion;
        dialogos.muestra(r.aviso);
        QCOMPARE(caja, texto);
        // The title is the same whether the initial or the final position is asked.
        QCOMPARE(dialogos.registros[0].titulo, QString("Cambiar posición inicial"));
        QCOMPARE(dialogos.registros[0].porDefecto, QString("1234"));
        QCOMPARE(dialogos.registros[0].texto,
                 QString("Escriba la posición %1 desde donde\r\ndesea salvar código").arg(inicial ? "inicial" : "final"));
        QCOMPARE(dialogos.registros.size(), mensaje.isEmpty() ? 1 : 2);
        if (!mensaje.isEmpty())
            QCOMPARE(dialogos.registros[1].texto, mensaje);
    }
};

// Only logic and files are tested, so no GUI application is created.
QTEST_GUILESS_MAIN(TstFicheroEjecutable)
#include "tst_fichero_ejecutable.moc"
