// Memory that announces its changes: the ranges the image announces for
// each kind of change, the character screen that follows them, and what the
// machine keeps in step (the modified mark, a reply into A).
#include "core/ErrorMemoria.h"
#include "core/ImagenMemoria.h"
#include "core/Maquina.h"
#include "tests/core/MaquinaPrueba.h"
#include "core/PantallaModelo.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

using C = ImagenMemoria::Cambio;

/// One announcement: first and last address, and what happened.
struct Rango {
    // Both ends are inclusive, so a one-byte write at 1234h is announced as 1234h-1234h and a 4
    // KiB page as n000h-nFFFh.
    int desde;
    int hasta;
    C cambio;
    // The defaulted comparison compares all three fields, which lets QCOMPARE compare whole lists
    // of announcements in order.
    bool operator==(const Rango&) const = default;
};

/// The ranges announced so far, in order.
QList<Rango> rangos(const QSignalSpy& espia)
{
    QList<Rango> r;
    for (const QList<QVariant>& s : espia)
        r << Rango{s.at(0).toInt(), s.at(1).toInt(), s.at(2).value<C>()};
    return r;
}

// QTest finds this overload when a QCOMPARE of Rango lists fails, so mismatches print as hex
// ranges padded to four places with the kind as a number, e.g. "  10-  10 (n)".
char* toString(const Rango& r)
{
    return QTest::toString(QStringLiteral("%1-%2 (%3)").arg(r.desde, 4, 16).arg(r.hasta, 4, 16).arg(int(r.cambio)));
}

using Cambio = std::function<void(ImagenMemoria&)>;

} // namespace

// Registering the std::function type lets it be stored in a QTest data column and read back with
// QFETCH.
Q_DECLARE_METATYPE(Cambio)

class TstImagenMemoria : public QObject
{
    Q_OBJECT

    ImagenCompartida compartida;

private Q_SLOTS:
    void rangosAnunciados_data()
    {
        QTest::addColumn<Cambio>("cambio");
        QTest::addColumn<QList<Rango>>("esperados");
        QTest::addRow("one byte") << Cambio([](ImagenMemoria& i) { i.escribe(0x1234, 7); })
                                  << QList<Rango>{{0x1234, 0x1234, C::Escritura}};
        // The expected announcement is the same as for any write, so a write is announced whatever
        // value it stores.
        QTest::addRow("same value again")
            << Cambio([](ImagenMemoria& i) { i.escribe(0x1234, 0); }) << QList<Rango>{{0x1234, 0x1234, C::Escritura}};
        QTest::addRow("last address") << Cambio([](ImagenMemoria& i) { i.escribe(0xFFFF, 1); })
                                      << QList<Rango>{{0xFFFF, 0xFFFF, C::Escritura}};
        QTest::addRow("block") << Cambio([](ImagenMemoria& i) { i.escribeBloque(0x0100, {1, 2, 3}); })
                               << QList<Rango>{{0x0100, 0x0102, C::Escritura}};
        QTest::addRow("block ending at FFFF")
            << Cambio([](ImagenMemoria& i) { i.escribeBloque(0xFFFD, {1, 2, 3}); }) << QList<Rango>{{0xFFFD, 0xFFFF, C::Escritura}};
        // Four bytes from FFFEh touch FFFEh, FFFFh, 0000h and 0001h; no announced range wraps, so
        // they come as two ranges, the top of memory first.
        QTest::addRow("block wrapping past FFFF")
            << Cambio([](ImagenMemoria& i) { i.escribeBloque(0xFFFE, {1, 2, 3, 4}); })
            << QList<Rango>{{0xFFFE, 0xFFFF, C::Escritura}, {0x0000, 0x0001, C::Escritura}};
        // A block with no bytes announces nothing at all.
        QTest::addRow("empty block") << Cambio([](ImagenMemoria& i) { i.escribeBloque(0x0100, {}); })
                                     << QList<Rango>{};
        // Page n spans n000h to nFFFh, so page 3 is 3000h-3FFFh and page 15 ends at the last
        // address.
        QTest::addRow("page 3 cleared") << Cambio([](ImagenMemoria& i) { i.borraPagina(3); })
                                        << QList<Rango>{{0x3000, 0x3FFF, C::Borrado}};
        QTest::addRow("last page cleared") << Cambio([](ImagenMemoria& i) { i.borraPagina(15); })
                                           << QList<Rango>{{0xF000, 0xFFFF, C::Borrado}};
        QTest::addRow("all cleared") << Cambio([](ImagenMemoria& i) { i.borraTodo(); })
                                     << QList<Rango>{{0x0000, 0xFFFF, C::Borrado}};
        // Writes inside a committed transaction are announced one by one as they happen, not
        // merged into one range.
        QTest::addRow("transaction") << Cambio([](ImagenMemoria& i) {
            i.enTransaccion([&] {
                i.escribe(0x0010, 1);
                i.escribe(0x0020, 2);
            });
        }) << QList<Rango>{{0x0010, 0x0010, C::Escritura}, {0x0020, 0x0020, C::Escritura}};
        // The write inside is still announced as it happened; the rollback then announces a
        // restoration of the whole memory, 0000h-FFFFh, after it.
        QTest::addRow("transaction rolled back") << Cambio([](ImagenMemoria& i) {
            try {
                i.enTransaccion([&] {
                    i.escribe(0x0010, 1);
                    throw ErrorMemoria(QStringLiteral("refused"));
                });
            } catch (const ErrorMemoria&) {
            }
        }) << QList<Rango>{{0x0010, 0x0010, C::Escritura}, {0x0000, 0xFFFF, C::Restauracion}};
    }
    void rangosAnunciados()
    {
        QFETCH(Cambio, cambio);
        QFETCH(QList<Rango>, esperados);
        MaquinaPrueba m(compartida);
        ImagenMemoria& imagen = m.maquina.baseDatosMemoria;
        // The spies start after the machine is built, so only the row's own change is counted.
        QSignalSpy cambios(&imagen, &ImagenMemoria::cambiada);
        QSignalSpy reemplazos(&imagen, &ImagenMemoria::reemplazada);
        cambio(imagen);
        QCOMPARE(rangos(cambios), esperados);
        // None of these changes counts as a replacement of the image.
        QVERIFY(reemplazos.isEmpty());
    }

