// The assembly text file: the lines written for a program in both views,
// reading both layouts with the number-base conversions, refused and broken
// files, round trips, and the file model that opens and saves programs.
#include "platform/ArchivoTexto.h"
#include "assembler/DocumentoEnsamblador.h"
#include "assembler/FicheroEnsamblador.h"
#include "tests/platform/ArchivosNoOrdinarios.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// These fixed lines must match exactly: the header, the base label and the separator. The read
// tests refuse a header that differs only in case or accent.
const QString H = QStringLiteral("Fichero de texto para el ensamblador de la máquina Tolvera");
const QString TN = QStringLiteral("Tipo Numeración");
const QString SEP = QStringLiteral("---- DaToS ----");

// The count is derived from the number of cells, so it always matches the table. Example: three
// cells give numDatos "3".
ContenidoEnsamblador decimal(const QString& inicio, const QString& datos, QStringList celdas)
{
    ContenidoEnsamblador c;
    c.numeracion = Numeracion::Decimal;
    c.CPInicial = inicio;
    c.initDatos = datos;
    c.numDatos = QString::number(celdas.size());
    c.datos = celdas;
    return c;
}

// All other fields keep the ContenidoEnsamblador defaults. The "new program" row shows these
// written as 1000, 0500, a count of 20, twenty "00" cells and the hexadecimal base.
ContenidoEnsamblador conTexto(const QString& texto, const QString& comentario = {})
{
    ContenidoEnsamblador c;
    c.texto = texto;
    c.comentario = comentario;
    return c;
}

QStringList ceros(int n)
{
    return QStringList(n, QStringLiteral("00"));
}

/// A content no file gives, to see that a refused read leaves it alone.
ContenidoEnsamblador previo()
{
    ContenidoEnsamblador c = conTexto(QStringLiteral("MOV A,B"), QStringLiteral("anterior"));
    c.CPInicial = QStringLiteral("2000");
    c.datos = QStringList{QStringLiteral("AA")};
    c.numDatos = QStringLiteral("1");
    return c;
}

void escribeLineas(const QString& ruta, const QStringList& lineas)
{
    QString error;
    // QVERIFY2 inside a void helper returns only from the helper on failure. The test is marked
    // failed but the caller goes on.
    QVERIFY2(ArchivoTexto::escribeLineas(ruta, lineas, error), qPrintable(error));
}

