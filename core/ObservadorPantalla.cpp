/*
 * Redraws a two-row character screen from the memory image when a change reaches the screen's
 * addresses. It registers with the image when built and leaves it when destroyed.
 */
#include "core/ObservadorPantalla.h"

#include "core/ImagenMemoria.h"
#include "platform/PantallaCaracteres.h"
#include "platform/Windows1252.h"

ObservadorPantalla::ObservadorPantalla(const ImagenMemoria& imagen, QObject* padre)
    : QObject(padre), imagen(imagen)
{
    imagen.anadeObservador(*this);
}

ObservadorPantalla::~ObservadorPantalla()
{
    imagen.quitaObservador(*this);
}

void ObservadorPantalla::imagenCambiada(quint16, quint16 hasta, ImagenMemoria::Cambio cambio)
{
    // Only the end of the range is checked, so 0xFFD0-0xFFE5 redraws. Clearing, a pause, no screen
    // or a closed image skip the redraw.
    if (hasta >= primeraDireccion && cambio != ImagenMemoria::Cambio::Borrado && destino && !pausado
        && imagen.abierta())
        redibuja();
}

void ObservadorPantalla::redibuja()
{
    if (!destino)
        return;
    for (int fila = 0; fila < numFilas; ++fila) {
        QString texto;
        texto.reserve(numColumnas);
        for (int c = 0; c < numColumnas; ++c)
            texto.append(Windows1252::aCaracter(imagen.lee(quint16(primeraDireccion + fila * numColumnas + c))));
        destino->SetTexto(qint16(fila + 1), texto);
    }
}
