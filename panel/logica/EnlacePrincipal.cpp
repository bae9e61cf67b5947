/*
 * Serves the inOut item to peripherals, once abre has claimed the title in the registry and opened
 * a link source. Changes flow both ways. Local changes to the item are pushed to the source, and
 * pokes from peripherals set the item. The aplicandoPoke flag stops a poke from being sent back
 * out.
 */
#include "panel/logica/EnlacePrincipal.h"

#include "platform/CerrojoArchivo.h"
#include "core/ElementoEnlace.h"
#include "platform/FuenteEnlace.h"
#include "platform/RegistroTitulos.h"

#include <stdexcept>

const QString EnlacePrincipal::tema = QStringLiteral("Form1");
const QString EnlacePrincipal::item = QStringLiteral("inOut");

EnlacePrincipal::EnlacePrincipal(ElementoEnlace& inOut, RegistroTitulos& registro, QString titulo, QObject* padre)
    : QObject(padre)
    , inOut(inOut)
    , registro(registro)
    , titulo(std::move(titulo))
{
    connect(&inOut, &ElementoEnlace::cambiado, this, &EnlacePrincipal::cambiaItem);
}

EnlacePrincipal::~EnlacePrincipal() = default;

bool EnlacePrincipal::abre(QString& error)
{
    // Calling abre again after a successful open does nothing and succeeds.
    if (fuenteEnlace)
        return true;
    try {
        // A registry failure thrown as runtime_error becomes the error text; a null claim means
        // the title is already held.
        reclamo = registro.reclama(titulo);
    } catch (const std::runtime_error& e) {
        error = QString::fromLocal8Bit(e.what());
        return false;
    }
    if (!reclamo) {
        error = QStringLiteral("Ya hay otro %1 en marcha: los periféricos no podrán enlazar con este.").arg(titulo);
        return false;
    }
    auto fuente = std::make_unique<FuenteEnlace>(registro.carpeta(), titulo);
    // The current text is published before the source opens, so the first peers to link see a
    // value.
    fuente->publica(tema, item, inOut.texto());
    if (!fuente->abre(error)) {
        // If opening fails, the claim is released and fuenteEnlace stays null, so abierto remains
        // false.
        reclamo.reset();
        return false;
    }
    connect(fuente.get(), &FuenteEnlace::pokeado, this,
            [this](const QString&, const QString&, const QString& texto) { recibePoke(texto); });
    fuenteEnlace = std::move(fuente);
    return true;
}

bool EnlacePrincipal::abierto() const
{
    return fuenteEnlace != nullptr;
}

void EnlacePrincipal::cambiaItem(const QString& texto)
{
    // A poke has already reached the peripherals through the source.
    if (fuenteEnlace && !aplicandoPoke)
        fuenteEnlace->fija(tema, item, texto);
}

void EnlacePrincipal::recibePoke(const QString& texto)
{
    // The flag is raised while fija runs, so the resulting cambiado signal reaches cambiaItem and
    // is not sent back to the source.
    aplicandoPoke = true;
    inOut.fija(texto);
    aplicandoPoke = false;
}