QByteArray contenidoDe(const QString& ruta)
{
    QFile f(ruta);
    // A file that can't be opened reads as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Needed so QTest columns and QFETCH can carry these types.
Q_DECLARE_METATYPE(ContenidoEnsamblador)
Q_DECLARE_METATYPE(Numeracion)
Q_DECLARE_METATYPE(FicheroEnsamblador::Lectura)

class TstFicheroEnsamblador : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void escritura_data()
    {
        QTest::addColumn<ContenidoEnsamblador>("contenido");
        // The layout is: header, start, data start, count, base label, base name, comment, program
        // lines, separator, then one line per cell.
        QTest::addColumn<QStringList>("lineas");

        QTest::addRow("new program")
            << conTexto(QStringLiteral("NOP\r\nRET"), QStringLiteral("guía"))
            << (QStringList{H, "1000", "0500", "20", TN, "hexadecimal", "guía", "NOP", "RET", SEP} + ceros(20));
        // The decimal view is written in hex. 4096 becomes 1000, 1280 becomes 0500, and the cells
        // 255, 5 and 10 become FF, 05 and 0A. An empty comment and an empty text each give an
        // empty line.
        QTest::addRow("decimal view converts addresses and data")
            << decimal("4096", "1280", {"255", "5", "10"})
            << QStringList{H, "1000", "0500", "3", TN, "decimal", "", "", SEP, "FF", "05", "0A"};
        // 65535 is written as FFFF. With no cells, the file ends at the separator.
        QTest::addRow("decimal view top of memory")
            << decimal("65535", "0", {}) << QStringList{H, "FFFF", "0000", "0", TN, "decimal", "", "", SEP};
        ContenidoEnsamblador tecleado;
        tecleado.CPInicial = "1a";
        tecleado.initDatos = "  500";
        tecleado.numDatos = "2";
        tecleado.datos = {"f", "ZZ"};
        // The hexadecimal view copies fields as typed, with no checks. Lowercase letters, leading
        // spaces and "ZZ" all pass through.
        QTest::addRow("hexadecimal view writes what was typed")
            << tecleado << QStringList{H, "1a", "  500", "2", TN, "hexadecimal", "", "", SEP, "f", "ZZ"};
        ContenidoEnsamblador abc;
        abc.numDatos = "abc";
        // A count that is not a number, or is negative, is written as typed and no cell lines
        // follow.
        QTest::addRow("count that is no number")
            << abc << QStringList{H, "1000", "0500", "abc", TN, "hexadecimal", "", "", SEP};
        ContenidoEnsamblador menos;
        menos.numDatos = "-5";
        QTest::addRow("negative count") << menos << QStringList{H, "1000", "0500", "-5", TN, "hexadecimal", "", "", SEP};
        ContenidoEnsamblador pocos;
        pocos.numDatos = "2";
        pocos.datos = {"01", "02", "03"};
        // Only as many cells as the count are written: a count of 2 over three cells writes 01 and
        // 02.
        QTest::addRow("count below the cells")
            << pocos << QStringList{H, "1000", "0500", "2", TN, "hexadecimal", "", "", SEP, "01", "02"};
        ContenidoEnsamblador finLinea = conTexto("NOP\r\n");
        finLinea.numDatos = "0";
        // A trailing line break produces one last empty program line before the separator.
        QTest::addRow("text ending with a line break")
            << finLinea << QStringList{H, "1000", "0500", "0", TN, "hexadecimal", "", "NOP", "", SEP};
        ContenidoEnsamblador lf = conTexto("NOP\nRET\rCMA");
        lf.numDatos = "0";
        // CR LF, a lone LF and a lone CR each split a line.
        QTest::addRow("any line break")
            << lf << QStringList{H, "1000", "0500", "0", TN, "hexadecimal", "", "NOP", "RET", "CMA", SEP};
    }
    void escritura()
    {
        QFETCH(ContenidoEnsamblador, contenido);
        QFETCH(QStringList, lineas);
        QStringList l;
        QString error;
        // Builds the lines in memory, without touching the disk.
        QVERIFY2(FicheroEnsamblador::lineas(contenido, l, error), qPrintable(error));
        QCOMPARE(l, lineas);
    }

    void escrituraRechazada_data()
    {
        QTest::addColumn<ContenidoEnsamblador>("contenido");
        QTest::addColumn<QString>("mensaje");
        QTest::addRow("decimal start not a number")
            << decimal("abc", "0", {}) << "La posición inicial \"abc\" no es un número decimal de 0 a 65535.";
        QTest::addRow("decimal data address above 65535")
            << decimal("0", "65536", {}) << "El inicio de datos \"65536\" no es un número decimal de 0 a 65535.";
        QTest::addRow("decimal cell above 255")
            << decimal("0", "0", {"1", "256"}) << "El dato 2 \"256\" no es un número decimal de 0 a 255.";
        ContenidoEnsamblador mas;
        // A count above the number of cells is refused, unlike a count below it, which just
        // truncates. Twenty default cells against 21 fails.
        mas.numDatos = "21";
        QTest::addRow("count above the cells")
            << mas << "El número de datos (21) es mayor que el de celdas de la tabla de datos (20).";
    }
    void escrituraRechazada()
    {
        QFETCH(ContenidoEnsamblador, contenido);
        QFETCH(QString, mensaje);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("viejo.ASS");
        escribeLineas(ruta, {"el programa de antes"});
        const QByteArray antes = contenidoDe(ruta);

        QString error;
        // A refused write leaves the old file's bytes unchanged and adds no other file to the
        // folder.
        QVERIFY(!FicheroEnsamblador::escribe(ruta, contenido, error));
        QCOMPARE(error, mensaje);
        QCOMPARE(contenidoDe(ruta), antes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"viejo.ASS"});
    }

    void bytesEnDisco()
    {
        QTemporaryDir dir;
        const QString ruta = dir.filePath("p.ASS");
        ContenidoEnsamblador c = conTexto("NOP", "código");
        c.numDatos = "1";
        c.datos = {"7F"};
        QString error;
        QVERIFY2(FicheroEnsamblador::escribe(ruta, c, error), qPrintable(error));
        // Every line, including the last, ends in CR LF, and each accented letter takes one byte.
        // The literal is split after \xF3 because a hex escape would otherwise also consume the
        // following d.
        QCOMPARE(contenidoDe(ruta), QByteArray("Fichero de texto para el ensamblador de la m\xE1quina Tolvera\r\n"
                                               "1000\r\n0500\r\n1\r\nTipo Numeraci\xF3n\r\nhexadecimal\r\n"
                                               "c\xF3" "digo\r\nNOP\r\n---- DaToS ----\r\n7F\r\n"));
    }

    void idaYVuelta_data()
    {
        QTest::addColumn<ContenidoEnsamblador>("contenido");
        QTest::addRow("new program") << ContenidoEnsamblador();
        QTest::addRow("program with comment")
            << conTexto("inicio: MVI 5, A\r\n\tJMP inicio ; vuelta", "Programa de código");
        QTest::addRow("text ending with a line break") << conTexto("NOP\r\n");
        QTest::addRow("text of empty lines") << conTexto("\r\n\r\n");
        // The cells "07" and "00" survive the round trip because decimal reading pads values to
        // two digits.
        QTest::addRow("decimal view") << decimal("4096", "128", {"255", "10", "07", "00"});
        // 49152 and 65535 are written as C000 and FFFF and must come back as the same decimal
        // text.
        QTest::addRow("decimal top values") << decimal("65535", "49152", {"255"});
        ContenidoEnsamblador sinDatos = conTexto("RET");
        sinDatos.numDatos = "0";
        sinDatos.datos = {};
        QTest::addRow("no data") << sinDatos;
    }
    void idaYVuelta()
    {
        QFETCH(ContenidoEnsamblador, contenido);
        QTemporaryDir dir;
        const QString ruta = dir.filePath("p.ASS");
        QString error;
        QVERIFY2(FicheroEnsamblador::escribe(ruta, contenido, error), qPrintable(error));
        // Files with a base line read back the same in either view: the base line, not the view
        // argument, decides the result.
        for (Numeracion vista : {Numeracion::Hexadecimal, Numeracion::Decimal}) {
            ContenidoEnsamblador leido;
            QCOMPARE(FicheroEnsamblador::lee(ruta, vista, leido, error), FicheroEnsamblador::Lectura::Leido);
            QCOMPARE(leido, contenido);
        }
    }

    void lectura_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<Numeracion>("vista");
        QTest::addColumn<ContenidoEnsamblador>("esperado");

        ContenidoEnsamblador antiguo = conTexto("NOP\r\nRET", "mi comentario");
        antiguo.numDatos = "2";
        antiguo.datos = {"0A", "FF"};
        // The older layout has no base label or base name lines; the comment follows the count
        // directly.
        const QStringList lineasAntiguo{H, "1000", "0500", "2", "mi comentario", "NOP", "RET", SEP, "0A", "FF"};
        QTest::addRow("older layout") << lineasAntiguo << Numeracion::Hexadecimal << antiguo;
        ContenidoEnsamblador antiguoDecimal = decimal("4096", "1280", {"10", "255"});
        antiguoDecimal.comentario = "mi comentario";
        antiguoDecimal.texto = "NOP\r\nRET";
        // With no base line, the view argument decides. Here 1000 becomes 4096, 0500 becomes 1280,
        // 0A becomes 10 and FF becomes 255.
        QTest::addRow("older layout in the decimal view") << lineasAntiguo << Numeracion::Decimal << antiguoDecimal;

        ContenidoEnsamblador c000 = decimal("49152", "0", {"00", "07", "255"});
        // The file's own base wins over the hexadecimal view. C000 becomes 49152 and 0000 becomes
        // "0". The cells 0, 7 and lowercase ff become 00, 07 and 255.
        QTest::addRow("decimal file")
            << QStringList{H, "C000", "0000", "3", TN, "decimal", "", "", SEP, "0", "7", "ff"} << Numeracion::Hexadecimal
            << c000;

        ContenidoEnsamblador otraBase = conTexto("");
        otraBase.numDatos = "0";
        otraBase.datos = {};
        QTest::addRow("any other base is hexadecimal")
            << QStringList{H, "1000", "0500", "0", TN, "Decimal", "", "", SEP} << Numeracion::Decimal << otraBase;

        ContenidoEnsamblador corte = conTexto("NOP");
        corte.numDatos = "2";
        corte.datos = {"RET", SEP};
        // The first separator ends the text. Later lines, including a second separator, are data
        // cells, kept as text in the hex view.
        QTest::addRow("a program line reading the separator ends the text")
            << QStringList{H, "1000", "0500", "2", TN, "hexadecimal", "", "NOP", SEP, "RET", SEP}
            << Numeracion::Hexadecimal << corte;

        ContenidoEnsamblador faltan = conTexto("NOP");
        faltan.numDatos = "3";
        faltan.datos = {"11", "00", "00"};
        // Missing cells are filled with "00" up to the count, here 3.
        QTest::addRow("fewer data lines than the count")
            << QStringList{H, "1000", "0500", "3", TN, "hexadecimal", "", "NOP", SEP, "11"} << Numeracion::Hexadecimal
            << faltan;

        ContenidoEnsamblador abc = conTexto("NOP");
        abc.numDatos = "0";
        abc.datos = {};
        QTest::addRow("count that is no number")
            << QStringList{H, "1000", "0500", "abc", TN, "hexadecimal", "", "NOP", SEP} << Numeracion::Hexadecimal << abc;
    }
    void lectura()
    {
        QFETCH(QStringList, lineas);
        QFETCH(Numeracion, vista);
        QFETCH(ContenidoEnsamblador, esperado);
        ContenidoEnsamblador c = previo();
        QString error;
        // interpreta works on lines already read, so no file is needed.
        QCOMPARE(FicheroEnsamblador::interpreta(lineas, vista, c, error), FicheroEnsamblador::Lectura::Leido);
        QCOMPARE(c, esperado);
    }

    void lecturaRechazada_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<FicheroEnsamblador::Lectura>("lectura");
        QTest::addColumn<QString>("mensaje");
        using L = FicheroEnsamblador::Lectura;
        // The header is compared exactly, case and accents included, and any mismatch is
        // Incompatible rather than Fallo.
        QTest::addRow("header in other case")
            << QStringList{"fichero de texto para el ensamblador de la máquina Tolvera", "1000", "0500", "0", "", SEP}
            << L::Incompatible << "Formato de archivo incompatible";
        QTest::addRow("header without accent")
            << QStringList{"Fichero de texto para el ensamblador de la maquina Tolvera", "1000", "0500", "0", "", SEP}
            << L::Incompatible << "Formato de archivo incompatible";
        QTest::addRow("empty file") << QStringList{} << L::Fallo << "El archivo termina antes de la línea 1.";
        QTest::addRow("ends before line 5")
            << QStringList{H, "1000", "0500"} << L::Fallo << "El archivo termina antes de la línea 4.";
        QTest::addRow("ends after the base line")
            << QStringList{H, "1000", "0500", "0", TN, "decimal"} << L::Fallo
            << "El archivo termina antes de la línea 7.";
        QTest::addRow("no separator")
            << QStringList{H, "1000", "0500", "0", TN, "hexadecimal", "", "NOP"} << L::Fallo
            << "Falta la línea \"---- DaToS ----\" que cierra el programa.";
        // More cells than the count is a failure, while fewer is padded.
        QTest::addRow("more data lines than the count")
            << QStringList{H, "1000", "0500", "1", TN, "hexadecimal", "", "NOP", SEP, "01", "02"} << L::Fallo
            << "El archivo tiene 2 datos y su cabecera solo anuncia 1.";
        QTest::addRow("decimal file with a data value that is no hex")
            << QStringList{H, "1000", "0500", "2", TN, "decimal", "", "NOP", SEP, "01", "ZZ"} << L::Fallo
            << "Línea 11: \"ZZ\" no es un número hexadecimal de 0 a FFFF.";
        QTest::addRow("decimal file with a start that is no hex")
            << QStringList{H, "10G0", "0500", "0", TN, "decimal", "", "NOP", SEP} << L::Fallo
            << "Línea 2: \"10G0\" no es un número hexadecimal de 0 a FFFF.";
        // A count above 65536, the size of the address space, is refused.
        QTest::addRow("count beyond memory")
            << QStringList{H, "1000", "0500", "70000", TN, "hexadecimal", "", "NOP", SEP} << L::Fallo
            << "Línea 4: el número de datos 70000 es mayor que 65536.";
    }
    void lecturaRechazada()
    {
        QFETCH(QStringList, lineas);
        QFETCH(FicheroEnsamblador::Lectura, lectura);
        QFETCH(QString, mensaje);
        ContenidoEnsamblador c = previo();
        QString error;
        QCOMPARE(FicheroEnsamblador::interpreta(lineas, Numeracion::Decimal, c, error), lectura);
        QCOMPARE(error, mensaje);
        // A refused read leaves the content unchanged, so the read is all or nothing.
        QCOMPARE(c, previo());
    }

    void titulo_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<QString>("titulo");
        QTest::addRow("new program") << DocumentoEnsamblador::sinTitulo << "Ensamblador de Vescora [Sin Título]";
        // The title takes the name up to its first dot: "a.b.ass" gives "a", and a name with no
        // dot is used whole.
        QTest::addRow("two dots") << "a.b.ass" << "Ensamblador de Vescora [a]";
        QTest::addRow("no dot") << "prog" << "Ensamblador de Vescora [prog]";
    }
    void titulo()
    {
        QFETCH(QString, nombre);
        QFETCH(QString, titulo);
        DocumentoEnsamblador d;
        d.programaEnsamblador = nombre;
        QCOMPARE(d.titulo(), titulo);
    }

    void abreRechazadoNoCambiaNada_data()
    {
        QTest::addColumn<QStringList>("lineas");
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("motivo");
        // clase picks what sits at the path. "fichero" writes the given lines, an empty clase
        // leaves the path missing, "tuberia" makes a named pipe, and "grande" makes a file one
        // byte over tamanoMaximo.
        QTest::addRow("not an assembly file") << QStringList{"otra cosa"} << "fichero" << "Atención" << "";
        QTest::addRow("missing file") << QStringList{} << "" << "Error en la Apertura" << "";
        QTest::addRow("cut short") << QStringList{H, "1000", "0500", "0", TN, "hexadecimal", "", "NOP"} << "fichero"
                                   << "Error en la Apertura" << "";
        QTest::addRow("a named pipe") << QStringList{} << "tuberia" << "Error en la Apertura"
                                      << "no es un fichero normal";
        QTest::addRow("past the size bound") << QStringList{} << "grande" << "Error en la Apertura"
                                             << "ocupa más de 16 MB";
    }
    void abreRechazadoNoCambiaNada()
    {
        QFETCH(QStringList, lineas);
        QFETCH(QString, clase);
        QFETCH(QString, titulo);
        QFETCH(QString, motivo);
        QTemporaryDir antes;
        QTemporaryDir otra;
        const QString ruta = QDir(otra.path()).filePath("malo.ASS");
        // Held until the test ends so the pipe still exists while abre runs.
        std::unique_ptr<TuberiaConNombre> tuberia;
        if (clase == "fichero")
            escribeLineas(ruta, lineas);
        else if (clase == "tuberia")
            QVERIFY((tuberia = std::make_unique<TuberiaConNombre>(ruta))->valida());
        else if (clase == "grande")
            QVERIFY(creaArchivoDeTamano(ruta, ArchivoTexto::tamanoMaximo + 1));

        DocumentoEnsamblador d;
        d.carpeta = antes.path();
        d.programaEnsamblador = "previo.ass";
        d.contenido = previo();
        // A marked, filled-in document, so that any change made by a failed open would show.
        d.textoModificado = true;
        const auto a = d.abre(otra.path(), "malo.ASS");
        QVERIFY(!a.abierto());
        QCOMPARE(a.titulo, titulo);
        QVERIFY(!a.mensaje.isEmpty());
        // An empty motivo is contained in every message, so those rows only check that some
        // message exists.
        QVERIFY2(a.mensaje.contains(motivo), qPrintable(a.mensaje));
        QCOMPARE(d.carpeta, antes.path());
        QCOMPARE(d.programaEnsamblador, QStringLiteral("previo.ass"));
        QVERIFY(d.textoModificado);
        QCOMPARE(d.contenido, previo());
    }

    void abreYGuarda()
    {
        QTemporaryDir dir;
        escribeLineas(dir.filePath("uno.ASS"), {H, "C000", "0500", "1", TN, "decimal", "uno", "NOP", SEP, "FF"});
        DocumentoEnsamblador d;
        // A folder that must be replaced by the one opened from.
        d.carpeta = "/nowhere";
        d.textoModificado = true;
        QVERIFY(d.abre(dir.path(), "uno.ASS").abierto());
        QCOMPARE(d.carpeta, dir.path());
        QCOMPARE(d.programaEnsamblador, QStringLiteral("uno.ASS"));
        QCOMPARE(d.titulo(), QStringLiteral("Ensamblador de Vescora [uno]"));
        QVERIFY(!d.textoModificado);
        // The file says decimal, so C000 reads as 49152 and FF as 255.
        QCOMPARE(d.contenido.CPInicial, QStringLiteral("49152"));
        QCOMPARE(d.contenido.datos, QStringList{"255"});

        // A copy written under another name leaves the name and the mark.
        d.textoModificado = true;
        QString error;
        QVERIFY2(d.guarda("copia.$$$", false, error), qPrintable(error));
        QCOMPARE(d.programaEnsamblador, QStringLiteral("uno.ASS"));
        QVERIFY(d.textoModificado);
        QVERIFY(QFile::exists(dir.filePath("copia.$$$")));

        // Saving takes the name over and clears the mark.
        QVERIFY2(d.guarda("dos.ASS", true, error), qPrintable(error));
        QCOMPARE(d.programaEnsamblador, QStringLiteral("dos.ASS"));
        QVERIFY(!d.textoModificado);
        QCOMPARE(contenidoDe(dir.filePath("dos.ASS")), contenidoDe(dir.filePath("copia.$$$")));

        // A failed save changes neither the file nor the name.
        d.textoModificado = true;
        // Two data cells against one cell makes the save fail with the count-above-cells error.
        d.contenido.numDatos = "2";
        QVERIFY(!d.guarda("uno.ASS", true, error));
        QCOMPARE(d.programaEnsamblador, QStringLiteral("dos.ASS"));
        QVERIFY(d.textoModificado);
        // Reopening shows uno.ASS still holds its old comment. This also replaces the document
        // content with that file's.
        QVERIFY(d.abre(dir.path(), "uno.ASS").abierto());
        QCOMPARE(d.contenido.comentario, QStringLiteral("uno"));

        // Save as: another folder, taken over only when written.
        QTemporaryDir otra;
        // guardaComo takes both the folder and the name once the file is written.
        QVERIFY2(d.guardaComo(otra.path(), "tres.ASS", error), qPrintable(error));
        QCOMPARE(d.carpeta, otra.path());
        QCOMPARE(d.programaEnsamblador, QStringLiteral("tres.ASS"));
        QVERIFY(QFile::exists(QDir(otra.path()).filePath("tres.ASS")));
    }
};

// No QApplication is created, since nothing here needs widgets or an event loop.
QTEST_APPLESS_MAIN(TstFicheroEnsamblador)
#include "tst_fichero_ensamblador.moc"
