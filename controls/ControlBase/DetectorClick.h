#pragma once

class QMouseEvent;
class QWidget;

/// Tells a click from the left-button events a control receives: a release
/// over the control after a press on it, unless the release ends a double
/// click (the second click of a double click is not a click).
class DetectorClick
{
public:
    /// A press; a left one starts a click.
    void pulsa(const QMouseEvent& evento);
    /// A double click; a left one makes the coming release no click.
    void dobleClick(const QMouseEvent& evento);
    /// A release; true when it is the left button's and completes a click on
    /// `control`.
    bool suelta(const QMouseEvent& evento, const QWidget& control);

private:
    bool pulsado = false;
    bool doble = false;
};
