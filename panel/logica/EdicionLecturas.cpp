/*
 * Turns a readout into a dialog question and applies the answer. tipo sorts readouts into byte,
 * word, flag or none, which selects the prompt, the default text and the validator. Accepted
 * answers are written through EstadoMaquina::fija. Each Resultado reports whether the readout's
 * text differs from before, or carries a refusal message and changes nothing.
 */
#include "panel/logica/EdicionLecturas.h"

#include "core/ModeloTraza.h"
#include "panel/logica/RespuestaDireccion.h"
#include "panel/logica/RespuestasEdicion.h"

using L = EstadoMaquina::Lectura;

EdicionLecturas::EdicionLecturas(EstadoMaquina& estado, ModeloTraza* traza)
    : estado(estado), traza(traza)
{
}

EdicionLecturas::Tipo EdicionLecturas::tipo(EstadoMaquina::Lectura lectura)
{
    // Any readout not listed here gets Ninguno, which means no prompt, no dialog and no change on
    // answer.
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
    // Both halves of the register pair share the bare prompt with no register name.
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

std::optional<Pregunta> EdicionLecturas::preguntaEdicion(EstadoMaquina::Lectura lectura) const
{
    const QString texto = estado.texto(lectura);
    switch (tipo(lectura)) {
    // The default answer is the readout without its trailing "h": a byte readout "3Fh" offers
    // "3F", and a word readout "12ABh" offers "12AB".
    case Tipo::Byte: return Pregunta{pregunta(lectura), QStringLiteral("Cambiar registro"), texto.left(2)};
    case Tipo::Palabra: return Pregunta{pregunta(lectura), QStringLiteral("Cambiar registro"), texto.left(4)};
    case Tipo::Bandera: return Pregunta{pregunta(lectura), QStringLiteral("Cambiar flag"), texto.left(2)};
    case Tipo::Ninguno: break;
    }
    return std::nullopt;
}

EdicionLecturas::Resultado EdicionLecturas::responde(EstadoMaquina::Lectura lectura,
                                                     const std::optional<QString>& respuesta)
{
    // Both Cancel (no value) and an empty answer return a default Resultado: nothing changed and
    // no message.
    if (!respuesta || respuesta->isEmpty())
        return {};
    switch (tipo(lectura)) {
    case Tipo::Byte: return respondeByte(lectura, *respuesta);
    case Tipo::Palabra: return respondePalabra(lectura, *respuesta);
    case Tipo::Bandera: return respondeBandera(lectura, *respuesta);
    case Tipo::Ninguno: break;
    }
    return {};
}

EdicionLecturas::Resultado EdicionLecturas::rechazo(const QString& texto)
{
    // Refusals carry no icon and use the title "Vescora", whichever dialog they come from.
    return {false, Aviso{texto, IconoMensaje::Ninguno, QStringLiteral("Vescora")}};
}

EdicionLecturas::Resultado EdicionLecturas::respondeByte(EstadoMaquina::Lectura lectura, const QString& respuesta)
{
    QString byte;
    // leeByte produces the normalised digits; the "h" suffix is added here, so the stored text
    // matches the readout's form.
    if (!RespuestasEdicion::leeByte(respuesta, byte))
        return rechazo(RespuestasEdicion::mensajeByte(respuesta));
    const QString antes = estado.texto(lectura);
    estado.fija(lectura, byte + u'h');
    // A change is judged by comparing the text: entering the value the readout already shows
    // returns false.
    return {estado.texto(lectura) != antes, std::nullopt};
}

EdicionLecturas::Resultado EdicionLecturas::respondePalabra(EstadoMaquina::Lectura lectura, const QString& respuesta)
{
    QString palabra;
    if (!RespuestasEdicion::leePalabra(respuesta, palabra))
        return rechazo(RespuestasEdicion::mensajePalabra(respuesta));
    const QString antes = estado.texto(lectura);
    estado.fija(lectura, palabra + u'h');
    // The program counter's box follows, and through it I_PC again.
    if (lectura == L::I_PC)
        estado.set_PC(palabra);
    return {estado.texto(lectura) != antes, std::nullopt};
}

EdicionLecturas::Resultado EdicionLecturas::respondeBandera(EstadoMaquina::Lectura lectura, const QString& respuesta)
{
    if (!RespuestasEdicion::esBandera(respuesta))
        return rechazo(RespuestasEdicion::mensajeBandera(respuesta));
    const QString antes = estado.texto(lectura);
    // A flag answer is stored exactly as typed, with no suffix, once esBandera accepts it.
    estado.fija(lectura, respuesta);
    return {estado.texto(lectura) != antes, std::nullopt};
}

Pregunta EdicionLecturas::preguntaPosicionInicial() const
{
    return {QStringLiteral("Escriba la posición inicial desde donde\r\ndesea ejecutar código"),
            QStringLiteral("Cambiar posición inicial de ejecución"), estado.get_PC()};
}

EdicionLecturas::Resultado EdicionLecturas::respondePosicionInicial(const std::optional<QString>& respuesta)
{
    if (!respuesta || respuesta->isEmpty())
        return {};
    QString direccion;
    // The address is upper-cased before validation, so lowercase hex digits are accepted.
    if (!RespuestaDireccion::valida(respuesta->toUpper(), direccion))
        return rechazo(QStringLiteral("Error en la imputación de la posición inicial"));
    const QString antes = estado.get_PC();
    estado.set_PC(direccion);
    // Comparison is against PC's earlier text, so re-entering the current address reports no
    // change.
    return {estado.get_PC() != antes, std::nullopt};
}

void EdicionLecturas::teclaLiberadaEnPC()
{
    // Without a trace model this call does nothing.
    if (traza)
        traza->nodoTrazaAbierto = false;
}
