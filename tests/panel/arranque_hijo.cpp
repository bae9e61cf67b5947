// The program's start-up as a process of its own, for the test of how the
// process ends: the display depth and the application folder come from the
// arguments, message boxes answer at once, and their texts go to standard
// output. A start-up that succeeds closes its main window at once, which
// ends the program.
#include "panel/Arranque.h"
#include "platform/DialogosSimulados.h"
#include "tests/panel/Entorno.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "panel/VentanaPrincipal.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (argc < 3)
        return 2;
    const int bits = std::atoi(argv[1]);
    const QString carpeta = QString::fromLocal8Bit(argv[2]);

    DialogosSimulados dialogos;
    Generico generico;
    Maquina maquina;
    SelectorFijo selector;
    Arranque arranque(generico, dialogos, maquina, selector, [bits] { return PruebaColores::Profundidad{bits, 1}; },
                      carpeta);
    QObject::connect(&arranque, &Arranque::terminado, &app, [&](bool bien) {
        if (bien)
            QTimer::singleShot(0, arranque.principal(), &QWidget::close);
    });
    const int estado = arranque.ejecuta();
    for (const QString& texto : dialogos.textos())
        std::printf("%s\n", texto.toUtf8().constData());
    return estado;
}
