/*
 * Base of the property pages: holds the selected controls, gives the first to subclasses and
 * signals pending changes.
 */
#include "textcontrol/ventanas/PaginaPropiedades.h"

#include "textcontrol/ventanas/LibreriaLumora.h"
#include "textcontrol/Lumora.h"

PaginaPropiedades::PaginaPropiedades(QWidget* padre)
    : QWidget(padre)
{
    // Initialize: the pointer returns to the default.
    LibreriaLumora::punteroNormal();
}

void PaginaPropiedades::setSelectedControls(const QList<Lumora*>& controles)
{
    seleccion.clear();
    for (Lumora* c : controles)
        seleccion.append(c);
    SelectionChanged();
}

Lumora* PaginaPropiedades::primero() const
{
    // An empty selection gives null, which callers check.
    return seleccion.isEmpty() ? nullptr : seleccion.first().data();
}

void PaginaPropiedades::setChanged(bool valor)
{
    cambiada = valor;
    // Only marking as changed emits; clearing the flag is silent.
    if (valor)
        Q_EMIT cambiosPendientes();
}