    // The image's observers hear a change first, in the order they were
    // added, then the signal's receivers; each hears only while it is there.
    void observadoresAntesQueLaSenal()
    {
        // Each observer records its name and the first address in hex, so a write at 20h is heard
        // as "primero 20".
        struct Apunta : ImagenMemoria::Observador {
            Apunta(QStringList& lista, const QString& nombre) : lista(lista), nombre(nombre) {}
            void imagenCambiada(quint16 desde, quint16, ImagenMemoria::Cambio) override
            {
                lista << nombre + QString::number(desde, 16);
            }
            QStringList& lista;
            QString nombre;
        };
        MaquinaPrueba m(compartida);
        ImagenMemoria& imagen = m.maquina.baseDatosMemoria;
        imagen.escribe(0x0010, 1); // nobody but the machine's own observers
        QStringList oidos;
        Apunta primero(oidos, QStringLiteral("primero "));
        Apunta segundo(oidos, QStringLiteral("segundo "));
        imagen.anadeObservador(primero);
        imagen.anadeObservador(segundo);
        // The connection is kept so it can be undone below, checking the signal's receivers stop
        // hearing once disconnected.
        const QMetaObject::Connection senal =
            connect(&imagen, &ImagenMemoria::cambiada, this,
                    [&](quint16 desde) { oidos << QStringLiteral("señal ") + QString::number(desde, 16); });
        imagen.escribe(0x0020, 2);
        QCOMPARE(oidos, QStringList({"primero 20", "segundo 20", "señal 20"}));

        oidos.clear();
        imagen.quitaObservador(primero);
        disconnect(senal);
        imagen.escribe(0x0030, 3);
        QCOMPARE(oidos, QStringList({"segundo 30"}));
        // With both test observers gone, the write below must still be emitted while nothing more
        // is added to the list.
        imagen.quitaObservador(segundo);

        QSignalSpy cambios(&imagen, &ImagenMemoria::cambiada);
        imagen.escribe(0x0040, 4);
        QCOMPARE(rangos(cambios), QList<Rango>({{0x0040, 0x0040, C::Escritura}}));
        QCOMPARE(oidos, QStringList({"segundo 30"}));
    }

