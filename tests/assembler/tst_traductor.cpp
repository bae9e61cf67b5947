// The two passes: whole programs to byte-exact executable and Intel HEX
// files, the error messages and marked lines, the temporary copy, the data
// section, and a translated program loaded and run on the machine.
#include "tests/core/MaquinaPrueba.h"
#include "platform/ArchivoTexto.h"
#include "tests/assembler/CarpetaPrueba.h"
#include "tests/platform/DiscoLleno.h"
#include "assembler/CopiaTemporal.h"
#include "assembler/DocumentoEnsamblador.h"
#include "core/FicheroEjecutable.h"
#include "panel/logica/TablaProgramas.h"
#include "assembler/Traductor.h"
#include "panel/logica/Transferencia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Tipo = ResultadoTraduccion::Tipo;
// The separator written between the code bytes and the data bytes of an executable. Translation
// also stops reading the program at this text.
const QString SEP = QStringLiteral("---- DaToS ----");

// Builds the nine header lines of an executable: four label and value pairs and the label before
// the code bytes. The byte count is given with a blank on each side (" 3 "), and the data count is
// written as typed, blanks included.
QStringList cabecera(const QString& inicio, const QString& datos, const QString& bytes, const QString& numDatos)
{
    return {QStringLiteral("//posición de la primera instrucción máquina:"), inicio,
            QStringLiteral("//posición del primer dato del programa:"), datos,
            QStringLiteral("//numero total de lineas del programa:"), bytes,
            QStringLiteral("//numero total de datos:"), numDatos,
            QStringLiteral("//Listado en código máquina (en hexadecimal):")};
}

// An unreadable or missing file gives an empty array, so a missing file compares equal to an empty
// one.
QByteArray bytesDe(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// A program in a temporary folder of its own, with no data unless a test
/// gives some.
struct Banco : CarpetaPrueba {
    DocumentoEnsamblador doc;

    // The program is named prueba.ass, so the outputs land beside it as prueba.ejc or prueba.hex.
    // The data count and cells are cleared so the only data is what a test sets.
    Banco()
    {
        doc.carpeta = dir.path();
        doc.programaEnsamblador = QStringLiteral("prueba.ass");
        doc.contenido.numDatos = QStringLiteral("0");
        doc.contenido.datos.clear();
    }
    // Uses a fresh Traductor on each call, so nothing carries over between translations. intel
    // chooses Intel HEX instead of the executable format.
    ResultadoTraduccion traduce(const QString& texto, bool intel = false)
    {
        doc.contenido.texto = texto;
        Traductor t;
        return t.traduce(doc, intel);
    }
    // Lists files and folders alike, so a left-over temporary copy, a stray output or a folder in
    // the way all show up.
    QStringList archivos() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
};

// After each translation the temporary copy, named by CopiaTemporal::nombre, must be gone from the
// program's folder.
#define SIN_COPIA(banco) QVERIFY2(!QFile::exists((banco).ruta(CopiaTemporal::nombre)), "the temporary copy is left")

} // namespace

class TstTraductor : public QObject
{
    Q_OBJECT

