/*
 * Holds one disassembly until the editor asks: entrega stores text and origin and raises the flag,
 * and toma clears it.
 */
#include "core/TraspasoDesensamblado.h"

void TraspasoDesensamblado::entrega(const QString& textoNuevo, const QString& origenNuevo)
{
    texto = textoNuevo;
    origen = origenNuevo;
    pendiente = true;
}

std::optional<TraspasoDesensamblado::Programa> TraspasoDesensamblado::toma()
{
    if (!pendiente)
        return std::nullopt;
    pendiente = false;
    return Programa{texto, origen};
}
