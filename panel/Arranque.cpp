/*
 * Drives start-up in two stages. `ejecuta` calls `inicia`, which creates the loading window and
 * checks the colour depth through `PruebaColores`. When the depth is accepted, the window's
 * `primeraVez` signal runs `traspaso`, which builds and loads the main window, writes the banner,
 * then swaps the windows. Each outcome is kept in `situacion` as well as emitted through
 * `terminado`, because `traspaso` may already have run before the event loop starts.
 */
#include "panel/Arranque.h"

#include "core/Generico.h"
#include "core/Maquina.h"
#include "panel/logica/MandosMaquina.h"
#include "platform/PantallaCaracteres.h"
#include "panel/VentanaCargando.h"
#include "panel/VentanaPrincipal.h"
#include "platform/ServicioDialogos.h"

#include <QCoreApplication>

Arranque::Arranque(Generico& generico, ServicioDialogos& dialogos, Maquina& maquina, SelectorFicheros& selector,
                   PruebaColores::Fuente profundidad, QString rutaAplicacion, bool temporizadoresReales,
                   QObject* padre)
    : QObject(padre), generico(generico), dialogos(dialogos), maquina(maquina), selector(selector),
      profundidad(std::move(profundidad)), rutaAplicacion(std::move(rutaAplicacion)),
      temporizadoresReales(temporizadoresReales)
{
}

Arranque::~Arranque()
{
    // `ventanaCargando` is a `QPointer`, so once a `deleteLater` has taken effect it reads null
    // and this delete does nothing.
    delete ventanaCargando;
}

bool Arranque::inicia()
{
    ventanaCargando = new VentanaCargando;
    const PruebaColores::Resultado profundidadVista = PruebaColores::comprueba(profundidad);
    if (profundidadVista != PruebaColores::Resultado::Aceptada) {
        dialogos.muestraFinal(PruebaColores::aviso(profundidadVista));
        // The window is destroyed without ever being shown, so `traspaso` can never be reached
        // through it.
        delete ventanaCargando;
        situacion = Estado::Fallido;
        return false;
    }
    connect(ventanaCargando, &VentanaCargando::primeraVez, this, &Arranque::traspaso);
    ventanaCargando->show();
    return true;
}

void Arranque::traspaso()
{
    // Runs once even if `primeraVez` fires again, and does nothing when the loading window is
    // already gone.
    if (traspasado || !ventanaCargando)
        return;
    traspasado = true;
    // Lets pending events, such as the loading window's painting, run before the main window is
    // built and loaded.
    QCoreApplication::processEvents();

    ventanaPrincipal = std::make_unique<VentanaPrincipal>(generico, dialogos, maquina, selector, temporizadoresReales);
    if (!ventanaPrincipal->carga(rutaAplicacion)) {
        ventanaPrincipal.reset();
        ventanaCargando->close();
        ventanaCargando->deleteLater();
        situacion = Estado::Fallido;
        Q_EMIT terminado(false);
        return;
    }
    // The character screen may be absent; the banner is then skipped.
    if (PantallaCaracteres* pantalla = maquina.pantalla()) {
        pantalla->SetTexto(1, MandosMaquina::bannerFila1);
        pantalla->SetTexto(2, MandosMaquina::bannerFila2);
    }
    QCoreApplication::processEvents();
    ventanaCargando->close();
    ventanaCargando->deleteLater();
    ventanaPrincipal->show();
    situacion = Estado::Terminado;
    Q_EMIT terminado(true);
}

int Arranque::ejecuta()
{
    // A failure that comes once the loop runs ends the loop; one that came
    // before it (while the start-up window was being shown) ends here.
    connect(this, &Arranque::terminado, this, [](bool bien) {
        if (!bien)
            QCoreApplication::exit(1);
    });
    // `inicia` shows the loading window, which may already have run a failed hand-over;
    // `situacion` catches that case before the loop starts.
    if (!inicia() || situacion == Estado::Fallido)
        return 1;
    return QCoreApplication::exec();
}
