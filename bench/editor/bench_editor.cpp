// The text control with a long text: loading 10,000 lines into a shown
// control, then typing into the middle of it key by key, every key going
// through the whole editing pipeline (line tracking, undo snapshot, events).
// Prints the load time and the time per keystroke, with and without the
// repaint that follows each key.
//
// Arguments: the number of lines (10000), then the number of keys (400).
// Runs on any platform plugin; offscreen by default.
#include "Lumora.h"
#include "SuperficieTexto.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// An assembly-like program: labels, instructions and comments.
QString programa(int lineas)
{
    QStringList texto;
    texto.reserve(lineas);
    for (int i = 0; i < lineas; ++i) {
        switch (i % 5) {
        case 0: texto << QStringLiteral("etiqueta%1:").arg(i); break;
        case 1: texto << QStringLiteral("    MOV A, %1h").arg(i % 256, 2, 16, QLatin1Char('0')); break;
        case 2: texto << QStringLiteral("    ADD A, B        ; suma %1").arg(i); break;
        case 3: texto << QStringLiteral("    JZ etiqueta%1").arg(i - 3); break;
        default: texto << QStringLiteral("    OUT 01h"); break;
        }
    }
    return texto.join(QStringLiteral("\r\n"));
}

// One key pressed and released on the text box.
void tecla(QWidget* destino, Qt::Key codigo, const QString& texto)
{
    QKeyEvent abajo(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
    QKeyEvent arriba(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(destino, &abajo);
    QApplication::sendEvent(destino, &arriba);
}

struct Cifras
{
    double media = 0;
    double maxima = 0;
};

Cifras cifras(std::vector<double> tiempos)
{
    Cifras c;
    for (double t : tiempos)
        c.media += t;
    c.media /= double(tiempos.size());
    c.maxima = *std::max_element(tiempos.begin(), tiempos.end());
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lineas = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 10000;
    const int teclas = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 400;

    QWidget ventana;
    ventana.resize(800, 600);
    Lumora control(&ventana);
    control.setGeometry(0, 0, 800, 600);
    ventana.show();
    QApplication::processEvents();
    const QString texto = programa(lineas);

    QElapsedTimer reloj;
    reloj.start();
    control.setText(texto);
    const double carga = reloj.nsecsElapsed() / 1e6;
    QApplication::processEvents();
    const double cargaPintada = reloj.nsecsElapsed() / 1e6;

    // Into the middle: the end of the middle line, then letters, with an
    // Enter (a new, indented line) every 20 keys.
    SuperficieTexto& caja = control.texto();
    caja.setFocus();
    control.setSelStart(caja.indiceLinea(lineas / 2 + 1) + caja.textoLinea(lineas / 2 + 1).size());
    std::vector<double> soloTecla;
    std::vector<double> conPintado;
    for (int i = 0; i < teclas; ++i) {
        const bool enter = i % 20 == 19;
        const QChar letra(QLatin1Char(char('a' + i % 26)));
        reloj.restart();
        if (enter)
            tecla(&caja, Qt::Key_Return, QStringLiteral("\r"));
        else
            tecla(&caja, Qt::Key(Qt::Key_A + i % 26), QString(letra));
        soloTecla.push_back(reloj.nsecsElapsed() / 1e6);
        QApplication::processEvents();
        conPintado.push_back(reloj.nsecsElapsed() / 1e6);
    }
    const Cifras k = cifras(soloTecla);
    const Cifras p = cifras(conPintado);

    std::printf("lines: %d (%d characters)\n", lineas, int(texto.size()));
    std::printf("load: %.1f ms; with the first paint: %.1f ms\n", carga, cargaPintada);
    std::printf("keystroke (%d keys): mean %.3f ms, max %.3f ms\n", teclas, k.media, k.maxima);
    std::printf("keystroke with repaint: mean %.3f ms, max %.3f ms\n", p.media, p.maxima);
    std::printf("lines at the end: %d, undo snapshots: %d\n", control.TotalLineas(),
                int(control.historial().listaUndo.size()));
    return 0;
}
