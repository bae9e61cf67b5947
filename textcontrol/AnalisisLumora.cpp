/*
 * Connects the control's language state to the user. Refused definitions and failed grammar builds
 * become message boxes, the parser build runs under a busy pointer, and a failed parse shows its
 * message and marks the offending token's line according to two language flags. Each method reads
 * the language through control.lenguaje() and reports through control.dialogos(), so a service
 * given to fijaDialogos receives these messages too.
 */
#include "textcontrol/AnalisisLumora.h"

#include "textcontrol/logica/AlSalir.h"
#include "textcontrol/logica/LenguajeLumora.h"
#include "textcontrol/Lumora.h"
#include "platform/ServicioDialogos.h"

#include <QCoreApplication>
#include <QGuiApplication>

AnalisisLumora::AnalisisLumora(Lumora& control) : control(control) {}

void AnalisisLumora::avisaDefinicion(const QString& mensaje)
{
    // An empty message means nothing was refused, so no box appears.
    if (!mensaje.isEmpty())
        control.dialogos().mensaje(mensaje, IconoMensaje::Exclamacion,
                                   QStringLiteral("Lumora: Error en especificación léxica"));
}

bool AnalisisLumora::GeneraCompilador()
{
    // The window system keeps working between the build steps, under the
    // busy pointer, which goes however the build ends.
    bool ocupadoPuntero = false;
    LenguajeLumora::ResultadoCompilador resultado;
    {
        // Runs when the block ends, even when the build leaves by an exception. The cursor is
        // restored only if a progress call set it, so each set has exactly one restore.
        AlSalir quitaPuntero([&] {
            if (ocupadoPuntero) {
                QCoreApplication::processEvents();
                QGuiApplication::restoreOverrideCursor();
                QCoreApplication::processEvents();
            }
        });
        // The build calls this between its steps. The first call pushes the wait cursor; later
        // calls only change it, so the one restore above undoes it.
        resultado = control.lenguaje().GeneraCompilador([&] {
            QCoreApplication::processEvents();
            if (ocupadoPuntero) {
                QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
            } else {
                QGuiApplication::setOverrideCursor(Qt::WaitCursor);
                ocupadoPuntero = true;
            }
        });
    }
    if (!resultado.correcto)
        control.dialogos().mensaje(resultado.mensaje, IconoMensaje::Critico,
                                   QStringLiteral("ERROR en la definición de la gramática"));
    return resultado.correcto;
}

bool AnalisisLumora::construye(bool visible)
{
    LenguajeLumora& lenguaje = control.lenguaje();
    const bool aceptado = visible ? lenguaje.analiza(control.Text(), true) : lenguaje.analizaTextoInvisible();
    // Either analysis leaves codigoError behind. A value of 1 picks the lexical title, and any
    // other nonzero value picks the syntax title.
    if (lenguaje.codigoError != 0) {
        if (lenguaje.muestraMensajesDeError)
            control.dialogos().mensaje(lenguaje.mensajeError, IconoMensaje::Exclamacion,
                                       lenguaje.codigoError == 1 ? QStringLiteral("ERROR Léxico")
                                                                 : QStringLiteral("ERROR de Sintaxis"));
        if (lenguaje.marcarErrores)
            control.MarcaErrorLineaToken();
    }
    return aceptado;
}
