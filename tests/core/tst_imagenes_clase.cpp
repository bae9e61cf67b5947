// The class pictures: one distinct, visible picture per class, and the proxy
// that puts them on the trace tree.
#include "core/EstadoMaquina.h"
#include "core/imagenes/ImagenesClase.h"
#include "core/ModeloTraza.h"
#include "core/imagenes/ProxyImagenesClase.h"

#include <QIcon>
#include <QTest>

namespace {

/// Number of pixels that are not fully transparent.
int pixelesVisibles(const QImage& imagen)
{
    // Counts pixels whose alpha is above zero; each comparison adds 0 or 1, so a fully transparent
    // 16 by 16 image gives 0 and a fully opaque one 256.
    int n = 0;
    for (int y = 0; y < imagen.height(); ++y)
        for (int x = 0; x < imagen.width(); ++x)
            n += qAlpha(imagen.pixel(x, y)) > 0;
    return n;
}

} // namespace

class TstImagenesClase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs the distinctness check at 16 and at 32 pixels per side.
    void unaImagenDistintaPorClase_data()
    {
        QTest::addColumn<int>("lado");
        QTest::addRow("16") << 16;
        QTest::addRow("32") << 32;
    }
    void unaImagenDistintaPorClase()
    {
        QFETCH(int, lado);
        std::vector<QImage> imagenes;
        // Classes are drawn from 1 up to numClases, and each picture is compared with every
        // earlier one, so a clash names the lower class first.
        for (int c = 1; c <= ImagenesClase::numClases; ++c) {
            const QImage i = ImagenesClase::dibuja(c, lado);
            QCOMPARE(i.size(), QSize(lado, lado));
            // A picture must have at least as many visible pixels as its side, 16 at size 16, so a
            // nearly empty drawing fails as well as a blank one.
            QVERIFY2(pixelesVisibles(i) >= lado, qPrintable(QStringLiteral("class %1 is blank").arg(c)));
            for (size_t k = 0; k < imagenes.size(); ++k)
                QVERIFY2(i != imagenes[k], qPrintable(QStringLiteral("classes %1 and %2 look alike").arg(k + 1).arg(c)));
            imagenes.push_back(i);
        }
    }

    void fueraDeRango()
    {
        // Classes 0 and 22 lie outside the range and yield null images, both from the static
        // drawer and from an instance's accessors; 21 is still drawn, at 16 by 16.
        QVERIFY(ImagenesClase::dibuja(0, 16).isNull());
        QVERIFY(ImagenesClase::dibuja(22, 16).isNull());
        ImagenesClase imagenes;
        QVERIFY(imagenes.imagen(0).isNull());
        QVERIFY(imagenes.icono(22).isNull());
        QCOMPARE(imagenes.imagen(21).size(), QSize(16, 16));
    }

    void proxyDelArbol()
    {
        EstadoMaquina estado;
        ModeloTraza arbol(estado);
        // With states on, the instruction node gets register children, so the third index below
        // reaches a register row.
        arbol.setEstados(true);
        arbol.anotaRaiz();
        arbol.anotaNodo(QStringLiteral("IN 1"), 18);

        ImagenesClase imagenes;
        ProxyImagenesClase proxy(imagenes);
        proxy.setSourceModel(&arbol);
        const QModelIndex raiz = proxy.index(0, 0);
        const QModelIndex nodo = proxy.index(0, 0, raiz);
        const QModelIndex registro = proxy.index(0, 0, nodo);

        const auto imagenDe = [](const QModelIndex& i) {
            // The decoration comes back as an icon; rendering it at 16 by 16 lets it be compared
            // pixel for pixel with the instance's picture.
            return qvariant_cast<QIcon>(i.data(Qt::DecorationRole)).pixmap(16, 16).toImage();
        };
        QCOMPARE(imagenDe(raiz), imagenes.imagen(ModeloTraza::claseRaiz).toImage());
        QCOMPARE(imagenDe(nodo), imagenes.imagen(18).toImage());
        // Register rows get no picture, while the display text and the key role pass through the
        // proxy unchanged.
        QVERIFY(!registro.data(Qt::DecorationRole).isValid());
        QCOMPARE(nodo.data().toString(), QStringLiteral("IN 1"));
        QCOMPARE(nodo.data(ModeloTraza::rolClave).toString(), QStringLiteral("I0"));
    }
};

QTEST_MAIN(TstImagenesClase)
#include "tst_imagenes_clase.moc"
