// The memory image over SQLite: layout, reads and writes through the shared
// state, the character screen, whole-page operations, refused files, and the
// logs that crashed sessions leave beside a file.
#include "core/BancoMemoria.h"
#include "platform/DialogosSimulados.h"
#include "core/ErrorMemoria.h"
#include "platform/Hex.h"
#include "core/Maquina.h"
#include "core/PantallaModelo.h"
#include "tests/core/SesionMatada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// Runs one statement on an image file through a connection of its own, as
/// another program would see the file, and returns the first column of the
/// first row as text.
QString consultaDirecta(const QString& ruta, const QString& sql)
{
    QString resultado;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        const QByteArray texto = sql.toUtf8();
        if (sqlite3_prepare_v2(db, texto.constData(), -1, &s, nullptr) == SQLITE_OK
            && sqlite3_step(s) == SQLITE_ROW)
            resultado = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return resultado;
}

/// The message that opening the image gives, or an empty text when it
/// opens, for a user who may not write what the test made read-only. Root
/// may write any file, so as root the image is opened by a child process
/// that has given root up.
QString mensajeSinPermisos(const QString& ruta)
{
    auto intenta = [&ruta]() -> QString {
        try {
            BancoMemoria banco(ruta);
            return QString();
        } catch (const ErrorMemoria& e) {
            return e.mensaje();
        }
    };
    if (geteuid() != 0)
        return intenta();
    int tubo[2];
    if (pipe(tubo) != 0)
        return QStringLiteral("pipe");
    const pid_t hijo = fork();
    if (hijo == 0) {
        close(tubo[0]);
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(1);
        const QByteArray mensaje = intenta().toUtf8();
        const ssize_t escritos = write(tubo[1], mensaje.constData(), size_t(mensaje.size()));
        _exit(escritos == mensaje.size() ? 0 : 1);
    }
    close(tubo[1]);
    QByteArray leido;
    char trozo[4096];
    ssize_t n;
    while ((n = read(tubo[0], trozo, sizeof trozo)) > 0)
        leido.append(trozo, n);
    close(tubo[0]);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
        return QStringLiteral("the child process failed");
    return QString::fromUtf8(leido);
}

} // namespace

class TstBancoMemoria : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString ruta;

