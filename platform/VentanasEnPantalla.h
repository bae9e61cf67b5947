#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

class QCoreApplication;
class QWidget;

/// Keeps every window of the application wholly inside the available area
/// of its screen (the screen less the desktop's panels) when it opens.
/// Installed once on the application, it sees each top-level window as it
/// is shown. One the program placed, or one that belongs to another window
/// (centred over that one, as a dialog is, rather than left to the window
/// manager), is moved up and left until its frame fits; a window of its own
/// the program did not place goes where the window manager puts it. Only a
/// window larger than the area is made smaller. Maximised and full-screen
/// windows, menus and tool tips are left alone.
class VentanasEnPantalla : public QObject
{
    Q_OBJECT

public:
    /// Installs the keeper on `aplicacion`; a second call does nothing.
    static void instala(QCoreApplication& aplicacion);

    /// The frame `marco` brought inside `area`: moved up and left (or down
    /// and right) as little as needed; larger than the area, it takes the
    /// area's size, or no less than `minimo` (the frame's smallest size),
    /// and its top-left corner.
    static QRect dentro(const QRect& marco, const QRect& area, const QSize& minimo = QSize());

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit VentanasEnPantalla(QObject* padre);
    /// Brings `ventana`, a top-level window about to show, inside the
    /// available area of its screen.
    static void coloca(QWidget& ventana);
    /// The frame the window system puts round `ventana`, or a guess at it.
    static QMargins margenes(const QWidget& ventana);
};
