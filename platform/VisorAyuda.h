#pragma once

#include <QString>

#include <functional>

class QUrl;

/// The help viewer: shows the program's help page with the desktop's own
/// viewer for it (a web browser), which runs as a separate program; the
/// caller does not wait for it. Nothing goes through a shell.
class VisorAyuda
{
public:
    /// Hands a local file to the desktop; false when nothing can show it.
    using Abridor = std::function<bool(const QUrl&)>;

    /// The page at `archivo`; `abridor` defaults to the desktop's services
    /// (tests pass their own), with Qt's own warning about a page nothing
    /// can show kept off the terminal: the returned message tells it.
    explicit VisorAyuda(QString archivo, Abridor abridor = {});

    /// Shows the page, at the section whose anchor is `seccion` when one is
    /// given. Returns an empty text when the viewer was started, otherwise
    /// the message for the user: the page is missing, or the desktop has no
    /// viewer for it.
    QString muestra(const QString& seccion = {}) const;

    const QString& archivo() const { return ruta; }

private:
    QString ruta;
    Abridor abridor;
};
