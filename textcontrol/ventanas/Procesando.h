#pragma once

#include <QWidget>

#include <memory>

/// The please-wait window of the design-time tools: no border or title bar,
/// kept above every other window, with the library's picture, "Procesando
/// ...", "Espere, por favor." and "®Lumora". Shown without waiting during a
/// longer step and closed by whoever showed it.
class Procesando : public QWidget
{
    Q_OBJECT

public:
    explicit Procesando(QWidget* padre = nullptr);

    /// A new window, centred on the screen, shown without waiting; pending
    /// window messages run so that it is drawn. Deleting it closes it.
    static std::unique_ptr<Procesando> muestra();
};
