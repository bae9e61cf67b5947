#include "panel/PerifericosPrincipal.h"

#include "platform/CarpetaPrivada.h"
#include "panel/Conectar.h"
#include "panel/logica/ConexionPerifericos.h"
#include "panel/logica/EnlacePrincipal.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "panel/ListaPerifericos.h"
#include "platform/RegistroTitulos.h"
#include "panel/ColumnaDerecha.h"
#include "controls/Rimlight/Rimlight.h"
#include "panel/VentanaPrincipal.h"

PerifericosPrincipal::PerifericosPrincipal(Generico& generico, Maquina& maquina, const QString& carpeta,
                                           const QString& titulo, QObject* padre)
    : QObject(padre)
    , generico(generico)
{
    QString ruta = carpeta;
    if (ruta.isEmpty())
        ruta = CarpetaPrivada::deSesion(error);
    else if (!CarpetaPrivada::prepara(ruta, error))
        ruta.clear();
    // Without a private folder the registry finds nothing and the link
    // cannot open; `abre` tells the user.
    registro = std::make_unique<RegistroTitulos>(ruta);
    enlacePrincipal = std::make_unique<EnlacePrincipal>(maquina.inOut, *registro, titulo);
    modeloConexiones = std::make_unique<ConexionPerifericos>(generico, maquina, *registro);
}

PerifericosPrincipal::~PerifericosPrincipal() = default;

PerifericosPrincipal* PerifericosPrincipal::instala(VentanaPrincipal& ventana, Generico& generico, Maquina& maquina,
                                                    const QString& carpeta)
{
    auto* perifericos =
        new PerifericosPrincipal(generico, maquina, carpeta, QStringLiteral("Vescora"), &ventana);
    perifericos->abre();
    ColumnaDerecha* columna = ventana.columna();
    perifericos->vinculaLista(columna->perConnects, columna->rimlight4);
    columna->rimlight4->setEnabled(true);
    ventana.registraHerramienta(QStringLiteral("conexion"),
                                [perifericos, &ventana] { perifericos->muestraConexion(&ventana); });
    return perifericos;
}

bool PerifericosPrincipal::abre()
{
    if (enlacePrincipal->abierto())
        return true;
    if (error.isEmpty() && enlacePrincipal->abre(error))
        return true;
    generico.muestraError(QStringLiteral("No se puede abrir el enlace con los periféricos:\r\n") + error);
    return false;
}

void PerifericosPrincipal::vinculaLista(QTreeView* perConnects, Rimlight* desconectar)
{
    delete lista;
    lista = new ListaPerifericos(*modeloConexiones, perConnects, desconectar, this);
}

void PerifericosPrincipal::muestraConexion(QWidget* padre, ServiciosControl* servicios)
{
    Conectar ventana(*modeloConexiones, servicios, padre);
    ventana.exec();
}
