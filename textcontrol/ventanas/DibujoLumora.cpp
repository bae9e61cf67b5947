/*
 * Paints the library's picture on a transparent square, in a 32 × 32 unit space scaled to the
 * requested side: a page outline with a folded corner, four coloured bars of text and a three-node
 * tree.
 */
#include "textcontrol/ventanas/DibujoLumora.h"

#include <QPainter>
#include <QPainterPath>

QPixmap DibujoLumora::icono(int lado)
{
    QPixmap imagen(lado, lado);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // With lado 16 the scale is 0.5, so the page, which runs from unit 5 to unit 27, spans 2.5 to
    // 13.5 pixels.
    p.scale(lado / 32.0, lado / 32.0);

    // The page, with its corner folded.
    QPainterPath hoja;
    hoja.moveTo(5, 2);
    hoja.lineTo(21, 2);
    hoja.lineTo(27, 8);
    hoja.lineTo(27, 30);
    hoja.lineTo(5, 30);
    hoja.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(Qt::white);
    p.drawPath(hoja);
    p.setBrush(QColor(220, 220, 220));
    p.drawPolygon(QPolygonF({QPointF(21, 2), QPointF(21, 8), QPointF(27, 8)}));

    // Lines of text in the colours of token kinds.
    const QColor colores[] = {QColor(0, 0, 128), QColor(128, 0, 0), QColor(0, 128, 0), QColor(0, 128, 128)};
    const int anchos[] = {12, 16, 9, 14};
    p.setPen(Qt::NoPen);
    // The bars start at unit 18 and step 3 units down. The fourth sits at 27 and ends at 28.6,
    // inside the page's bottom edge at 30.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colores[i]);
        p.drawRect(QRectF(8, 18 + i * 3, anchos[i], 1.6));
    }

    // A small tree: a root and two leaves.
    p.setPen(QPen(QColor(90, 90, 90), 0.8));
    p.drawLine(QPointF(15, 6), QPointF(10, 13));
    p.drawLine(QPointF(15, 6), QPointF(20, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 60, 40));
    p.drawEllipse(QPointF(15, 6), 2.2, 2.2);
    p.setBrush(QColor(40, 100, 200));
    p.drawEllipse(QPointF(10, 13), 1.8, 1.8);
    p.drawEllipse(QPointF(20, 13), 1.8, 1.8);
    return imagen;
}
