// The 3-D view's scene without a drawing surface: the primitives of a pose,
// where the tool point lands, the options, the view point with its turning
// and reset, and the QPainter drawing of it.
#include "peripherals/kinemar/escena/EscenaKinemar.h"
#include "peripherals/kinemar/escena/IluminacionKinemar.h"
#include "peripherals/kinemar/logica/Matriz4.h"
#include "peripherals/kinemar/escena/PintorEscena.h"
#include "peripherals/kinemar/escena/PuntoVistaKinemar.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

using Tipo = PrimitivaKinemar::Tipo;
using Pieza = PrimitivaKinemar::Pieza;
using Longitudes = CinematicaKinemar::Longitudes;

QList<Pieza> piezas(const QList<PrimitivaKinemar>& escena, bool conLineas = true)
{
    QList<Pieza> lista;
    for (const auto& p : escena)
        if (conLineas || p.tipo != Tipo::Linea)
            lista << p.pieza;
    return lista;
}

const PrimitivaKinemar& busca(const QList<PrimitivaKinemar>& escena, Pieza pieza)
{
    for (const auto& p : escena)
        if (p.pieza == pieza)
            return p;
    qFatal("piece not in the scene");
}

/// True when two points are the same within `tolerancia`.
bool cerca(QVector3D a, QVector3D b, float tolerancia = 0.05f)
{
    return (a - b).length() <= tolerancia;
}

const char* texto(QVector3D v)
{
    static QByteArray b;
    b = QStringLiteral("(%1, %2, %3)").arg(v.x()).arg(v.y()).arg(v.z()).toLatin1();
    return b.constData();
}

/// The scene of a pose painted on black.
QImage pinta(const QList<PrimitivaKinemar>& escena, const PuntoVistaKinemar& punto, QSize tamanio = {400, 400})
{
    QImage imagen(tamanio, QImage::Format_RGB32);
    imagen.fill(Qt::black);
    QPainter g(&imagen);
    PintorEscena::pinta(g, tamanio, escena, punto);
    return imagen;
}

} // namespace

