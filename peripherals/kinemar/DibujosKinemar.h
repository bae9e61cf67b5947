#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

/// Kinemar's pictures, drawn here: the window icon, the pictures of its
/// buttons, and the pictures of its windows (the arm as the 3-D scene draws
/// it, through QPainter).
class DibujosKinemar
{
public:
    /// The window icon: an arm on its base.
    static QIcon icono();

    /// 24 × 24 pictures of the tool bar's buttons.
    static QPixmap dimensiones(); ///< a measuring rule
    static QPixmap alcance();     ///< an arc between two stops
    static QPixmap fotos();       ///< a camera
    static QPixmap ayuda();       ///< a question mark
    static QPixmap acercaDe();    ///< an "i"

    /// 16 × 16 pictures of the small buttons.
    static QPixmap vaciar();         ///< a cross: empties the boxes
    static QPixmap desplazamiento(); ///< an arrow: starts a motion
    static QPixmap vista();          ///< an eye: the view point

    /// The arm in a workshop, for the photographs window.
    static QPixmap fotografia(QSize tamanio);
    /// The arm seen from its side at rest, on black, for the dimensions
    /// window; the points the leader lines start from are the joint
    /// positions of the scene with the initial lengths.
    static QPixmap brazoLateral(QSize tamanio);
    /// One joint's range as an arc over a sketch of the arm (joint 0 to 2),
    /// for the joint-ranges window.
    static QPixmap rango(int articulacion, QSize tamanio);
    /// The background of the about and start-up windows.
    static QPixmap fondo(QSize tamanio);
};
