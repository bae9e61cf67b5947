#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QRadioButton;
class Rimlight;

/// The push button's property page "Posición del icono": moves the picture
/// or the caption of the first selected button one pixel at a time, centres
/// it again, and shows where it stands in pixels. Every change goes straight
/// into the button through its public members; there is nothing to apply.
///
/// Child widgets carry their element names: "Command1" (left), "Command6"
/// (right), "Command5" (up), "Command4" (down), "Command2" ("Centrado"),
/// "icono" and "option2" (the choice of element), "cX" and "cY" (the boxes).
class AjusteIcono : public QDialog
{
    Q_OBJECT

public:
    /// A page working on `seleccion`; only its first button is changed.
    explicit AjusteIcono(const QList<Rimlight*>& seleccion, QWidget* padre = nullptr);

    /// Replaces the selection and shows the first button's position.
    void setSeleccion(const QList<Rimlight*>& seleccion);

    /// The first button's `LabelLeft` in pixels, rounded.
    int situacionLabelX() const;
    /// The first button's `LabelTop` in pixels, rounded.
    int situacionLabelY() const;
    /// The first button's `ImageLeft` in pixels, rounded.
    int situacionX() const;
    /// The first button's `ImageTop` in pixels, rounded.
    int situacionY() const;

    /// Shows the chosen element's position in the two boxes.
    void refresca();

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    /// Moves the chosen element by one pixel in x or y (-1 or +1).
    void mueve(int dx, int dy);
    void centra();
    Rimlight* primero() const;
    bool imagenElegida() const;

    QList<QPointer<Rimlight>> botones;
    QLabel* cajaX;
    QLabel* cajaY;
    QRadioButton* opcionIcono;
    QRadioButton* opcionCaption;
};
