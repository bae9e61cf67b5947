/*
 * Paints a three-row axis legend on a transparent widget. Each row has a 2-pixel line in the
 * scene's colour for that axis, with the axis letter in white to its right.
 */
#include "peripherals/kinemar/LeyendaEjes.h"

#include "peripherals/kinemar/escena/EscenaKinemar.h"
#include "peripherals/kinemar/EstiloKinemar.h"

#include <QPainter>

LeyendaEjes::LeyendaEjes(QWidget* padre)
    : QWidget(padre)
{
    setObjectName(QStringLiteral("leyenda"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void LeyendaEjes::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setFont(EstiloKinemar::verdana());
    const std::pair<QString, QColor> ejes[] = {{QStringLiteral("X"), EscenaKinemar::colorAzul},
                                               {QStringLiteral("Y"), EscenaKinemar::colorRojo},
                                               {QStringLiteral("Z"), EscenaKinemar::colorMagenta}};
    // Rows split the height evenly; for example, a height of 60 gives rows of 20 with lines at y
    // 10, 30 and 50. Any remainder of the division stays blank at the bottom.
    const int fila = height() / 3;
    for (int i = 0; i < 3; ++i) {
        const int y = fila * i + fila / 2;
        g.setPen(QPen(ejes[i].second, 2));
        // The line stops at width−22, which leaves a 4-pixel gap before the 16-pixel letter box
        // that starts at width−18.
        g.drawLine(4, y, width() - 22, y);
        g.setPen(Qt::white);
        g.drawText(QRect(width() - 18, fila * i, 16, fila), Qt::AlignCenter, ejes[i].first);
    }
}
