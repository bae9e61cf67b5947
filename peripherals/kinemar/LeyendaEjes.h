#pragma once

#include <QWidget>

/// The view panel's axis legend: a short line per robot axis in the colour
/// the coordinate frames draw it, "X" in blue, "Y" in red, "Z" in magenta.
class LeyendaEjes : public QWidget
{
    Q_OBJECT

public:
    explicit LeyendaEjes(QWidget* padre = nullptr);

protected:
    void paintEvent(QPaintEvent* evento) override;
};
