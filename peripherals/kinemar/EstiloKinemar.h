#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QLineEdit;
class QWidget;

/// The fonts, colours and text pieces Kinemar's windows share.
class EstiloKinemar
{
public:
    static const QColor amarilloPalido; ///< &H00C0FFFF
    static const QColor azulOscuro;     ///< &H00800000

    /// Verdana of `puntos` points.
    static QFont verdana(double puntos = 8.25, bool negrita = false);
    /// Makes a window (or panel) black.
    static void fondoNegro(QWidget* widget);
    /// A borderless box of white text on black, centred.
    static QLineEdit* cajaBlanca(QWidget* padre, const QString& nombre);
    /// A read-only borderless text in `color` on a transparent background.
    static QLabel* texto(QWidget* padre, const QString& contenido, const QColor& color,
                         const QFont& fuente = verdana());
};
