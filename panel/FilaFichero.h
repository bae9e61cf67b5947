#pragma once

#include <QHBoxLayout>
#include <QString>

#include <optional>

class QLineEdit;
class Rimlight;

/// The file-name row of the load and save windows: the name box `nombre`
/// and, beside it, the browse button `Rimlight1`. Both controls belong to
/// the window; the row only lays them out.
class FilaFichero : public QHBoxLayout
{
public:
    /// Builds the two controls on `ventana`; `consejo` is the button's tooltip.
    FilaFichero(QWidget* ventana, const QString& consejo);

    /// The name box.
    QLineEdit* caja() const { return cajaNombre; }
    /// The browse button.
    Rimlight* boton() const { return rimlight1; }

    /// Gives the browse button its picture. Call it after the window's
    /// stored settings are applied: reading them clears the picture.
    void dibujaBoton();
    /// Takes the file a browse dialog gave: its folder becomes the current
    /// folder and its name goes into the box. No file changes nothing.
    void adopta(const std::optional<QString>& ruta);

private:
    QLineEdit* cajaNombre;
    Rimlight* rimlight1;
};
