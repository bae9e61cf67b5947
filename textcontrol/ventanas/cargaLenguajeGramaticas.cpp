/*
 * Feeds the grammar-definition language into a Lumora control: first its rules, then each
 * definition, which is passed to the setter chosen by its operation. Only after all of these does
 * it ask the control to build its compiler.
 */
#include "textcontrol/ventanas/cargaLenguajeGramaticas.h"

#include "textcontrol/Lumora.h"
#include "grammar/lenguajeDeGramaticas.h"

void cargaLenguajeGramaticas(Lumora& control)
{
    using L = lenguajeDeGramaticas;
    // Each rule needs at least two entries; the first two are joined into one text such as "A -> B
    // c" for SetRegla.
    for (const QStringList& r : L::reglas())
        control.SetRegla(r.at(0) + QStringLiteral(" -> ") + r.at(1));
    for (const L::Definicion& d : L::definiciones()) {
        QString lexema = d.expresion;
        QString token = d.nombre;
        switch (d.operacion) {
        case L::ER:
            control.SetER(d.expresion, d.nombre, d.esToken, d.tipo, d.pseudoToken, d.base, -1);
            break;
        case L::ComentarioLinea:
            control.SetComentarioLinea(d.expresion);
            break;
        case L::PalabraReservada:
            control.SetPalabraReservada(lexema, token, d.pseudoToken);
            break;
        case L::Operador:
            control.SetOperador(d.expresion, d.nombre, d.pseudoToken);
            break;
        }
    }
    control.GeneraCompilador();
}
