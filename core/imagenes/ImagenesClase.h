#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <array>

/// The pictures of the instruction classes 1 to 21, one per class, drawn by
/// the program itself: the trace tree, the next-instruction panel and the
/// disassembler show them. Class numbers follow the instruction set (1 add,
/// 2 subtract, 3 compare, 4 logic, 5 move, 6 load/store, 7 jump, 8 flags,
/// 9 a trace run's root, 10 error, 11 unused, 12 push, 13 pop, 14 INT,
/// 15 NOP, 16 CALL, 17 return, 18/19 IN/OUT on a connected port, 20/21 IN/OUT
/// on a free port).
///
/// Needs a QGuiApplication for its pixmaps and icons; dibuja() does not.
class ImagenesClase
{
public:
    static constexpr int numClases = 21;

    /// Draws every picture once, lado pixels square.
    explicit ImagenesClase(int lado = 16);

    /// The picture of a class; a null pixmap for a number outside 1-21.
    QPixmap imagen(int clase) const;
    /// The same picture as an icon; a null icon outside 1-21.
    QIcon icono(int clase) const;
    int lado() const { return ladoImagen; }

    /// Draws one class picture, lado pixels square, on a transparent ground;
    /// a null image outside 1-21.
    static QImage dibuja(int clase, int lado);

private:
    int ladoImagen;
    std::array<QPixmap, numClases + 1> imagenes;
    std::array<QIcon, numClases + 1> iconos;
};