    void sinImagenNadaSeAnuncia()
    {
        MaquinaPrueba m(compartida);
        ImagenMemoria& imagen = m.maquina.baseDatosMemoria;
        // The open bank is taken out and kept so it can be put back at the end, leaving the
        // machine with its image.
        auto banco = imagen.suelta();
        QSignalSpy cambios(&imagen, &ImagenMemoria::cambiada);
        // Without an image every operation throws ErrorMemoria, reading included, and none of them
        // announces a change.
        QVERIFY_THROWS_EXCEPTION(ErrorMemoria, imagen.escribe(0x0000, 1));
        QVERIFY_THROWS_EXCEPTION(ErrorMemoria, imagen.escribeBloque(0x0000, {1}));
        QVERIFY_THROWS_EXCEPTION(ErrorMemoria, imagen.borraTodo());
        QVERIFY_THROWS_EXCEPTION(ErrorMemoria, imagen.lee(0x0000));
        QVERIFY(cambios.isEmpty());
        imagen.reemplaza(std::move(banco));
    }

    void reemplazoSeAnuncia()
    {
        MaquinaPrueba m(compartida);
        ImagenMemoria& imagen = m.maquina.baseDatosMemoria;
        QSignalSpy cambios(&imagen, &ImagenMemoria::cambiada);
        QSignalSpy reemplazos(&imagen, &ImagenMemoria::reemplazada);
        // Releasing and putting back each count as one replacement and neither as a change; while
        // released the image is closed and its path is empty.
        auto banco = imagen.suelta();
        QCOMPARE(reemplazos.size(), 1);
        QVERIFY(!imagen.abierta());
        QVERIFY(imagen.ruta().isEmpty());
        imagen.reemplaza(std::move(banco));
        QCOMPARE(reemplazos.size(), 2);
        QVERIFY(imagen.abierta());
        QCOMPARE(imagen.ruta(), compartida.ruta);
        QVERIFY(cambios.isEmpty());
        // A file that is refused leaves the open image as it was.
        QVERIFY_THROWS_EXCEPTION(ErrorMemoria, imagen.abre(m.dir.filePath(QStringLiteral("no-existe.mdb"))));
        QCOMPARE(imagen.ruta(), compartida.ruta);
        QCOMPARE(reemplazos.size(), 2);
    }

    // The screen is FFE2h to FFFFh: a change that touches it redraws both
    // rows, any other change redraws nothing.
    void pantallaSigueALaImagen_data()
    {
        QTest::addColumn<int>("desde");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("redibujados");
        QTest::addRow("below the screen") << 0xFFE0 << 2 << 0;
        // Three bytes from FFE0h reach FFE2h, the first screen byte, which is enough for a full
        // redraw.
        QTest::addRow("ending on the first screen byte") << 0xFFE0 << 3 << 2;
        QTest::addRow("first screen byte") << 0xFFE2 << 1 << 2;
        QTest::addRow("last screen byte") << 0xFFFF << 1 << 2;
        // Three bytes from FFFFh are announced as FFFFh and 0000h-0001h; only the first range
        // touches the screen and the count still rises by just 2.
        QTest::addRow("wrapping from the screen") << 0xFFFF << 3 << 2;
        QTest::addRow("low memory") << 0x0000 << 16 << 0;
    }
    void pantallaSigueALaImagen()
    {
        QFETCH(int, desde);
        QFETCH(int, bytes);
        QFETCH(int, redibujados);
        MaquinaPrueba m(compartida);
        const int antes = m.pantalla.redibujados();
        // Every byte written is 41h, the character 'A'.
        m.maquina.baseDatosMemoria.escribeBloque(quint16(desde), std::vector<quint8>(size_t(bytes), 0x41));
        QCOMPARE(m.pantalla.redibujados() - antes, redibujados);
        if (redibujados) {
            // Both rows are the screen bytes as they are in memory now.
            QString enMemoria;
            // FFE2h to FFFFh is 30 addresses, the two rows one after the other, 15 cells each.
            for (int d = 0xFFE2; d <= 0xFFFF; ++d)
                enMemoria += QChar(m.maquina.baseDatosMemoria.lee(quint16(d)));
            QCOMPARE(m.pantalla.fila(1) + m.pantalla.fila(2), enMemoria);
            // At least one written byte landed on the screen, so the rows did change.
            QVERIFY(enMemoria.contains(u'A'));
        }
    }

