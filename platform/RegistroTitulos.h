#pragma once

#include "platform/BuscadorTitulos.h"
#include "platform/CerrojoArchivo.h"

#include <QString>

#include <memory>

/// The window titles of the running programs of this user. A program claims
/// a title for as long as it keeps the returned lock (or until it ends); any
/// program can ask whether a title is held. Claiming is atomic: of any
/// number of programs claiming one title at once, exactly one gets it.
///
/// Each title is a lock file in the per-user folder, named by a digest of
/// the title so that no title can reach outside the folder.
class RegistroTitulos : public BuscadorTitulos
{
public:
    /// Works in `carpeta`, which must already be private (CarpetaPrivada).
    explicit RegistroTitulos(QString carpeta);

    bool existe(const QString& titulo) override;

    /// Claims `titulo`; null when another program (or another claim of this
    /// one) holds it. Throws std::runtime_error on a platform failure.
    std::unique_ptr<CerrojoArchivo> reclama(const QString& titulo);

    /// Marks one running instance of `programa` for as long as the returned
    /// lock lives. `habiaOtra` tells whether another instance was already
    /// marked: the previous-instance indicator.
    std::unique_ptr<CerrojoArchivo> marcaInstancia(const QString& programa, bool& habiaOtra);

    /// The folder worked in.
    const QString& carpeta() const { return carpetaRegistro; }

    /// The lock file of a name in a namespace ("titulo", "instancia",
    /// "servicio"): the namespace and the name's SHA-256 digest in hex.
    QString archivoDe(const QString& espacio, const QString& nombre) const;

private:
    QString carpetaRegistro;
};
