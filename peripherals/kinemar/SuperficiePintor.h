#pragma once

#include <QWidget>

class VistaKinemar;

/// Draws the view's scene with QPainter on black.
class SuperficiePintor : public QWidget
{
    Q_OBJECT

public:
    explicit SuperficiePintor(VistaKinemar& vista);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    VistaKinemar& vista;
};
