#pragma once

#include <QPixmap>
#include <QWidget>

/// The start-up window `presentación`: a picture with the program's name and
/// its group, shown first while the program finds the main program.
class VentanaPresentacion : public QWidget
{
    Q_OBJECT

public:
    explicit VentanaPresentacion(QWidget* padre = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QPixmap imagen;
};
