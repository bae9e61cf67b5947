#include "panel/logica/EdicionLecturas.h"

#include "core/Generico.h"
#include "core/ModeloTraza.h"
#include "panel/logica/RespuestaDireccion.h"
#include "panel/logica/RespuestasEdicion.h"
#include "platform/ServicioDialogos.h"

using L = EstadoMaquina::Lectura;

EdicionLecturas::EdicionLecturas(ServicioDialogos& dialogos, EstadoMaquina& estado, ModeloTraza* traza)
    : dialogos(dialogos), estado(estado), traza(traza)
{
}

EdicionLecturas::Tipo EdicionLecturas::tipo(EstadoMaquina::Lectura lectura)
{
    switch (lectura) {
    case L::I_A: case L::I_B: case L::I_C: case L::I_D: case L::I_E:
    case L::I_RI: case L::I_LH: case L::I_LL: case L::I_SPH: case L::I_SPL: case L::I_BUS_DATOS:
        return Tipo::Byte;
    case L::I_BUS_DIRECCIONES: case L::I_PC:
        return Tipo::Palabra;
    case L::I_FZ: case L::I_FC: case L::I_FO: case L::I_FI:
        return Tipo::Bandera;
    default:
        return Tipo::Ninguno;
    }
}

QString EdicionLecturas::pregunta(EstadoMaquina::Lectura lectura)
{
    const QString registro = QStringLiteral("Escriba el nuevo contenido del registro");
    switch (lectura) {
    case L::I_A: return registro + QStringLiteral(" A");
    case L::I_B: return registro + QStringLiteral(" B");
    case L::I_C: return registro + QStringLiteral(" C");
    case L::I_D: return registro + QStringLiteral(" D");
    case L::I_E: return registro + QStringLiteral(" E");
    case L::I_RI: return registro + QStringLiteral(" de instrucciones");
    case L::I_LH: case L::I_LL: return registro;
    case L::I_SPH: return registro + QStringLiteral(" h de SP");
    case L::I_SPL: return registro + QStringLiteral(" L de SP");
    case L::I_BUS_DATOS: return QStringLiteral("Escriba el nuevo contenido del Bus de DATOS");
    case L::I_BUS_DIRECCIONES: return QStringLiteral("Escriba el nuevo contenido del Bus de DIRECCIONES");
    case L::I_PC: return QStringLiteral("Escriba el nuevo contenido del contador de programa");
    case L::I_FZ: return QStringLiteral("Escriba el nuevo contenido del flag Z");
    case L::I_FC: return QStringLiteral("Escriba el nuevo contenido del flag de Carry");
    case L::I_FO: return QStringLiteral("Escriba el nuevo contenido del flag de Overflow");
    case L::I_FI: return QStringLiteral("Escriba el nuevo contenido del flag de interrupciones");
    default: return QString();
    }
}

bool EdicionLecturas::edita(EstadoMaquina::Lectura lectura)
{
    switch (tipo(lectura)) {
    case Tipo::Byte: return editaByte(lectura);
    case Tipo::Palabra: return editaPalabra(lectura);
    case Tipo::Bandera: return editaBandera(lectura);
    case Tipo::Ninguno: break;
    }
    return false;
}

void EdicionLecturas::avisa(const QString& texto)
{
    dialogos.mensaje(texto, IconoMensaje::Ninguno, QStringLiteral("Vescora"));
}

bool EdicionLecturas::editaByte(EstadoMaquina::Lectura lectura)
{
    const std::optional<QString> respuesta = dialogos.entrada(
        pregunta(lectura), QStringLiteral("Cambiar registro"), estado.texto(lectura).left(2));
    if (!respuesta || respuesta->isEmpty())
        return false;
    QString byte;
    if (!RespuestasEdicion::leeByte(*respuesta, byte)) {
        avisa(RespuestasEdicion::mensajeByte(*respuesta));
        return false;
    }
    const QString antes = estado.texto(lectura);
    estado.fija(lectura, byte + u'h');
    return estado.texto(lectura) != antes;
}

bool EdicionLecturas::editaPalabra(EstadoMaquina::Lectura lectura)
{
    const std::optional<QString> respuesta = dialogos.entrada(
        pregunta(lectura), QStringLiteral("Cambiar registro"), estado.texto(lectura).left(4));
    if (!respuesta || respuesta->isEmpty())
        return false;
    QString palabra;
    if (!RespuestasEdicion::leePalabra(*respuesta, palabra)) {
        avisa(RespuestasEdicion::mensajePalabra(*respuesta));
        return false;
    }
    const QString antes = estado.texto(lectura);
    estado.fija(lectura, palabra + u'h');
    // The program counter's box follows, and through it I_PC again.
    if (lectura == L::I_PC)
        estado.set_PC(palabra);
    return estado.texto(lectura) != antes;
}

bool EdicionLecturas::editaBandera(EstadoMaquina::Lectura lectura)
{
    const std::optional<QString> respuesta = dialogos.entrada(
        pregunta(lectura), QStringLiteral("Cambiar flag"), estado.texto(lectura).left(2));
    if (!respuesta || respuesta->isEmpty())
        return false;
    if (!RespuestasEdicion::esBandera(*respuesta)) {
        avisa(RespuestasEdicion::mensajeBandera(*respuesta));
        return false;
    }
    const QString antes = estado.texto(lectura);
    estado.fija(lectura, *respuesta);
    return estado.texto(lectura) != antes;
}

bool EdicionLecturas::dialogoPosicionInicial()
{
    const std::optional<QString> respuesta = dialogos.entrada(
        QStringLiteral("Escriba la posición inicial desde donde\r\ndesea ejecutar código"),
        QStringLiteral("Cambiar posición inicial de ejecución"), estado.get_PC());
    if (!respuesta || respuesta->isEmpty())
        return false;
    QString direccion;
    if (!RespuestaDireccion::valida(respuesta->toUpper(), direccion)) {
        avisa(QStringLiteral("Error en la imputación de la posición inicial"));
        return false;
    }
    const QString antes = estado.get_PC();
    estado.set_PC(direccion);
    return estado.get_PC() != antes;
}

void EdicionLecturas::teclaLiberadaEnPC()
{
    if (traza)
        traza->nodoTrazaAbierto = false;
}
