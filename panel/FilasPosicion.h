#pragma once

#include <QGridLayout>

class QLineEdit;

/// The two memory-position rows of the save and disassembly windows: the
/// labels "Posición inicial de memoria" and "Posición final de memoria" with
/// their boxes `Text1` and `Text2`, both "0000" at first. The boxes are read
/// only: a position changes through the window's own input box, which a left
/// click on a box asks for through `pulsada`. The boxes belong to the window.
class FilasPosicion : public QGridLayout
{
    Q_OBJECT

public:
    explicit FilasPosicion(QWidget* ventana);

    QLineEdit* inicio() const { return cajaInicio; }
    QLineEdit* final() const { return cajaFinal; }

Q_SIGNALS:
    /// A left click was released on a box: the first one when `inicial`.
    void pulsada(bool inicial);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLineEdit* cajaInicio;
    QLineEdit* cajaFinal;
};