class TstEscenaKinemar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void piezasEnOrden()
    {
        const Longitudes l;
        const QList<Pieza> solidos {Pieza::Suelo,  Pieza::Columna, Pieza::Carcasa,  Pieza::EjeHombro,
                                    Pieza::Brazo,  Pieza::EjeCodo, Pieza::Antebrazo};
        QCOMPARE(piezas(EscenaKinemar::construye(l, {0, 0, 0}, false, false)), solidos);

        const auto conSistemas = EscenaKinemar::construye(l, {0, 0, 0}, true, false);
        QCOMPARE(piezas(conSistemas, false), solidos);
        QList<Pieza> esperadas;
        for (Pieza p : {Pieza::Suelo, Pieza::SistemaBase, Pieza::Columna, Pieza::Carcasa, Pieza::EjeHombro,
                        Pieza::SistemaHombro, Pieza::Brazo, Pieza::EjeCodo, Pieza::SistemaCodo, Pieza::Antebrazo,
                        Pieza::SistemaHerramienta}) {
            const bool sistema = p == Pieza::SistemaBase || p == Pieza::SistemaHombro || p == Pieza::SistemaCodo
                                 || p == Pieza::SistemaHerramienta;
            for (int i = 0; i < (sistema ? 3 : 1); ++i)
                esperadas << p;
        }
        QCOMPARE(piezas(conSistemas), esperadas);
    }

    void medidasConLasLongitudes()
    {
        const Longitudes l; // u = 136, h = 272
        const auto escena = EscenaKinemar::construye(l, {0, 0, 0}, false, false);
        QCOMPARE(busca(escena, Pieza::Suelo).medidas, QVector3D(-2403, 5, -2403));
        QCOMPARE(busca(escena, Pieza::Columna).medidas, QVector3D(75, 272, 0));
        QCOMPARE(busca(escena, Pieza::Carcasa).medidas, QVector3D(511, 272, 150));
        QCOMPARE(busca(escena, Pieza::EjeHombro).medidas, QVector3D(136, 150, 0));
        QCOMPARE(busca(escena, Pieza::Brazo).medidas, QVector3D(272, 618, 150));
        QCOMPARE(busca(escena, Pieza::Antebrazo).medidas, QVector3D(884, 272, 150));
        for (const auto& p : escena)
            QCOMPARE(p.color, p.pieza == Pieza::Suelo ? QColor(180, 192, 185) : QColor(109, 152, 199));

        // The floor plate lies h below the scene's origin; the column rises
        // from it to the housing, and joint 2's axle is centred on joint 2,
        // a1 out and d1 above the plate, across the arm's plane.
        QVERIFY(cerca(busca(escena, Pieza::Suelo).modelo.map(QVector3D()), {0, -272, 0}));
        const auto& columna = busca(escena, Pieza::Columna);
        QVERIFY(cerca(columna.modeloEscalado().map({0, -1, 0}), {0, -272, 0}));
        QVERIFY(cerca(columna.modeloEscalado().map({0, 0, 0}), {0, 0, 0}));
        const auto& eje = busca(escena, Pieza::EjeHombro).modeloEscalado();
        QVERIFY(cerca(eje.map({0, 0, 0}), {300, 408, -75}));
        QVERIFY(cerca(eje.map({0, -1, 0}), {300, 408, 75}));
    }

    void puntaDondeLaCinematicaDirecta_data()
    {
        QTest::addColumn<float>("q1");
        QTest::addColumn<float>("q2");
        QTest::addColumn<float>("q3");
        QTest::addRow("home") << 0.f << 0.f << 0.f;
        QTest::addRow("q1 -90") << -90.f << 0.f << 0.f;
        QTest::addRow("10, 20, -15") << 10.f << 20.f << -15.f;
        QTest::addRow("45, -30, 60") << 45.f << -30.f << 60.f;
        QTest::addRow("150, 100, -40") << 150.f << 100.f << -40.f;
    }
    void puntaDondeLaCinematicaDirecta()
    {
        QFETCH(float, q1);
        QFETCH(float, q2);
        QFETCH(float, q3);
        const Longitudes l;
        const auto escena = EscenaKinemar::construye(l, {q1, q2, q3}, true, false);
        const Matriz4 T = CinematicaKinemar::calcula(q1, q2, q3, l).T;
        // Robot X is drawing Z, robot Y drawing X, robot Z drawing Y above
        // the floor plate.
        const QVector3D esperado(T(2, 4), T(3, 4) - l.d1 / 2.5f, T(1, 4));
        const QVector3D punta = busca(escena, Pieza::SistemaHerramienta).modelo.map(QVector3D());
        QVERIFY2(cerca(punta, esperado, 0.5f), texto(punta));
        // The tool frame's axes are the robot's: its red line points along
        // the tool's robot Y axis, that is T's second column.
        const auto& ejes = escena.mid(escena.size() - 3);
        QCOMPARE(ejes[1].color, EscenaKinemar::colorRojo);
        const QVector3D rojo = (ejes[1].modelo.map(ejes[1].hasta) - punta) / (l.d1 / 5);
        QVERIFY2(cerca(rojo, {T(2, 2), T(3, 2), T(1, 2)}, 1e-3f), texto(rojo));
    }

    void sistemaBaseEnCasa()
    {
        const auto escena = EscenaKinemar::construye(Longitudes(), {0, 0, 0}, true, false);
        const auto& rojo = escena[1];
        QCOMPARE(rojo.pieza, Pieza::SistemaBase);
        QCOMPARE(rojo.color, EscenaKinemar::colorRojo);
        QVERIFY(cerca(rojo.modelo.map(rojo.desde), {0, -272, 0}));
        QVERIFY(cerca(rojo.modelo.map(rojo.hasta), {136, -272, 0})); // drawing X: the robot's Y
    }

    void alambreSoloEnLasTresCajasDelBrazo()
    {
        const auto solido = EscenaKinemar::construye(Longitudes(), {10, 20, 30}, false, false);
        const auto alambre = EscenaKinemar::construye(Longitudes(), {10, 20, 30}, false, true);
        QCOMPARE(alambre.size(), solido.size());
        for (int i = 0; i < solido.size(); ++i) {
            const bool caja = solido[i].pieza == Pieza::Carcasa || solido[i].pieza == Pieza::Brazo
                              || solido[i].pieza == Pieza::Antebrazo;
            QCOMPARE(alambre[i].tipo, caja ? Tipo::CajaAlambre : solido[i].tipo);
            QCOMPARE(alambre[i].modelo, solido[i].modelo);
        }
    }

    void otrasLongitudes()
    {
        Longitudes l;
        l.a2 = 1000;
        const auto escena = EscenaKinemar::construye(l, {0, 0, 0}, false, false);
        QCOMPARE(busca(escena, Pieza::Suelo).medidas.x(), -2700.f);
        QCOMPARE(busca(escena, Pieza::Brazo).medidas.y(), 1000.f - 272);
        QVERIFY(cerca(busca(escena, Pieza::EjeCodo).modelo.map(QVector3D()), {300, 1408, -75}));
    }

    void textos()
    {
        QCOMPARE(EscenaKinemar::textoAngulos({10.5f, -2, 0}), QStringLiteral("10.5, -2, 0"));
        const Matriz4 T = CinematicaKinemar::calcula(0, 0, 0, Longitudes()).T;
        QCOMPARE(EscenaKinemar::textoCoordenadas(T), QStringLiteral("0, 1320, 1570"));
    }

    void puntoDeVistaInicial()
    {
        PuntoVistaKinemar punto;
        punto.inicializaGL(Longitudes());
        QCOMPARE(punto.aspecto(), 2940.f / 3140.f);
        QCOMPARE(punto.camara().map(QVector3D()), QVector3D(0, -890, -4410));
        QVERIFY(cerca(punto.luz(), {-511, 2460 - 890, 2460 - 4410}));
        QCOMPARE(punto.vista(), punto.camara());
        QMatrix4x4 perspectiva;
        perspectiva.perspective(45, 2940.f / 3140.f, 1, 14700);
        QCOMPARE(punto.proyeccion(), perspectiva);
        QCOMPARE(punto.eje(), PuntoVistaKinemar::EjeX);
    }

    void giroYReinicio()
    {
        PuntoVistaKinemar punto;
        punto.inicializaGL(Longitudes());
        // Up the bar twice about the vertical, then down once about the
        // horizontal: the same turns made by hand.
        QVERIFY(punto.desplaza(1));
        QVERIFY(punto.desplaza(2));
        punto.fijaEje(PuntoVistaKinemar::EjeY);
        QVERIFY(punto.desplaza(1));
        QMatrix4x4 esperada = punto.camara();
        esperada.rotate(5, 0, 1, 0);
        esperada.rotate(5, 0, 1, 0);
        esperada.rotate(-5, 1, 0, 0);
        QCOMPARE(punto.vista(), esperada);

        // "Z" turns nothing.
        punto.fijaEje(PuntoVistaKinemar::EjeZ);
        QVERIFY(!punto.desplaza(5));
        QCOMPARE(punto.vista(), esperada);

        punto.reiniciaVista();
        QCOMPARE(punto.vista(), punto.camara());
        QCOMPARE(punto.valorPrevio(), 0);
        QCOMPARE(punto.eje(), PuntoVistaKinemar::EjeX);
    }

    void ventanaVisualConservaLaProporcion()
    {
        PuntoVistaKinemar punto;
        punto.inicializaGL(Longitudes());
        const QRectF ancha = punto.ventanaVisual({800, 600});
        QCOMPARE(ancha.height(), 600.);
        QVERIFY(qAbs(ancha.width() / ancha.height() - punto.aspecto()) < 1e-6);
        QCOMPARE(ancha.center(), QPointF(400, 300));
        const QRectF alta = punto.ventanaVisual({200, 600});
        QCOMPARE(alta.width(), 200.);
        QCOMPARE(alta.center(), QPointF(100, 300));
    }

    void luzComoOpenGL()
    {
        // Facing the light squarely the colour is ambient and diffuse
        // together (0.8 + 0.7) and the highlight on top; turned away, the
        // ambient part alone.
        const QColor base(100, 50, 20);
        const QColor cara = IluminacionKinemar::color(base, {0, 0, -10}, {0, 0, 1}, {0, 0, 10});
        const int especular = qRound(0.54 * 255);
        QCOMPARE(cara, QColor(qMin(255, 150 + especular), qMin(255, 75 + especular),
                              qMin(255, 30 + especular)));
        const QColor espalda = IluminacionKinemar::color(base, {0, 0, -10}, {0, 0, -1}, {0, 0, 10});
        QCOMPARE(espalda, QColor(80, 40, 16));
    }

    void pintorDibujaElBrazo()
    {
        PuntoVistaKinemar punto;
        punto.inicializaGL(Longitudes());
        const QSize tamanio(400, 400);
        const QImage solido = pinta(EscenaKinemar::construye(Longitudes(), {0, 0, 0}, false, false), punto, tamanio);
        // The middle of the upper arm's face shows the lit arm colour, bluer
        // than red; a corner stays black.
        const QPoint brazo = punto.proyecta({300, 408 + 445, 75}, tamanio).toPoint();
        const QColor c = solido.pixelColor(brazo);
        QVERIFY2(c.blue() > 200 && c.blue() > c.red() + 30, qPrintable(c.name()));
        QCOMPARE(solido.pixelColor(2, 2), QColor(Qt::black));

        // In wire mode the face is hollow: the background shows through.
        const QImage alambre = pinta(EscenaKinemar::construye(Longitudes(), {0, 0, 0}, false, true), punto, tamanio);
        QCOMPARE(alambre.pixelColor(brazo), QColor(Qt::black));

        // Turned half round about the vertical, the arm points the other way.
        punto.gira(180, {0, 1, 0});
        const QPoint punta = punto.proyecta({1320 - 50, 1298, 0}, tamanio).toPoint();
        QVERIFY(punta.x() < 200);
        const QImage girado = pinta(EscenaKinemar::construye(Longitudes(), {0, 0, 0}, false, false), punto, tamanio);
        QVERIFY(girado.pixelColor(punta) != QColor(Qt::black));
        QCOMPARE(girado.pixelColor(tamanio.width() - 1 - punta.x(), punta.y()), QColor(Qt::black));
    }
};

QTEST_MAIN(TstEscenaKinemar)
#include "tst_escena_kinemar.moc"
