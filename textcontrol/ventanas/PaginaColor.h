#pragma once

#include "textcontrol/ventanas/PaginaPropiedades.h"

#include <QColor>
#include <QList>

#include <optional>

class LibreriaLumora;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

/// The property page "Color": the control's colour properties by name, a
/// swatch and the Windows value of the chosen one, a palette of the 16
/// basic colours and a button that opens the colour dialog. A colour picked
/// is held for its property until the page applies; apply then writes the
/// edited properties, and only those, into the first selected control.
class PaginaColor : public PaginaPropiedades
{
    Q_OBJECT

public:
    explicit PaginaColor(LibreriaLumora& libreria, QWidget* padre = nullptr);

    QString caption() const override { return QStringLiteral("Color"); }
    /// Writes every edited colour into the first control, in list order.
    bool ApplyChanges() override;

    /// The colour properties, in the order of the control's interface.
    static QStringList propiedades();
    /// The 16 basic colours of the palette, as Windows colour values.
    static QList<qint32> coloresBasicos();

    /// The value held for property i: the edit, else the control's value.
    qint32 valor(int i) const;
    /// Holds color for the chosen property and marks the page changed.
    void eligeColor(qint32 color);
    /// Opens the colour dialog on the chosen property's colour; a confirmed
    /// colour is held as eligeColor does.
    void editaColor();

    /// The colour the swatch shows.
    QColor colorMostrado() const;

    QListWidget& listaPropiedades() const { return *lista; }
    QLabel& muestraColor() const { return *muestra; }
    QLabel& valorColor() const { return *textoValor; }
    QPushButton& botonEditar() const { return *editar; }
    QToolButton& botonPaleta(int i) const { return *paleta.at(i); }

protected:
    void SelectionChanged() override;

private:
    /// Shows the chosen property's colour on the swatch, its value and the
    /// palette.
    void muestraElegida();
    /// The colour a Windows value stands for (system colours by palette).
    QColor aColor(qint32 valor) const;

    LibreriaLumora& libreria;
    /// The control's colours, read when the selection arrives.
    QList<qint32> actuales;
    /// The colours picked and not yet applied.
    QList<std::optional<qint32>> editados;

    QListWidget* lista;
    QLabel* muestra;
    QLabel* textoValor;
    QPushButton* editar;
    QList<QToolButton*> paleta;
};