    ImagenCompartida imagen;

private Q_SLOTS:
    void golden_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<bool>("intel");
        QTest::addColumn<QString>("salida");
        QTest::addRow("sum into executable") << "suma.ASS" << false << "suma.ejc";
        QTest::addRow("sum into Intel HEX") << "suma.ASS" << true << "suma.hex";
        QTest::addRow("decimal view into executable") << "ceros.ASS" << false << "ceros.ejc";
        QTest::addRow("decimal view into Intel HEX") << "ceros.ASS" << true << "ceros.hex";
    }
    // The sample program is opened through doc.abre, so its own saved settings replace the bank's.
    // The output must match the stored file byte for byte, and the folder must hold just the
    // program and that output.
    void golden()
    {
        QFETCH(QString, programa);
        QFETCH(bool, intel);
        QFETCH(QString, salida);
        Banco b;
        const QDir golden(QStringLiteral(GOLDEN_ENSAMBLADOR));
        QVERIFY(QFile::copy(golden.filePath(programa), b.ruta(programa)));
        const auto a = b.doc.abre(b.dir.path(), programa);
        QVERIFY2(a.abierto(), qPrintable(a.mensaje));

        Traductor t;
        const ResultadoTraduccion r = t.traduce(b.doc, intel);
        QVERIFY2(r.exito(), qPrintable(r.mensaje));
        QCOMPARE(r.salida, b.ruta(salida));
        QCOMPARE(bytesDe(r.salida), bytesDe(golden.filePath(salida)));
        SIN_COPIA(b);
        QCOMPARE(b.archivos(), QStringList({programa, salida}));
    }

    // A jump stores its target minus one, little-endian: FIN at 0100h is stored as 00FFh, "FF 00".
    // A target of 0000h wraps to FFFFh. MVI to SP stores 1234h as "34 12" with no adjustment. From
    // FFFBh the five bytes end exactly on FFFFh, and JMP FIN stores FFFCh − 1 = FFFBh.
    void codigoEjecutable_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("codigo");
        QTest::addRow("empty program") << "" << "1000" << "";
        QTest::addRow("a constant adds no byte") << "DEFINE KA 5" << "1000" << "";
        QTest::addRow("jump stores its target minus 1") << "FIN: JMP FIN" << "0100" << "74 FF 00";
        QTest::addRow("call to 0000h stores FFFFh") << "CALL [0000H]" << "1000" << "7A FF FF";
        QTest::addRow("MVI to SP stores its value")
            << "MVI 1234H, SP\nLDA 0ABCDH\nSTA 0102H" << "1000" << "65 34 12 70 CD AB 71 02 01";
        QTest::addRow("last byte at FFFFh") << "NOP\nFIN: NOP\nJMP FIN" << "fffb" << "FF FF 74 FB FF";
        // The constant is used before its DEFINE, yet its value is filled in. MVI KN, A takes two
        // bytes, so L is at 1002h and JMP L stores 1001h, "01 10". With SP, MVI takes three bytes,
        // so L is at 1003h and 1002h is stored.
        QTest::addRow("constant declared further down")
            << "MVI KN, A\nL: NOP\nJMP L\nDEFINE KN 7" << "1000" << "64 07 FF 74 01 10";
        QTest::addRow("constant declared further down, to SP")
            << "MVI KS, SP\nL: JMP L\nDEFINE KS 0FF00H" << "1000" << "65 00 FF 74 02 10";
        QTest::addRow("comments cut") << "NOP ; uno; dos\n   ; solo\nRET;" << "1000" << "FF 7B";
        QTest::addRow("program ends at the separator") << "NOP\n---- DaToS ----\nBASURA" << "1000" << "FF";
    }
    // The expected file is the header (the start address as given, data at 0500, the byte count, a
    // data count of "0"), one byte per line, and the separator, with nothing after it.
    void codigoEjecutable()
    {
        QFETCH(QString, texto);
        QFETCH(QString, inicio);
        QFETCH(QString, codigo);
        Banco b;
        b.doc.contenido.CPInicial = inicio;
        const auto r = b.traduce(texto);
        QVERIFY2(r.exito(), qPrintable(r.mensaje));
        const QStringList bytes = codigo.split(u' ', Qt::SkipEmptyParts);
        QCOMPARE(b.lineas("prueba.ejc"),
                 cabecera(inicio, "0500", QStringLiteral(" %1 ").arg(bytes.size()), "0") + bytes + QStringList{SEP});
        SIN_COPIA(b);
    }

    void etiquetas_data()
    {
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("direccion");
        QTest::addRow("third byte from 8000h") << "8000" << "NOP\nNOP\nL: NOP" << "L" << "8002";
        QTest::addRow("last byte at FFFFh") << "FFFE" << "NOP\nFIN: NOP" << "FIN" << "FFFF";
        QTest::addRow("after a constant declared further down")
            << "1000" << "OUT KP\nL: NOP\nDEFINE KP 1" << "L" << "1002";
        QTest::addRow("after a jump") << "1000" << "JMP L\nL:" << "L" << "1003";
    }
    // ensambla is called directly and the label's address is read back from the coder as four hex
    // digits. OUT and MVI take two bytes and JMP takes three, which places L at 1002h and 1003h in
    // the last two rows.
    void etiquetas()
    {
        QFETCH(QString, inicio);
        QFETCH(QString, texto);
        QFETCH(QString, etiqueta);
        QFETCH(QString, direccion);
        Banco b;
        b.doc.contenido.CPInicial = inicio;
        b.doc.contenido.texto = texto;
        Traductor t;
        QVERIFY(t.ensambla(b.doc).exito());
        const Codificador& c = t.codificador();
        QCOMPARE(c.direccion(etiqueta, false), direccion);
    }

    // Only numDatos cells are written, so "77" and the unread cells are left out. Hexadecimal
    // cells are copied as typed ("a" stays lower case). Decimal cells become two hex digits: 010
    // gives 0A.
    void datos_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("numDatos");
        QTest::addColumn<QStringList>("celdas");
        QTest::addColumn<QStringList>("lineas");
        QTest::addRow("hexadecimal cells unchanged") << false << "2" << QStringList{"a", "FF", "77"}
                                                     << QStringList{"a", "FF"};
        QTest::addRow("decimal cells as two hex digits") << true << "3" << QStringList{"5", "255", "010"}
                                                         << QStringList{"05", "FF", "0A"};
        QTest::addRow("count with blanks") << false << " 1 " << QStringList{"12"} << QStringList{"12"};
        QTest::addRow("no data") << false << "0" << QStringList{"12"} << QStringList{};
    }
    void datos()
    {
        QFETCH(bool, decimal);
        QFETCH(QString, numDatos);
        QFETCH(QStringList, celdas);
        QFETCH(QStringList, lineas);
        Banco b;
        ContenidoEnsamblador& c = b.doc.contenido;
        c.numeracion = decimal ? Numeracion::Decimal : Numeracion::Hexadecimal;
        c.CPInicial = decimal ? "4096" : "1000";
        c.initDatos = decimal ? "1280" : "0500";
        c.numDatos = numDatos;
        c.datos = celdas;
        const auto r = b.traduce("NOP");
        QVERIFY2(r.exito(), qPrintable(r.mensaje));
        // The header gives the start address and data address in hexadecimal (1000 and 0500) even
        // in the decimal view. The data count is written as typed.
        const QStringList esperadas = cabecera("1000", "0500", " 1 ", numDatos) + QStringList{"FF", SEP} + lineas;
        QCOMPARE(b.lineas("prueba.ejc"), esperadas);
    }

    // Each row gives the program, start address, data count, cells, and the expected type, pass,
    // line and message. The fila helper fixes start 1000h and no data. Unknown labels and
    // constants, and constants declared further down, are judged in pass 2. Syntax, numbers and
    // duplicates are judged in pass 1. Some messages carry the "Error en la linea" prefix and some
    // come alone.
    void errores_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("numDatos");
        QTest::addColumn<QStringList>("celdas");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("pasada");
        QTest::addColumn<int>("linea");
        QTest::addColumn<QString>("mensaje");
        const int S = int(Tipo::ErrorSentencia);
        const int F = int(Tipo::Fallo);
        auto fila = [](const char* nombre, const char* texto, int tipo, int pasada, int linea, const QString& m) {
            QTest::addRow("%s", nombre) << QString::fromUtf8(texto) << "1000" << "0" << QStringList{} << tipo << pasada
                                        << linea << m;
        };
        fila("unknown label", "NOP\nNOP\nJMP NINGUNA", S, 2, 3,
             "Error en la linea 3: \r\nLa etiqueta NINGUNA no existe");
        fila("unknown label after a label", "L: CALL nada ; nunca", S, 2, 1,
             "Error en la linea 1: \r\nLa etiqueta NADA no existe");
        fila("range message alone", "NOP\nNOP\nNOP\nMVI 300, A", S, 1, 4,
             "El número a mover ha de encontrarse \r\ndentro del rango de 00h a FFh");
        fila("label declared twice", "FIN:\nNOP\nNOP\nNOP\nNOP\nNOP\nNOP\nNOP\nfin: NOP", S, 1, 9,
             "Error en la linea 9: \r\nMultiple declaración de la etiqueta FIN");
        fila("syntax", "NOP\nHLT ; parar", S, 1, 2, "Error de Sintaxis en la linea 2.");
        fila("RET with operand", "RET X", S, 1, 1, "Error de Sintaxis en la linea 1.");
        fila("constant name", "DEFINE TOPE 1", S, 1, 1,
             "Error en la linea 1: \r\nDeclaración de constante erronea.\r\nLos nombres de las constantes empiezan por K");
        fila("constant declared twice", "DEFINE KA 1\nDEFINE KA 2", S, 1, 2, "Multiple declaración de la constante KA");
        fila("unknown constant", "NOP\nADI KNADA", S, 2, 2, "Error en la linea 2: \r\nLa constante KNADA no existe");
        fila("constant further down out of range", "MVI KG, A\nDEFINE KG 300", S, 2, 1,
             "El número a mover ha de encontrarse \r\ndentro del rango de 00h a FFh");
        fila("constant further down, wrong register", "MVI KX, F\nDEFINE KX 1", S, 2, 1,
             "Error de Sintaxis en la linea 1.");
        // A statement that cannot be read is a wrong statement like any
        // other: its line, and the reason after it.
        fila("number that is no number", "NOP\nADI 12X", S, 1, 2,
             "Error en la linea 2: \r\nNo se puede leer \"12X\" como número.");
        fila("fraction", "NOP\nADI 1.5", S, 1, 2, "Error en la linea 2: \r\nNo se puede leer \"1.5\" como número.");
        fila("extra operand", "NOP\nSTA 0510H, PATATA", S, 1, 2,
             "Error en la linea 2: \r\nNo se puede leer \"0510H, PATATA\" como número.");
        fila("extra operand after a byte", "OUT 1 2", S, 1, 1,
             "Error en la linea 1: \r\nNo se puede leer \"1 2\" como número.");
        fila("extra register", "MOV A, B, C", S, 1, 1, "Error de Sintaxis en la linea 1.");
        fila("label between brackets", "NOP\nNOP\nJMP [FIN]", S, 1, 3,
             "Error en la linea 3: \r\nNo se puede leer \"FIN\" como número.");
        fila("constant between brackets", "DEFINE KF 1\nCALL [KF]", S, 1, 2,
             "Error en la linea 2: \r\nNo se puede leer \"KF\" como número.");
        fila("label with a blank", "JMP FIN X\nFIN: NOP", S, 2, 1,
             "Error en la linea 1: \r\nLa etiqueta FIN X no existe");
        fila("hex digits that are none", "LDA 0GH", S, 1, 1,
             "Error en la linea 1: \r\nNo se puede leer \"0GH\" como número.");
        fila("constant value that is no number", "NOP\nDEFINE KB XYZ", S, 1, 2,
             "Error en la linea 2: \r\nNo se puede leer \"XYZ\" como número.");
        {
            QStringList etiquetas;
            for (int i = 1; i <= 501; ++i)
                etiquetas << QStringLiteral("L%1:").arg(i);
            QTest::addRow("a 501st label") << etiquetas.join(u'\n') << "1000" << "0" << QStringList{} << S << 1 << 501
                                           << "Error en la linea 501: \r\nNo caben más de 500 etiquetas en un programa.";
        }
        fila("suffix without digits", "ADI H", S, 1, 1, "Formato numérico no válido");
        // A statement or label that would run past FFFFh is refused at its own line. For the large
        // program, 23334 three-byte statements make 70002 bytes, and statement 21846 starts at
        // (21846 − 1) × 3 = 65535 = FFFFh.
        auto fuera = [&](const char* nombre, const QString& texto, const char* inicio, int linea) {
            QTest::addRow("%s", nombre) << texto << inicio << "0" << QStringList{} << S << 1 << linea
                                        << QStringLiteral("Error en la linea %1: \r\nEl programa pasa de la posición "
                                                          "FFFFh, la última de la memoria.")
                                               .arg(linea);
        };
        fuera("a byte past FFFFh", "NOP\nNOP", "FFFF", 2);
        fuera("a statement across FFFFh", "NOP\nLDA 0", "FFFE", 2);
        fuera("a label past FFFFh", "NOP\nFIN:", "FFFF", 2);
        fuera("a constant further down, across FFFFh", "MVI KN, A\nDEFINE KN 1", "FFFF", 1);
        // 70,002 bytes from 0000h: the statement on FFFFh does not fit.
        fuera("a program larger than memory", QStringList(23334, QStringLiteral("LDA 0")).join(u'\n'), "0000",
              21846);
        QTest::addRow("start address that is no hex")
            << "NOP" << "10G0" << "0" << QStringList{} << F << 1 << 0
            << "La posición inicial \"10G0\" no es una dirección hexadecimal de 0000h a FFFFh.";
        QTest::addRow("data count that is no number")
            << "NOP" << "1000" << "abc" << QStringList{} << F << 0 << 0
            << "El número de datos \"abc\" no es un número entero.";
        QTest::addRow("data count above the cells")
            << "NOP" << "1000" << "3" << QStringList{"00", "00"} << F << 0 << 0
            << "El número de datos (3) es mayor que el de celdas de la tabla de datos (2).";
    }
    // Each row is run in both formats. Any error leaves no output path and an empty folder: no
    // output and no temporary copy.
    void errores()
    {
        QFETCH(QString, texto);
        QFETCH(QString, inicio);
        QFETCH(QString, numDatos);
        QFETCH(QStringList, celdas);
        QFETCH(int, tipo);
        QFETCH(int, pasada);
        QFETCH(int, linea);
        QFETCH(QString, mensaje);
        for (bool intel : {false, true}) {
            Banco b;
            b.doc.contenido.CPInicial = inicio;
            b.doc.contenido.numDatos = numDatos;
            b.doc.contenido.datos = celdas;
            const auto r = b.traduce(texto, intel);
            QCOMPARE(int(r.tipo), tipo);
            QCOMPARE(r.mensaje, mensaje);
            QCOMPARE(r.linea, linea);
            QCOMPARE(r.pasada, pasada);
            QVERIFY(r.salida.isEmpty());
            QCOMPARE(b.archivos(), QStringList{});
        }
    }

    void celdaIlegible_data()
    {
        QTest::addColumn<bool>("intel");
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("celda");
        QTest::addColumn<QString>("mensaje");
        QTest::addRow("decimal above 255") << false << true << "256"
                                           << "El dato 2 \"256\" no es un número decimal de 0 a 255.";
        QTest::addRow("decimal not a number") << true << true << "x"
                                              << "El dato 2 \"x\" no es un número decimal de 0 a 255.";
        QTest::addRow("hexadecimal not hex in Intel HEX") << true << false << "ZZ"
                                                          << "El dato 2 \"ZZ\" no es un número hexadecimal de 00 a FF.";
    }
    // The first cell, "1", is valid in both views, so the message names cell 2. An unreadable cell
    // is a failure rather than a wrong statement, and no file is left.
    void celdaIlegible()
    {
        QFETCH(bool, intel);
        QFETCH(bool, decimal);
        QFETCH(QString, celda);
        QFETCH(QString, mensaje);
        Banco b;
        ContenidoEnsamblador& c = b.doc.contenido;
        c.numeracion = decimal ? Numeracion::Decimal : Numeracion::Hexadecimal;
        c.CPInicial = decimal ? "4096" : "1000";
        c.initDatos = decimal ? "1280" : "0500";
        c.numDatos = "2";
        c.datos = {"1", celda};
        const auto r = b.traduce("NOP", intel);
        QCOMPARE(r.tipo, Tipo::Fallo);
        QCOMPARE(r.mensaje, mensaje);
        QCOMPARE(b.archivos(), QStringList{});
    }

    // "Failure after pass 2" asks for 3 data cells when there are none. "NOP\nSTAX" is a valid
    // program, so that row is the success case.
    void salidaVieja_data()
    {
        QTest::addColumn<bool>("intel");
        QTest::addColumn<QString>("numDatos");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("tipo");
        for (bool intel : {false, true}) {
            const char* formato = intel ? "hex" : "ejc";
            QTest::addRow("%s, statement error in pass 1", formato)
                << intel << "0" << "NOP\nHLT" << int(Tipo::ErrorSentencia);
            QTest::addRow("%s, statement error in pass 2", formato)
                << intel << "0" << "NOP\nJMP NINGUNA" << int(Tipo::ErrorSentencia);
            QTest::addRow("%s, a fraction", formato) << intel << "0" << "NOP\nADI 1.5" << int(Tipo::ErrorSentencia);
            QTest::addRow("%s, an extra operand", formato)
                << intel << "0" << "NOP\nSTA 0510H, PATATA" << int(Tipo::ErrorSentencia);
            QTest::addRow("%s, a label between brackets", formato)
                << intel << "0" << "JMP [FIN]\nFIN: NOP" << int(Tipo::ErrorSentencia);
            QTest::addRow("%s, failure after pass 2", formato) << intel << "3" << "NOP" << int(Tipo::Fallo);
            QTest::addRow("%s, success", formato) << intel << "0" << "NOP\nSTAX" << int(Tipo::Exito);
        }
    }
    void salidaVieja()
    {
        // A wrong statement removes the last translation's output, so that
        // it is not loaded as this one; a failure leaves it whole, never
        // half-written; a success replaces it.
        QFETCH(bool, intel);
        QFETCH(QString, numDatos);
        QFETCH(QString, texto);
        QFETCH(int, tipo);
        Banco b;
        // The old output is written first with a recognisable line, so the check can tell whether
        // it was removed, kept or replaced.
        const QString vieja = b.ruta(intel ? "prueba.hex" : "prueba.ejc");
        QString error;
        QVERIFY(ArchivoTexto::escribeLineas(vieja, {"la traducción anterior"}, error));
        const QByteArray antes = bytesDe(vieja);
        b.doc.contenido.numDatos = numDatos;
        QCOMPARE(int(b.traduce(texto, intel).tipo), tipo);
        switch (Tipo(tipo)) {
        case Tipo::ErrorSentencia:
            QVERIFY(!QFile::exists(vieja));
            break;
        case Tipo::Fallo:
            QCOMPARE(bytesDe(vieja), antes);
            break;
        case Tipo::Exito:
            QVERIFY(bytesDe(vieja) != antes);
            break;
        }
        SIN_COPIA(b);
    }

    // An empty expected start means the data area must be refused. A value gives the address, in
    // hex, where the data is expected.
    void areaDeDatos_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("inicioDatos");
        QTest::addColumn<int>("numDatos");
        QTest::addColumn<QString>("inicio"); // in hex; empty: refused
        auto fila = [](const char* nombre, bool decimal, const char* inicioDatos, int numDatos, const char* inicio) {
            QTest::addRow("%s", nombre) << decimal << QString(inicioDatos) << numDatos << QString(inicio);
        };
        // Start plus count may reach 10000h but not pass it: FFF8h + 8 = 10000h fits, while FFF9h
        // + 8 = 10001h is refused. No data at FFFFh is accepted.
        fila("8 bytes up to FFFFh", false, "FFF8", 8, "FFF8");
        fila("1 byte at FFFFh", false, "FFFF", 1, "FFFF");
        fila("no data at FFFFh", false, "FFFF", 0, "FFFF");
        fila("9 bytes from FFF8h, one past FFFFh", false, "FFF8", 9, "");
        fila("8 bytes from FFF9h, one past FFFFh", false, "FFF9", 8, "");
        fila("8 bytes from FFFCh", false, "FFFC", 8, "");
        fila("2 bytes from FFFFh", false, "FFFF", 2, "");
        fila("decimal view, 4 bytes up to 65535", true, "65532", 4, "FFFC");
        fila("decimal view, 8 bytes from 65532", true, "65532", 8, "");
    }
    void areaDeDatos()
    {
        // The data area must fit below FFFFh: it never wraps into 0000h, in
        // the executable file or in an Intel HEX record. A data area that
        // does not fit is refused before any output is written, and the
        // last translation's output is removed as for a wrong statement.
        QFETCH(bool, decimal);
        QFETCH(QString, inicioDatos);
        QFETCH(int, numDatos);
        QFETCH(QString, inicio);
        for (bool intel : {false, true}) {
            Banco b;
            ContenidoEnsamblador& c = b.doc.contenido;
            c.numeracion = decimal ? Numeracion::Decimal : Numeracion::Hexadecimal;
            c.CPInicial = decimal ? "4096" : "1000";
            c.initDatos = inicioDatos;
            c.numDatos = QString::number(numDatos);
            // Two spare cells beyond the count make sure any refusal comes from the address range,
            // not from too few cells. In the decimal view 170 is AAh.
            c.datos = QStringList(numDatos + 2, decimal ? "170" : "AA");
            const QString vieja = b.ruta(intel ? "prueba.hex" : "prueba.ejc");
            QString error;
            QVERIFY(ArchivoTexto::escribeLineas(vieja, {"la traducción anterior"}, error));

            const auto r = b.traduce("NOP\nNOP", intel);
            SIN_COPIA(b);
            if (inicio.isEmpty()) {
                QCOMPARE(r.tipo, Tipo::ErrorSentencia);
                QCOMPARE(r.pasada, 1);
                QCOMPARE(r.linea, 0);
                // The message gives the start in hex even in the decimal view: 65532 becomes FFFC.
                QCOMPARE(r.mensaje, QStringLiteral("Los %1 datos desde la posición %2h pasan de la posición FFFFh, "
                                                   "la última de la memoria.")
                                        .arg(numDatos)
                                        .arg(decimal ? QStringLiteral("FFFC") : inicioDatos));
                QCOMPARE(b.archivos(), QStringList{});
                continue;
            }
            QVERIFY2(r.exito(), qPrintable(r.mensaje));
            if (!intel) {
                // Skips the nine header lines and the two NOP bytes, leaving the separator and the
                // data.
                QCOMPARE(b.lineas("prueba.ejc").mid(11), QStringList{SEP} + QStringList(numDatos, "AA"));
                continue;
            }
            // Data records hold at most eight bytes each, and the address advances by eight per
            // record. The checksum is the two's complement of the sum of the count, both address
            // bytes and the data. For 8 bytes at FFF8h: 8 + FFh + F8h + 8 × AAh = 74Fh, whose low
            // byte is 4Fh, and 100h − 4Fh = B1h.
            QStringList datos;
            for (int i = 0; i < numDatos; i += 8) {
                const int n = qMin(8, numDatos - i);
                const quint32 d = inicio.toUInt(nullptr, 16) + quint32(i);
                unsigned suma = n + (d >> 8) + (d & 0xFF) + 0xAA * n;
                datos << QStringLiteral(":%1%2%3%4")
                             .arg(n, 2, 16, QChar(u'0'))
                             .arg(d, 4, 16, QChar(u'0'))
                             .arg(QStringLiteral("00") + QString("AA").repeated(n))
                             .arg((0x100 - (suma & 0xFF)) & 0xFF, 2, 16, QChar(u'0'))
                             .toUpper();
            }
            // The two NOPs at 1000h make ":02100000FFFFF0", with checksum 100h − (2 + 10h + FFh +
            // FFh) low byte 10h = F0h. The file then closes with the end-of-file record.
            QCOMPARE(b.lineas("prueba.hex"), QStringList{":02100000FFFFF0"} + datos + QStringList{":00000001FF"});
        }
    }

    void salidaEnDiscoLleno_data()
    {
        QTest::addColumn<bool>("intel");
        QTest::addRow("executable") << false;
        QTest::addRow("Intel HEX") << true;
    }
    void salidaEnDiscoLleno()
    {
        // Room for the temporary copy but not for the output: the failure
        // gives the system's reason and the last output stays whole.
        QFETCH(bool, intel);
        Banco b;
        b.doc.contenido.texto = QStringList(300, QStringLiteral("LDA 0")).join(u'\n');
        const QString vieja = b.ruta(intel ? "prueba.hex" : "prueba.ejc");
        QString error;
        QVERIFY(ArchivoTexto::escribeLineas(vieja, {"la traducción anterior"}, error));
        QVERIFY(b.doc.escribe("copia.ass", error));
        // The size of the copy is measured by writing the document once under another name and
        // removing it again. The limit of that size plus 16 bytes then lets the copy fit while the
        // 300-statement output does not.
        const qint64 copia = QFileInfo(b.ruta("copia.ass")).size();
        QVERIFY(QFile::remove(b.ruta("copia.ass")));
        const QByteArray antes = bytesDe(vieja);
        ResultadoTraduccion r;
        {
            // The limit is scoped to the translation, so the checks that follow read files without
            // it.
            DiscoLleno disco(rlim_t(copia + 16));
            Traductor t;
            r = t.traduce(b.doc, intel);
        }
        QCOMPARE(r.tipo, Tipo::Fallo);
        QVERIFY2(r.mensaje.endsWith(QStringLiteral(": Fichero demasiado grande")), qPrintable(r.mensaje));
        QCOMPARE(bytesDe(vieja), antes);
        // Only the old output remains: neither the temporary copy nor a partial output is left
        // behind.
        QCOMPARE(b.archivos(), QStringList{QFileInfo(vieja).fileName()});
    }

    void salidaQueNoSePuedeEscribir()
    {
        Banco b;
        QVERIFY(QDir(b.dir.path()).mkdir("prueba.hex"));
        const auto r = b.traduce("NOP", true);
        QCOMPARE(r.tipo, Tipo::Fallo);
        QCOMPARE(r.linea, 0);
        QVERIFY(r.mensaje.contains("prueba.hex"));
        QCOMPARE(b.archivos(), QStringList{"prueba.hex"});
    }

    void copiaQueNoSePuedeEscribir()
    {
        Banco b;
        // A folder in the copy's place stops the translation before any output is written.
        QVERIFY(QDir(b.dir.path()).mkdir(CopiaTemporal::nombre));
        const auto r = b.traduce("NOP");
        QCOMPARE(r.tipo, Tipo::Fallo);
        QVERIFY(r.mensaje.contains(CopiaTemporal::nombre));
        QVERIFY(!QFile::exists(b.ruta("prueba.ejc")));
    }

    void carpetaDelPrograma()
    {
        // The files go to the program's folder whatever the process's
        // current folder is.
        Banco b;
        QTemporaryDir otra;
        const QString antes = QDir::currentPath();
        QDir::setCurrent(otra.path());
        const auto r = b.traduce("NOP");
        // The folder is restored before any check, so a failing check cannot leave later tests in
        // the wrong folder.
        QDir::setCurrent(antes);
        QVERIFY(r.exito());
        QCOMPARE(b.archivos(), QStringList{"prueba.ejc"});
        QCOMPARE(QDir(otra.path()).entryList(QDir::Files), QStringList{});
    }

    void archivoConElNombreDeLaCopia_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addRow("a file left there") << "fichero";
        QTest::addRow("the program itself") << "programa";
        QTest::addRow("a link to a file") << "enlace";
    }
    void archivoConElNombreDeLaCopia()
    {
        // A file the translation did not create is never replaced or
        // removed: the translation is refused and says why.
        QFETCH(QString, clase);
        Banco b;
        const QString copia = b.ruta(CopiaTemporal::nombre);
        QString ajeno = copia;
        QString error;
        // There are three cases: a plain file, the program itself saved under the copy's name, and
        // a symbolic link to mio.txt. For the link, its target's content is what is compared.
        if (clase == "programa") {
            b.doc.contenido.texto = "NOP";
            QVERIFY(b.doc.guarda(CopiaTemporal::nombre, true, error));
        } else if (clase == "enlace") {
            ajeno = b.ruta("mio.txt");
            QVERIFY(QFile::link(ajeno, copia));
        }
        if (clase != "programa")
            QVERIFY(ArchivoTexto::escribeLineas(ajeno, {"del usuario"}, error));
        const QByteArray antes = bytesDe(ajeno);
        const QStringList archivos = b.archivos();
        // Both formats are tried in turn on the same folder, and each must leave the content and
        // the file list unchanged.
        for (bool intel : {false, true}) {
            const auto r = b.traduce("NOP", intel);
            QCOMPARE(r.tipo, Tipo::Fallo);
            QVERIFY2(r.mensaje.contains(copia) && r.mensaje.contains(QStringLiteral("ya hay un archivo con ese nombre")),
                     qPrintable(r.mensaje));
            QCOMPARE(bytesDe(ajeno), antes);
            QCOMPARE(b.archivos(), archivos);
        }
    }

    // The rows show a code record taking whole statements until it holds eight or more bytes: nine
    // NOPs split 8 + 1, and three three-byte statements make one record of 9 bytes. The MVI row's
    // checksum is 3 + 10h + 64h + 05h + FFh = 17Bh, and 100h − 7Bh = 85h. A code part that ends on
    // a full record still writes an empty one, at 0000h after FFFFh or at 0008h after 0000h–0007h.
    void hex_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("inicio");
        QTest::addColumn<QString>("numDatos");
        QTest::addColumn<QStringList>("registros");
        QTest::addRow("MVI then NOP") << "MVI 5, A\nNOP" << "1000" << "0"
                                      << QStringList{":031000006405FF85", ":00000001FF"};
        QTest::addRow("nine one-byte statements")
            << QStringList(9, "NOP").join('\n') << "0000" << "0"
            << QStringList{":08000000FFFFFFFFFFFFFFFF00", ":01000800FFF8", ":00000001FF"};
        QTest::addRow("three 3-byte statements in one record")
            << "LDA 0\nSTA 0\nLDA 0" << "0000" << "0" << QStringList{":09000000700000710000700000A6", ":00000001FF"};
        QTest::addRow("records up to FFFFh")
            << "LDA 0\nLDA 0\nLDA 0\nLDA 0" << "FFF4" << "0"
            << QStringList{":09FFF400700000700000700000B4", ":03FFFD0070000091", ":00000001FF"};
        QTest::addRow("records up to FFFFh, one statement each")
            << "LDA 0\nSTA 0FFFFH\nNOP" << "FFF9" << "0"
            << QStringList{":07FFF90070000071FFFFFF23", ":00000001FF"};
        // The code part still ends with the open record, which holds no
        // byte: nothing runs past FFFFh.
        QTest::addRow("a full record up to FFFFh, then a comment")
            << QStringList(8, "NOP").join('\n') + "\n; fin" << "FFF8" << "0"
            << QStringList{":08FFF800FFFFFFFFFFFFFFFF09", ":0000000000", ":00000001FF"};
        QTest::addRow("empty record after a full one")
            << QStringList(8, "NOP").join('\n') + "\nFIN:" << "0000" << "0"
            << QStringList{":08000000FFFFFFFFFFFFFFFF00", ":00000800F8", ":00000001FF"};
        QTest::addRow("program of one empty line") << "" << "1000" << "0" << QStringList{":00100000F0", ":00000001FF"};
        QTest::addRow("decimal data value 10") << "NOP" << "4096" << "1"
                                               << QStringList{":01100000FFF0", ":010500000AF0", ":00000001FF"};
    }
    void hex()
    {
        QFETCH(QString, texto);
        QFETCH(QString, inicio);
        QFETCH(QString, numDatos);
        QFETCH(QStringList, registros);
        Banco b;
        ContenidoEnsamblador& c = b.doc.contenido;
        c.CPInicial = inicio;
        c.numDatos = numDatos;
        // Any row with data uses the decimal view with one cell, 10, at 1280 = 0500h, so its start
        // address is given in decimal too (4096).
        if (numDatos != "0") { // the decimal view
            c.numeracion = Numeracion::Decimal;
            c.initDatos = "1280";
            c.datos = {"10"};
        }
        const auto r = b.traduce(texto, true);
        QVERIFY2(r.exito(), qPrintable(r.mensaje));
        QCOMPARE(b.lineas("prueba.hex"), registros);
        // No record runs past FFFFh.
        for (const QString& registro : registros) {
            // The count is the two characters after the colon, and the address is the next four.
            // For ":03FFFD00…", FFFDh + 3 = 10000h, which is the highest end allowed.
            const quint32 fin = registro.mid(3, 4).toUInt(nullptr, 16) + registro.mid(1, 2).toUInt(nullptr, 16);
            QVERIFY2(fin <= 0x10000, qPrintable(registro));
        }
    }

    void progreso()
    {
        Banco b;
        b.doc.contenido.texto = "NOP\nNOP\nNOP\nNOP";
        int eventos = 0;
        Traductor t([&] { ++eventos; });
        QSignalSpy valores(&t, &Traductor::progreso);
        QSignalSpy estados(&t, &Traductor::estado);
        QVERIFY(t.ensambla(b.doc).exito());
        QList<double> v;
        for (const auto& a : valores)
            v << a[0].toDouble();
        QCOMPARE(v, (QList<double>{12.5, 25, 37.5, 50, 62.5, 75, 87.5, 100}));
        QCOMPARE(estados.size(), 4);
        QCOMPARE(estados.last()[0].toString(), QStringLiteral("ensamblando linea 4"));
        QCOMPARE(eventos, 8);
        QCOMPARE(t.totalLineasPrograma(), 4u);
    }

    // The name is cut at its first dot before the extension is added, so "a.b.ass" gives "a.ejc".
    // A name with no dot just gets the extension.
    void nombreSalida_data()
    {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("salida");
        QTest::addRow("new program") << DocumentoEnsamblador::sinTitulo << "Sin Título.ejc";
        QTest::addRow("cut after the first dot") << "a.b.ass" << "a.ejc";
        QTest::addRow("no dot") << "prog" << "prog.ejc";
    }
    void nombreSalida()
    {
        QFETCH(QString, programa);
        QFETCH(QString, salida);
        QCOMPARE(Traductor::nombreSalida(programa, "ejc"), salida);
    }

    void cargaYEjecuta()
    {
        // Adds four data bytes in a loop, stores the sum, doubles it in a
        // routine and stores that: labels, jumps, a call and the data
        // section as the machine reads them.
        Banco b;
        ContenidoEnsamblador& c = b.doc.contenido;
        c.numDatos = "4";
        c.datos = {"01", "02", "03", "04"};
        c.texto = QStringLiteral("DEFINE KN 4\r\n"
                                 "        MVI KN, C\r\n"
                                 "        MVI 05H, D\r\n"
                                 "        MVI 0, E\r\n"
                                 "        MVI 0, B\r\n"
                                 "bucle:  LDAX\r\n"
                                 "        ADD B\r\n"
                                 "        MOV A, B\r\n"
                                 "        INR E\r\n"
                                 "        DER C\r\n"
                                 "        JZ fin\r\n"
                                 "        JMP bucle\r\n"
                                 "fin:    MOV B, A\r\n"
                                 "        STA 0600H\r\n"
                                 "        CALL doble\r\n"
                                 "        STA 0601H\r\n"
                                 "alto:   JMP alto\r\n"
                                 "doble:  ADD A\r\n"
                                 "        RET");
        Traductor t;
        const auto r = t.ensambla(b.doc);
        QVERIFY2(r.exito(), qPrintable(r.mensaje));

        MaquinaPrueba m(imagen);
        TablaProgramas tabla(m.estado);
        // The executable just written is read back as the panel would load it, and its code count
        // must be the 34 bytes.
        const auto programa = Transferencia::preparaCarga(m.maquina, tabla, r.salida, "prueba.ejc");
        QVERIFY(programa);
        QCOMPARE(programa->numCodigo, 34u);
        Transferencia transferencia(m.maquina, tabla, {});
        QString error;
        QVERIFY2(transferencia.transfiere("prueba.ejc", *programa, error), qPrintable(error));
        // The transfer puts the fourth data byte at 0500h + 3.
        QCOMPARE(m.celda(0x0503), quint8(0x04));

        m.empiezaEn("1000");
        int pasos = 0;
        // Stepping is capped at 200 steps, so a wrong jump fails the test instead of looping
        // forever. It stops on reaching alto.
        while (m.lee(MaquinaPrueba::L::I_PC) != "101Dh" && pasos < 200) {
            QVERIFY(m.paso());
            ++pasos;
        }
        QCOMPARE(m.lee(MaquinaPrueba::L::I_PC), QStringLiteral("101Dh"));
        QCOMPARE(m.celda(0x0600), quint8(0x0A));
        QCOMPARE(m.celda(0x0601), quint8(0x14));
        // One more step runs JMP alto, which jumps to itself: the shown text names 101Dh and the
        // PC stays there.
        QVERIFY(m.paso());
        QCOMPARE(m.ganchos.texto, QStringLiteral("JMP [101Dh]"));
        QCOMPARE(m.lee(MaquinaPrueba::L::I_PC), QStringLiteral("101Dh"));
    }
};

QTEST_GUILESS_MAIN(TstTraductor)
#include "tst_traductor.moc"
