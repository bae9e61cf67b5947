/*
 * Checks the save window's file name and its two hex positions, then reads each cell of the range
 * from the machine's memory as two-digit hex text. It hands those cells, with the start text, to
 * FicheroEjecutable::escribe. The checks run in a fixed order (name, start, end, range), so the
 * first failure decides both the result and the message. The position dialog helpers are static
 * and need no machine.
 */
#include "panel/logica/SalvadoPrograma.h"

#include "core/ErrorMemoria.h"
#include "core/FicheroEjecutable.h"
#include "core/Maquina.h"
#include "panel/logica/RespuestaDireccion.h"
#include "platform/Hex.h"

#include <QDir>

const QString SalvadoPrograma::mensajeNombreVacio =
    QStringLiteral("Expecifique antes un nombre de archivo (existente o no)");

SalvadoPrograma::SalvadoPrograma(const Maquina& maquina)
    : maquina(maquina)
{
}

SalvadoPrograma::Desenlace SalvadoPrograma::salva(const QString& carpeta, const QString& nombre,
                                                  const QString& textoInicio, const QString& textoFinal)
{
    if (nombre.isEmpty())
        return {Resultado::NombreVacio,
                Aviso{mensajeNombreVacio, IconoMensaje::Informacion, QStringLiteral("Atención")}};
    // A bad position, a memory read error and a write error all become Fallo, with no icon and the
    // title "Error".
    auto falla = [](const QString& descripcion) {
        return Desenlace{Resultado::Fallo, Aviso{descripcion, IconoMensaje::Ninguno, QStringLiteral("Error")}};
    };
    quint32 inicio = 0;
    quint32 final = 0;
    if (!Hex::lee(textoInicio, inicio, 0xFFFF))
        return falla(QStringLiteral("La posición inicial \"%1\" no es una dirección hexadecimal.").arg(textoInicio));
    if (!Hex::lee(textoFinal, final, 0xFFFF))
        return falla(QStringLiteral("La posición final \"%1\" no es una dirección hexadecimal.").arg(textoFinal));
    // Equal positions pass, so 0010 to 0010 saves one cell.
    if (final < inicio) {
        const QString rango =
            QStringLiteral("El rango entre el comienzo de lectura y\r\nel final de la misma ha de ser positivo");
        return {Resultado::RangoNegativo,
                Aviso{rango, IconoMensaje::Critico, QStringLiteral("Error en el rango de escritura")}};
    }

    QStringList celdas;
    // Here final >= inicio and both are at most FFFF, so the count is 1 to 65536. d is 32-bit, so
    // the loop ends after FFFF instead of wrapping to 0000.
    celdas.reserve(qsizetype(final - inicio + 1));
    try {
        for (quint32 d = inicio; d <= final; ++d)
            celdas.append(Hex::texto(maquina.baseDatosMemoria.lee(quint16(d)), 2));
    } catch (const ErrorMemoria& e) {
        return falla(e.mensaje());
    }
    QString error;
    // The start position goes to the file as the text given, not as the parsed value.
    if (!FicheroEjecutable::escribe(QDir(carpeta).filePath(nombre), textoInicio, celdas, error))
        return falla(error);
    // A default Desenlace means Salvado, with no message.
    return {};
}

Pregunta SalvadoPrograma::preguntaPosicion(bool inicial, const QString& texto)
{
    const QString cual = inicial ? QStringLiteral("inicial") : QStringLiteral("final");
    return {QStringLiteral("Escriba la posición %1 desde donde\r\ndesea salvar código").arg(cual),
            QStringLiteral("Cambiar posición inicial"), texto};
}

SalvadoPrograma::Posicion SalvadoPrograma::respondePosicion(bool inicial, const std::optional<QString>& respuesta)
{
    // Cancel and an empty answer both give an empty Posicion, so the box keeps its text and no
    // message is shown.
    if (!respuesta || respuesta->isEmpty())
        return {};
    QString direccion;
    if (!RespuestaDireccion::valida(*respuesta, direccion)) {
        const QString cual = inicial ? QStringLiteral("inicial") : QStringLiteral("final");
        return {std::nullopt, Aviso{QStringLiteral("Error en la imputación de la posición %1").arg(cual),
                                    IconoMensaje::Ninguno, QStringLiteral("Vescora")}};
    }
    return {direccion, std::nullopt};
}
