#include "platform/MensajesQt.h"

#include <QtGlobal>
#include <QString>

namespace {

QtMessageHandler anterior = nullptr;

/// Whether a message is QStandardPaths' about the runtime folder: that
/// XDG_RUNTIME_DIR is unset, or what it found wrong with the folder it
/// chose instead.
bool sobreCarpetaRuntime(QtMsgType tipo, const QString& mensaje)
{
    return tipo == QtWarningMsg && mensaje.startsWith(QLatin1String("QStandardPaths: "))
           && (mensaje.contains(QLatin1String("XDG_RUNTIME_DIR")) || mensaje.contains(QLatin1String("runtime director")));
}

void filtra(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje)
{
    if (sobreCarpetaRuntime(tipo, mensaje))
        return;
    anterior(tipo, contexto, mensaje);
}

} // namespace

void MensajesQt::prepara()
{
    if (anterior)
        return;
    // Qt hands back its own writer when no other was installed.
    anterior = qInstallMessageHandler(filtra);
}
