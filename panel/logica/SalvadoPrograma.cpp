#include "panel/logica/SalvadoPrograma.h"

#include "core/ErrorMemoria.h"
#include "core/FicheroEjecutable.h"
#include "core/Generico.h"
#include "core/Maquina.h"
#include "panel/logica/RespuestaDireccion.h"
#include "platform/ServicioDialogos.h"
#include "platform/Hex.h"

#include <QDir>

const QString SalvadoPrograma::mensajeNombreVacio =
    QStringLiteral("Expecifique antes un nombre de archivo (existente o no)");

SalvadoPrograma::SalvadoPrograma(Generico& generico, const Maquina& maquina)
    : generico(generico), maquina(maquina)
{
}

SalvadoPrograma::Resultado SalvadoPrograma::salva(const QString& carpeta, const QString& nombre,
                                                  const QString& textoInicio, const QString& textoFinal)
{
    ServicioDialogos& dialogos = generico.dialogos;
    if (nombre.isEmpty()) {
        dialogos.mensaje(mensajeNombreVacio, IconoMensaje::Informacion, QStringLiteral("Atención"));
        return Resultado::NombreVacio;
    }
    auto falla = [&](const QString& descripcion) {
        dialogos.mensaje(descripcion, IconoMensaje::Ninguno, QStringLiteral("Error"));
        return Resultado::Fallo;
    };
    quint32 inicio = 0;
    quint32 final = 0;
    if (!Hex::lee(textoInicio, inicio, 0xFFFF))
        return falla(QStringLiteral("La posición inicial \"%1\" no es una dirección hexadecimal.").arg(textoInicio));
    if (!Hex::lee(textoFinal, final, 0xFFFF))
        return falla(QStringLiteral("La posición final \"%1\" no es una dirección hexadecimal.").arg(textoFinal));
    if (final < inicio) {
        dialogos.mensaje(QStringLiteral("El rango entre el comienzo de lectura y\r\nel final de la misma ha de ser positivo"),
                         IconoMensaje::Critico, QStringLiteral("Error en el rango de escritura"));
        return Resultado::RangoNegativo;
    }

    QStringList celdas;
    celdas.reserve(qsizetype(final - inicio + 1));
    try {
        for (quint32 d = inicio; d <= final; ++d)
            celdas.append(Hex::texto(maquina.baseDatosMemoria.lee(quint16(d)), 2));
    } catch (const ErrorMemoria& e) {
        return falla(e.mensaje());
    }
    QString error;
    if (!FicheroEjecutable::escribe(QDir(carpeta).filePath(nombre), textoInicio, celdas, error))
        return falla(error);
    return Resultado::Salvado;
}

bool SalvadoPrograma::dialogoPosicion(bool inicial, QString& texto)
{
    const QString cual = inicial ? QStringLiteral("inicial") : QStringLiteral("final");
    const std::optional<QString> respuesta = generico.dialogos.entrada(
        QStringLiteral("Escriba la posición %1 desde donde\r\ndesea salvar código").arg(cual),
        QStringLiteral("Cambiar posición inicial"), texto);
    if (!respuesta || respuesta->isEmpty())
        return false;
    QString direccion;
    if (!RespuestaDireccion::valida(*respuesta, direccion)) {
        generico.dialogos.mensaje(QStringLiteral("Error en la imputación de la posición %1").arg(cual),
                                  IconoMensaje::Ninguno, QStringLiteral("Vescora"));
        return false;
    }
    texto = direccion;
    return true;
}