    void pantallaTrasLimpiezasYReemplazos()
    {
        MaquinaPrueba m(compartida);
        // 48h is 'H'; cell (1,1) is FFE2h, so rows and columns count from 1.
        m.maquina.escribeMemoria(0xFFE2, 0x48);
        QCOMPARE(m.pantalla.celda(1, 1), QStringLiteral("H"));
        // Clearing pages does not draw: the screen keeps what was written.
        int antes = m.pantalla.redibujados();
        // Clearing a page or the whole memory announces a clear, not a write, and the screen keeps
        // its cells.
        m.maquina.baseDatosMemoria.borraPagina(15);
        m.maquina.baseDatosMemoria.borraTodo();
        QCOMPARE(m.pantalla.redibujados(), antes);
        QCOMPARE(m.pantalla.celda(1, 1), QStringLiteral("H"));
        // Neither does clearing the screen memory: the banner follows.
        m.maquina.escribeMemoria(0xFFE2, 0x48);
        antes = m.pantalla.redibujados();
        m.maquina.borraDisplayMemoria();
        QCOMPARE(m.pantalla.redibujados(), antes);
        QCOMPARE(m.pantalla.celda(1, 1), QStringLiteral("H"));
        // ...but the next change does, from the cleared memory.
        m.maquina.escribeMemoria(0xFFFF, 0x5A);
        QCOMPARE(m.pantalla.celda(1, 1), QString(QChar(0)));
        QCOMPARE(m.pantalla.celda(2, 15), QStringLiteral("Z"));
        // A rolled-back transaction draws the screen as memory is again.
        try {
            // The write inside shows 'Q' at once; the restoration the rollback announces redraws
            // from the restored memory, back to 'Z'.
            m.maquina.baseDatosMemoria.enTransaccion([&] {
                m.maquina.escribeMemoria(0xFFFF, 0x51);
                QCOMPARE(m.pantalla.celda(2, 15), QStringLiteral("Q"));
                throw ErrorMemoria(QStringLiteral("refused"));
            });
        } catch (const ErrorMemoria&) {
        }
        QCOMPARE(m.pantalla.celda(2, 15), QStringLiteral("Z"));
        // Another image leaves the screen as it is; without a screen nothing is drawn.
        antes = m.pantalla.redibujados();
        // Putting back the same bank announces a replacement, which does not redraw.
        m.maquina.baseDatosMemoria.reemplaza(m.maquina.baseDatosMemoria.suelta());
        QCOMPARE(m.pantalla.redibujados(), antes);
        // With no screen set, neither a write to screen memory nor an explicit redraw reaches the
        // old screen's counter.
        m.maquina.fijaPantalla(nullptr);
        m.maquina.escribeMemoria(0xFFE2, 0x41);
        m.maquina.redibujaPantalla();
        QCOMPARE(m.pantalla.redibujados(), antes);
    }

    // Every kind of change marks memory as modified for the fragment viewer.
    void memoriaModificada_data()
    {
        QTest::addColumn<Cambio>("cambio");
        QTest::addRow("byte") << Cambio([](ImagenMemoria& i) { i.escribe(0x0005, 0); });
        QTest::addRow("block") << Cambio([](ImagenMemoria& i) { i.escribeBloque(0x0005, {0, 0}); });
        QTest::addRow("page") << Cambio([](ImagenMemoria& i) { i.borraPagina(0); });
        QTest::addRow("all") << Cambio([](ImagenMemoria& i) { i.borraTodo(); });
        // A replacement marks memory as modified too, even with the same bank put back.
        QTest::addRow("another image") << Cambio([](ImagenMemoria& i) { i.reemplaza(i.suelta()); });
    }
    void memoriaModificada()
    {
        QFETCH(Cambio, cambio);
        MaquinaPrueba m(compartida);
        // The mark is cleared first so that only the row's change can set it.
        m.maquina.memoriaModificada = false;
        cambio(m.maquina.baseDatosMemoria);
        QVERIFY(m.maquina.memoriaModificada);
    }

    // The machine takes a reply into A however it reaches the link item,
    // with no link or title registry at all.
    void respuestaSinEnlace()
    {
        // A bare machine, with no link or title registry, is enough to take a reply into A.
        Maquina maquina;
        maquina.estado.fija(EstadoMaquina::I_A, QStringLiteral("AAh"));
        // A reply that is not a hex number leaves A as it was.
        maquina.inOut.fija(QStringLiteral("Lampex$·$"));
        QCOMPARE(maquina.estado.get_I_A(), QStringLiteral("AAh"));
        // Surrounding spaces are dropped and lower case is taken; A then shows the byte in upper
        // case with an h, so " 7f " gives "7Fh".
        maquina.inOut.fija(QStringLiteral(" 7f "));
        QCOMPARE(maquina.estado.get_I_A(), QStringLiteral("7Fh"));
    }
};

// The tests run without a GUI application; the moc include supplies the meta-object code for the
// Q_OBJECT class defined in this file.
QTEST_GUILESS_MAIN(TstImagenMemoria)
#include "tst_imagen_memoria.moc"