private Q_SLOTS:
    void init()
    {
        ruta = dir.filePath(QStringLiteral("memoria.mdb"));
        QFile::remove(ruta);
        BancoMemoria::creaEnBlanco(ruta);
    }

    void imagenEnBlanco()
    {
        {
            BancoMemoria banco(ruta);
            for (int d = 0; d < 65536; d += 97)
                QCOMPARE(banco.lee(quint16(d)), quint8(0));
        }
        QCOMPARE(consultaDirecta(ruta, QStringLiteral("SELECT count(*) FROM \"TABLAF\"")).toInt(), 256);
        QCOMPARE(consultaDirecta(ruta, QStringLiteral("SELECT \"Fh\" FROM \"TABLA7\" WHERE \"indice\" = 255"))
                     ,
                 QStringLiteral("00"));
    }

    void direccionACelda_data()
    {
        QTest::addColumn<QString>("direccion");
        QTest::addColumn<QString>("tabla");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("campo");
        QTest::addRow("0000") << "0000" << "TABLA0" << 0 << "0h";
        QTest::addRow("0FFF") << "0FFF" << "TABLA0" << 255 << "Fh";
        QTest::addRow("1000") << "1000" << "TABLA1" << 0 << "0h";
        QTest::addRow("FFE2") << "FFE2" << "TABLAF" << 254 << "2h";
        QTest::addRow("A5C9") << "A5C9" << "TABLAA" << 0x5C << "9h";
    }
    void direccionACelda()
    {
        QFETCH(QString, direccion);
        QFETCH(QString, tabla);
        QFETCH(int, indice);
        QFETCH(QString, campo);
        Maquina maquina;
        maquina.baseDatosMemoria.abre(ruta);
        maquina.escribeMemoria(direccion, QStringLiteral("5A"));
        QCOMPARE(maquina.leeMemoria(direccion), QStringLiteral("5A"));
        maquina.baseDatosMemoria.cierra();
        QCOMPARE(consultaDirecta(ruta, QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"indice\" = %3")
                                           .arg(campo, tabla)
                                           .arg(indice)),
                 QStringLiteral("5A"));
    }

    void formasDeDireccionLeen_data()
    {
        QTest::addColumn<QString>("direccion");
        QTest::addRow("lower case") << "ffe2";
        QTest::addRow("upper case") << "FFE2";
        QTest::addRow("blanks") << " FFE2 ";
    }
    void formasDeDireccionLeen()
    {
        QFETCH(QString, direccion);
        Maquina maquina;
        maquina.baseDatosMemoria.abre(ruta);
        maquina.escribeMemoria(QStringLiteral("FFE2"), QStringLiteral("41"));
        QCOMPARE(maquina.leeMemoria(direccion), QStringLiteral("41"));
        // A short address is padded on the left.
        maquina.escribeMemoria(QStringLiteral("0FE2"), QStringLiteral("07"));
        QCOMPARE(maquina.leeMemoria(QStringLiteral("FE2")), QStringLiteral("07"));
    }

    void valoresDeEscritura_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("guardado"); // empty: refused
        QTest::addRow("two digits") << "3F" << "3F";
        QTest::addRow("one digit padded") << "7" << "07";
        QTest::addRow("lower case") << "ab" << "AB";
        QTest::addRow("three digits") << "100" << "";
        QTest::addRow("readout text") << "3Fh" << "";
        QTest::addRow("empty") << "" << "";
        QTest::addRow("not hex") << "G1" << "";
        QTest::addRow("blank") << " 1" << "";
    }
    void valoresDeEscritura()
    {
        QFETCH(QString, valor);
        QFETCH(QString, guardado);
        Maquina maquina;
        maquina.baseDatosMemoria.abre(ruta);
        maquina.escribeMemoria(QStringLiteral("0200"), QStringLiteral("11"));
        maquina.memoriaModificada = false;
        if (guardado.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(ErrorMemoria, maquina.escribeMemoria(QStringLiteral("0200"), valor));
            QCOMPARE(maquina.leeMemoria(QStringLiteral("0200")), QStringLiteral("11"));
            QVERIFY(!maquina.memoriaModificada);
        } else {
            maquina.escribeMemoria(QStringLiteral("0200"), valor);
            QCOMPARE(maquina.leeMemoria(QStringLiteral("0200")), guardado);
            QVERIFY(maquina.memoriaModificada);
        }
    }

    void escrituraIgualMarcaModificada()
    {
        Maquina maquina;
        maquina.baseDatosMemoria.abre(ruta);
        maquina.memoriaModificada = false;
        maquina.escribeMemoria(QStringLiteral("0010"), QStringLiteral("00"));
        QVERIFY(maquina.memoriaModificada);
    }

    void pantalla()
    {
        Maquina maquina;
        PantallaModelo pantalla;
        maquina.fijaPantalla(&pantalla);
        maquina.baseDatosMemoria.abre(ruta);

        maquina.escribeMemoria(QStringLiteral("FFE1"), QStringLiteral("41"));
        QCOMPARE(pantalla.redibujados(), 0);

        maquina.escribeMemoria(QStringLiteral("FFE2"), QStringLiteral("41"));
        QCOMPARE(pantalla.redibujados(), 2); // both rows, whichever byte changed
        QCOMPARE(pantalla.celda(1, 1), QStringLiteral("A"));
        QCOMPARE(pantalla.fila(1).size(), 15);

        maquina.escribeMemoria(QStringLiteral("FFFF"), QStringLiteral("B7"));
        QCOMPARE(pantalla.celda(2, 15), QString(QChar(0xB7)));
        maquina.escribeMemoria(QStringLiteral("FFF0"), QStringLiteral("80"));
        QCOMPARE(pantalla.celda(1, 15), QString(QChar(0x20AC)));
    }

    void borraDisplay()
    {
        Maquina maquina;
        PantallaModelo pantalla;
        maquina.fijaPantalla(&pantalla);
        maquina.baseDatosMemoria.abre(ruta);
        for (int d = 0xFFE0; d <= 0xFFFF; ++d)
            maquina.escribeMemoria(Hex::texto(quint32(d), 4), QStringLiteral("55"));
        const int redibujados = pantalla.redibujados();
        maquina.memoriaModificada = false;
        maquina.borraDisplayMemoria();
        QVERIFY(maquina.memoriaModificada);
        QCOMPARE(pantalla.redibujados(), redibujados); // not redrawn
        QCOMPARE(maquina.leeMemoria(QStringLiteral("FFE0")), QStringLiteral("55"));
        QCOMPARE(maquina.leeMemoria(QStringLiteral("FFE1")), QStringLiteral("55"));
        for (int d = 0xFFE2; d <= 0xFFFF; ++d)
            QCOMPARE(maquina.leeMemoria(Hex::texto(quint32(d), 4)), QStringLiteral("00"));
        maquina.baseDatosMemoria.cierra();
        QCOMPARE(consultaDirecta(ruta, QStringLiteral("SELECT \"Fh\" FROM \"TABLAF\" WHERE \"indice\" = 255"))
                     ,
                 QStringLiteral("00"));
    }

    void sinImagenAbierta()
    {
        Maquina maquina;
        QVERIFY_THROWS_EXCEPTION(ErrorMemoria, maquina.leeMemoria(QStringLiteral("0000")));
        QVERIFY_THROWS_EXCEPTION(ErrorMemoria, maquina.escribeMemoria(QStringLiteral("0000"), QStringLiteral("00")));
    }

    void direccionNoHexadecimal()
    {
        Maquina maquina;
        maquina.baseDatosMemoria.abre(ruta);
        QVERIFY_THROWS_EXCEPTION(ErrorMemoria, maquina.leeMemoria(QStringLiteral("XY")));
    }

    void paginas()
    {
        auto banco = std::make_unique<BancoMemoria>(ruta);
        banco->escribe(0x3000, 1);
        banco->escribe(0x3FFF, 2);
        banco->escribe(0x4000, 3);
        const auto pagina = banco->leePagina(3);
        QCOMPARE(pagina[0], quint8(1));
        QCOMPARE(pagina[4095], quint8(2));

        banco->borraPagina(3);
        QCOMPARE(banco->lee(0x3000), quint8(0));
        QCOMPARE(banco->lee(0x3FFF), quint8(0));
        QCOMPARE(banco->lee(0x4000), quint8(3));

        banco->escribe(0x0000, 9);
        banco->borraTodo();
        QCOMPARE(banco->lee(0x0000), quint8(0));
        QCOMPARE(banco->lee(0x4000), quint8(0));
        banco.reset();
        QCOMPARE(consultaDirecta(ruta, QStringLiteral("SELECT count(*) FROM \"TABLA4\" WHERE \"0h\" <> '00'")).toInt(),
                 0);
    }

    void copiaYReapertura()
    {
        const QString copia = dir.filePath(QStringLiteral("copia.mdb"));
        {
            BancoMemoria banco(ruta);
            banco.escribe(0x1234, 0xAB);
            banco.copiaA(copia);
            banco.escribe(0x1234, 0xCD); // the original goes on working
        }
        QCOMPARE(BancoMemoria(copia).lee(0x1234), quint8(0xAB));
        QCOMPARE(BancoMemoria(ruta).lee(0x1234), quint8(0xCD));
        // A copy over an existing file replaces it.
        BancoMemoria(ruta).copiaA(copia);
        QCOMPARE(BancoMemoria(copia).lee(0x1234), quint8(0xCD));
    }

    // A file that takes the name of an image whose session was killed does
    // not get that session's log: a copy, a blank image, or a copy that
    // another tool made of an image at rest.
    void diarioDeOtroArchivo_data()
    {
        QTest::addColumn<QString>("llegada"); // "copia", "en blanco" or "otra herramienta"
        QTest::addColumn<bool>("journal");    // the log is a rollback journal, else a write-ahead log
        QTest::addRow("copy, write-ahead log") << "copia" << false;
        QTest::addRow("blank image, write-ahead log") << "en blanco" << false;
        QTest::addRow("copy by another tool, write-ahead log") << "otra herramienta" << false;
        QTest::addRow("copy, rollback journal") << "copia" << true;
        QTest::addRow("blank image, rollback journal") << "en blanco" << true;
    }
    void diarioDeOtroArchivo()
    {
        QFETCH(QString, llegada);
        QFETCH(bool, journal);
        QTemporaryDir carpeta;
        const QString destino = carpeta.filePath(QStringLiteral("prueba.mdb"));
        BancoMemoria::creaEnBlanco(destino);
        // What the file held before the killed session, written by another
        // program (in rollback mode, as the file is).
        consultaDirecta(destino, QStringLiteral("UPDATE \"TABLA4\" SET \"6h\" = '66'"));
        QCOMPARE(consultaDirecta(destino, QStringLiteral("SELECT \"6h\" FROM \"TABLA4\" WHERE \"indice\" = 9")),
                 QStringLiteral("66"));
        QVERIFY(journal ? cambiaSinConfirmarYMuere(destino) : escribeYMuere(destino, 0x4327, 0x99));
        const QString diario = destino + (journal ? QStringLiteral("-journal") : QStringLiteral("-wal"));
        QVERIFY(QFileInfo(diario).size() > 0);

        // The image that takes the name, used and closed.
        std::array<quint8, 65536> esperado{};
        {
            BancoMemoria banco(ruta);
            banco.escribe(0x0042, 0x24);
            banco.escribe(0xA5C9, 0x5A);
            if (llegada != QStringLiteral("en blanco"))
                for (int d = 0; d < 65536; ++d)
                    esperado[d] = banco.lee(quint16(d));
            if (llegada == QStringLiteral("copia"))
                banco.copiaA(destino);
        }
        if (llegada != QStringLiteral("copia"))
            QVERIFY(QFile::remove(destino)); // the log stays
        if (llegada == QStringLiteral("en blanco"))
            BancoMemoria::creaEnBlanco(destino);
        if (llegada == QStringLiteral("otra herramienta"))
            QVERIFY(QFile::copy(ruta, destino));

        try {
            BancoMemoria banco(destino);
            int distintas = 0;
            for (int d = 0; d < 65536; ++d)
                distintas += banco.lee(quint16(d)) != esperado[d];
            QCOMPARE(distintas, 0);
        } catch (const ErrorMemoria& e) {
            QFAIL(qPrintable(e.mensaje()));
        }
    }

    // A copy that the disk refuses leaves the file it was to replace whole,
    // the log of that file's killed session included.
    void copiaFallidaDejaElDestino()
    {
        const QString destino = dir.filePath(QStringLiteral("prueba.mdb"));
        QFile::remove(destino);
        BancoMemoria::creaEnBlanco(destino);
        QVERIFY(escribeYMuere(destino, 0x3000, 0x33));
        const auto entradas = [this] {
            return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        };
        const QStringList antes = entradas();
        const int codigo = codigoEnHijo([&] {
            BancoMemoria banco(ruta);
            banco.escribe(0x3000, 0x44);
            rlimit limite{16384, 16384};
            setrlimit(RLIMIT_FSIZE, &limite);
            try {
                banco.copiaA(destino);
            } catch (const ErrorMemoria&) {
                return 0;
            }
            return 2; // never refused
        });
        QCOMPARE(codigo, 0);
        QVERIFY(!QFile::exists(destino + QStringLiteral(".nuevo")));
        // Nothing of the copy is left. The source's session in the child
        // keeps its log: the limit stops it from folding the log back in.
        QStringList despues = entradas();
        despues.removeAll(QStringLiteral("memoria.mdb-wal"));
        QCOMPARE(despues.join(u' '), antes.join(u' '));
        QCOMPARE(BancoMemoria(destino).lee(0x3000), quint8(0x33));
    }

    // A copy onto the image's own file changes nothing, and the image goes
    // on writing into the file that bears its name.
    void copiaSobreSuArchivo()
    {
        {
            BancoMemoria banco(ruta);
            banco.escribe(0x0100, 0x01);
            banco.copiaA(ruta);
            banco.escribe(0x0101, 0x02);
        }
        BancoMemoria banco(ruta);
        QCOMPARE(banco.lee(0x0100), quint8(0x01));
        QCOMPARE(banco.lee(0x0101), quint8(0x02));
    }

    void archivosRechazados_data()
    {
        QTest::addColumn<QString>("alteracion");
        QTest::addColumn<QString>("fragmento");
        QTest::addRow("missing table") << "DROP TABLE \"TABLA7\"" << "TABLA7";
        QTest::addRow("missing field") << "ALTER TABLE \"TABLA2\" DROP COLUMN \"Ah\"" << "Ah";
        QTest::addRow("missing record") << "DELETE FROM \"TABLA0\" WHERE \"indice\" = 17" << "TABLA0";
        QTest::addRow("extra record") << "INSERT INTO \"TABLA1\" (\"indice\", \"0h\", \"1h\", \"2h\", \"3h\", \"4h\", "
                                         "\"5h\", \"6h\", \"7h\", \"8h\", \"9h\", \"Ah\", \"Bh\", \"Ch\", \"Dh\", "
                                         "\"Eh\", \"Fh\") VALUES (256, '00', '00', '00', '00', '00', '00', '00', "
                                         "'00', '00', '00', '00', '00', '00', '00', '00', '00')"
                                      << "TABLA1";
        QTest::addRow("cell not hex") << "UPDATE \"TABLA5\" SET \"3h\" = 'XYZ' WHERE \"indice\" = 2" << "5023";
    }
    void archivosRechazados()
    {
        QFETCH(QString, alteracion);
        QFETCH(QString, fragmento);
        consultaDirecta(ruta, alteracion);
        try {
            BancoMemoria banco(ruta);
            QFAIL("the damaged image was opened");
        } catch (const ErrorMemoria& e) {
            QVERIFY2(e.mensaje().contains(fragmento), qPrintable(e.mensaje()));
            QVERIFY(e.mensaje().contains(QStringLiteral("no es una imagen de memoria válida")));
        }
    }

    void objetosAjenos_data()
    {
        QTest::addColumn<QString>("creacion");
        QTest::addColumn<QString>("nombre");
        QTest::addRow("trigger") << "CREATE TRIGGER \"cambia\" AFTER UPDATE ON \"TABLA0\" BEGIN "
                                    "UPDATE \"TABLA1\" SET \"0h\" = 'FF'; END"
                                 << "cambia";
        QTest::addRow("view") << "CREATE VIEW \"vista\" AS SELECT * FROM \"TABLA0\"" << "vista";
        QTest::addRow("index") << "CREATE INDEX \"indice0\" ON \"TABLA0\" (\"0h\")" << "indice0";
        QTest::addRow("seventeenth table") << "CREATE TABLE \"TABLAG\" (\"x\" TEXT)" << "TABLAG";
    }
    void objetosAjenos()
    {
        // Anything besides the 16 page tables could make the file say
        // something other than what the program shows: refused.
        QFETCH(QString, creacion);
        QFETCH(QString, nombre);
        consultaDirecta(ruta, creacion);
        QCOMPARE(consultaDirecta(ruta, QStringLiteral("SELECT count(*) FROM \"sqlite_schema\"")).toInt(), 17);
        try {
            BancoMemoria banco(ruta);
            QFAIL("the image with an object of its own was opened");
        } catch (const ErrorMemoria& e) {
            QVERIFY2(e.mensaje().contains(QStringLiteral("no es una imagen de memoria válida")), qPrintable(e.mensaje()));
            QVERIFY2(e.mensaje().contains(nombre), qPrintable(e.mensaje()));
        }
    }

    void imagenEnUso()
    {
        // A good image that another copy holds is said to be in use, not bad.
        BancoMemoria primera(ruta);
        try {
            BancoMemoria segunda(ruta);
            QFAIL("an image held by another copy was opened");
        } catch (const ErrorMemoria& e) {
            QVERIFY2(e.mensaje().contains(QStringLiteral("está en uso por otra copia de Vescora")),
                     qPrintable(e.mensaje()));
        }
        primera.escribe(0x0100, 0x42); // the first copy keeps working
        QCOMPARE(primera.lee(0x0100), quint8(0x42));
    }

    void imagenSinEscritura_data()
    {
        QTest::addColumn<bool>("carpetaDeLectura");
        QTest::addColumn<bool>("usadaAntes");
        QTest::addRow("read-only file") << false << false;
        QTest::addRow("read-only folder, new image") << true << false;
        QTest::addRow("read-only folder, image used before") << true << true;
    }
    void imagenSinEscritura()
    {
        // A good image that cannot be written is said to be so, not bad.
        QFETCH(bool, carpetaDeLectura);
        QFETCH(bool, usadaAntes);
        QTemporaryDir carpeta;
        const QString imagen = carpeta.filePath(QStringLiteral("memoria.mdb"));
        BancoMemoria::creaEnBlanco(imagen);
        if (usadaAntes)
            BancoMemoria(imagen).escribe(0x0010, 0x10);
        if (carpetaDeLectura) {
            QVERIFY(QFile::setPermissions(imagen, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                      | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
            QVERIFY(QFile::setPermissions(carpeta.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        } else {
            QVERIFY(QFile::setPermissions(imagen, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            QVERIFY(QFile::setPermissions(carpeta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                              | QFile::ReadGroup | QFile::ExeGroup
                                                              | QFile::ReadOther | QFile::ExeOther));
        }
        const QString mensaje = mensajeSinPermisos(imagen);
        QFile::setPermissions(carpeta.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(mensaje.contains(QStringLiteral("no se puede escribir")), qPrintable(mensaje));
        QVERIFY2(!mensaje.contains(QStringLiteral("no es una imagen de memoria válida")), qPrintable(mensaje));
    }

    void noEsUnaBaseDeDatos_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addRow("text file") << QByteArray("esto no es una base de datos\r\n").repeated(50);
        QTest::addRow("empty file") << QByteArray();
    }
    void noEsUnaBaseDeDatos()
    {
        QFETCH(QByteArray, contenido);
        const QString otro = dir.filePath(QStringLiteral("otro.mdb"));
        QFile f(otro);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        QVERIFY_THROWS_EXCEPTION(ErrorMemoria, BancoMemoria{otro});
        QFile f2(otro);
        QVERIFY(f2.open(QIODevice::ReadOnly));
        QCOMPARE(f2.readAll(), contenido); // never touched
    }

    void archivoInexistente()
    {
        const QString falta = dir.filePath(QStringLiteral("falta.mdb"));
        QVERIFY_THROWS_EXCEPTION(ErrorMemoria, BancoMemoria{falta});
        QVERIFY(!QFile::exists(falta)); // not created by the attempt
    }

    void escrituraSobreviveAUnFalloDelPrograma()
    {
        // A child process writes and dies without closing anything; what it
        // wrote is in the file.
        const pid_t hijo = fork();
        if (hijo == 0) {
            BancoMemoria* banco = new BancoMemoria(ruta);
            banco->escribe(0x2345, 0x77);
            _exit(0);
        }
        int estado = 0;
        QCOMPARE(waitpid(hijo, &estado, 0), hijo);
        QVERIFY(WIFEXITED(estado));
        QCOMPARE(BancoMemoria(ruta).lee(0x2345), quint8(0x77));
    }

    void falloDelDiscoEsUnErrorTipado()
    {
        // In a child process the file size limit makes the disk refuse the
        // next write: the write must throw ErrorMemoria and leave the cell.
        const int codigo = codigoEnHijo([&] {
            BancoMemoria banco(ruta);
            banco.escribe(0x5000, 0x11);
            rlimit limite{0, 0};
            setrlimit(RLIMIT_FSIZE, &limite);
            try {
                for (int i = 0; i < 5000; ++i)
                    banco.escribe(quint16(0x6000 + i), quint8(1 + i % 200));
            } catch (const ErrorMemoria& e) {
                if (banco.lee(0x5000) != 0x11)
                    return 3;
                return e.mensaje().contains(QStringLiteral("No se puede escribir")) ? 0 : 4;
            }
            return 2; // never refused
        });
        QCOMPARE(codigo, 0);
        // The image is still whole and readable.
        QCOMPARE(BancoMemoria(ruta).lee(0x5000), quint8(0x11));
    }
};

QTEST_GUILESS_MAIN(TstBancoMemoria)
#include "tst_banco_memoria.moc"
