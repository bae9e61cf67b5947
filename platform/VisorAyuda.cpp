#include "platform/VisorAyuda.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

VisorAyuda::VisorAyuda(QString archivo, Abridor abridor)
    : ruta(std::move(archivo)), abridor(std::move(abridor))
{
    if (!this->abridor)
        this->abridor = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QString VisorAyuda::muestra(const QString& seccion) const
{
    const QString nativa = QDir::toNativeSeparators(ruta);
    if (!QFileInfo(ruta).isFile())
        return QStringLiteral("No se encuentra el archivo de ayuda:\r\n%1").arg(nativa);
    QUrl url = QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath());
    if (!seccion.isEmpty())
        url.setFragment(seccion);
    if (!abridor(url))
        return QStringLiteral("No hay ningún programa en este escritorio para mostrar la ayuda.\r\n"
                              "Puede abrirla con su navegador: %1")
            .arg(nativa);
    return {};
}
