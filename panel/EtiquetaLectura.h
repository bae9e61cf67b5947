#pragma once

#include <QLabel>

/// A readout of the front panel: a label that shows one machine-state text
/// and reports clicks and double clicks, which the editing dialogs use.
/// Its object name is the readout's name ("I_A", "I_PC" ...).
class EtiquetaLectura : public QLabel
{
    Q_OBJECT

public:
    /// A readout named after the machine-state text it shows.
    EtiquetaLectura(const QString& nombre, QWidget* padre = nullptr);

Q_SIGNALS:
    /// Clicked with the left button.
    void pulsada();
    /// Double-clicked with the left button.
    void doblePulsada();

protected:
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
};
