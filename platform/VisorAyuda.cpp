#include "platform/VisorAyuda.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// While it lives, Qt's warnings that name one page are dropped; everything
// else goes on to the handler installed before. When the desktop has no
// program for the page, Qt says so on standard error in its own words
// ("Unable to detect a launcher for ..."), and the user hears it from the
// program's box instead.
class SinAvisosDe
{
public:
    explicit SinAvisosDe(const QUrl& url)
    {
        pagina = url.toString();
        anterior = qInstallMessageHandler(filtra);
    }
    ~SinAvisosDe() { qInstallMessageHandler(anterior); }
    SinAvisosDe(const SinAvisosDe&) = delete;
    SinAvisosDe& operator=(const SinAvisosDe&) = delete;

private:
    static void filtra(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje)
    {
        if (tipo == QtWarningMsg && mensaje.contains(pagina))
            return;
        if (anterior)
            anterior(tipo, contexto, mensaje);
    }
    static inline QtMessageHandler anterior = nullptr;
    static inline QString pagina;
};

} // namespace

VisorAyuda::VisorAyuda(QString archivo, Abridor abridor)
    : ruta(std::move(archivo)), abridor(std::move(abridor))
{
    if (!this->abridor)
        this->abridor = [](const QUrl& url) {
            const SinAvisosDe silencio(url);
            return QDesktopServices::openUrl(url);
        };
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
