#pragma once

#include <QWidget>

class Foldrail;

/// The scroll track at the right edge of a Foldrail: a white strip with a
/// single-line border and the thumb in the button-shadow colour. Pointer
/// movements over it drag-scroll the Foldrail like movements over the
/// Foldrail itself.
class PistaFoldrail : public QWidget
{
    Q_OBJECT

public:
    explicit PistaFoldrail(Foldrail* riel);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    Foldrail* riel;
};
