#pragma once

#include <QFont>
#include <QPalette>
#include <QPointF>
#include <QSizeF>

class ControlBase;
class QPainter;

/// A control's caption: one line of text in an 8.25-point face, measured in
/// whole pixels, drawn etched (light under dark) while the control is
/// disabled.
class TextoEtiqueta
{
public:
    /// The caption font: the face at 8.25 points.
    static QFont fuente(const QString& cara);
    /// The text's size in twips, each side rounded up to whole pixels.
    static QSizeF tamanio(const QString& texto, const QFont& fuente, const ControlBase& control);
    /// Draws the text with its box's top-left corner at `arribaIzquierda`
    /// (twips): in the palette's `rol` colour, or etched while the control is
    /// disabled.
    static void pinta(QPainter& pintor, const ControlBase& control, const QString& texto, const QFont& fuente,
                      QPointF arribaIzquierda, QPalette::ColorRole rol);
};
