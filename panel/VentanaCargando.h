#pragma once

#include <QWidget>

/// The start-up window `Cargando_Vescora`: the program's name, family,
/// platform and revision. It shows while the main window loads and reports
/// its first activation once; later activations do nothing.
class VentanaCargando : public QWidget
{
    Q_OBJECT

public:
    explicit VentanaCargando(QWidget* padre = nullptr);

    /// The texts the window shows, top to bottom.
    static QStringList textos();
    /// True once the window has been activated.
    bool activada() const { return primeraActivacion; }

Q_SIGNALS:
    /// The first activation (the window has been shown).
    void primeraVez();

protected:
    void showEvent(QShowEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    bool primeraActivacion = false;
};
