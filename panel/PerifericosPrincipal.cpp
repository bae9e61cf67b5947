/*
 * Builds the main window's peripheral pieces in a fixed order: it picks the private folder, builds
 * the title registry on it, and then builds the link and the connections over that registry and
 * the machine. A folder failure is kept in `error`, and `abre` reports it instead of trying the
 * link. `instala` parents the piece to the window, opens the link, binds the window's list to the
 * connections and registers the "conexion" command. The connection window is built anew for each
 * showing.
 */
#include "panel/PerifericosPrincipal.h"

#include "platform/CarpetaPrivada.h"
#include "panel/Conectar.h"
#include "panel/logica/ConexionPerifericos.h"
#include "panel/logica/EnlacePrincipal.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "platform/RegistroTitulos.h"
#include "platform/ServicioDialogos.h"
#include "panel/VentanaPrincipal.h"

PerifericosPrincipal::PerifericosPrincipal(ServicioDialogos& dialogos, Maquina& maquina, const QString& carpeta,
                                           const QString& titulo, QObject* padre)
    : QObject(padre)
    , dialogos(dialogos)
{
    // An empty folder means the session's folder, which `deSesion` supplies or reports in `error`.
    // A given folder that cannot be prepared is cleared, and its error is kept for `abre`.
    QString ruta = carpeta;
    if (ruta.isEmpty())
        ruta = CarpetaPrivada::deSesion(error);
    else if (!CarpetaPrivada::prepara(ruta, error))
        ruta.clear();
    // Without a private folder the registry finds nothing and the link
    // cannot open; `abre` tells the user.
    registro = std::make_unique<RegistroTitulos>(ruta);
    // The link and the connections hold the registry, so it is built first. The member order also
    // destroys them before the registry.
    enlacePrincipal = std::make_unique<EnlacePrincipal>(maquina.inOut, *registro, titulo);
    modeloConexiones = std::make_unique<ConexionPerifericos>(maquina, *registro);
}

PerifericosPrincipal::~PerifericosPrincipal() = default;

PerifericosPrincipal* PerifericosPrincipal::instala(VentanaPrincipal& ventana, ServicioDialogos& dialogos,
                                                    Maquina& maquina, const QString& carpeta)
{
    auto* perifericos =
        new PerifericosPrincipal(dialogos, maquina, carpeta, QStringLiteral("Vescora"), &ventana);
    perifericos->abre();
    ventana.vinculaPerifericos(perifericos->conexiones());
    ventana.registraHerramienta(QStringLiteral("conexion"),
                                [perifericos, &ventana] { perifericos->muestraConexion(&ventana); });
    return perifericos;
}

bool PerifericosPrincipal::abre()
{
    if (enlacePrincipal->abierto())
        return true;
    // An error left by the folder set-up skips the attempt entirely. Otherwise `abre` fills
    // `error` when it fails, and the message is shown again on each failing call.
    if (error.isEmpty() && enlacePrincipal->abre(error))
        return true;
    dialogos.muestra(
        Generico::avisoError(QStringLiteral("No se puede abrir el enlace con los periféricos:\r\n") + error));
    return false;
}

void PerifericosPrincipal::muestraConexion(QWidget* padre, ServiciosControl* servicios)
{
    // Built on the stack on each call; `exec` blocks until the window closes, and nothing is kept
    // between showings.
    Conectar ventana(*modeloConexiones, dialogos, servicios, padre);
    ventana.exec();
}
