/*
 * Paints the listing lines from the top down through one `QPainter` on the paged device, starting
 * a new page when the next line would not fit; the first step the device refuses ends the job with
 * that step's message.
 */
#include "assembler/ventanas/ImpresionListado.h"

#include <QFont>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

QString ImpresionListado::imprime(const QList<ListadoPrograma::Linea>& lineas, QPagedPaintDevice& impresora)
{
    QPainter p;
    if (!p.begin(&impresora))
        return QStringLiteral("No se puede imprimir: la impresora no está disponible.");
    QFont normal(QStringLiteral("Courier New"));
    normal.setPointSizeF(9);
    normal.setStyleHint(QFont::TypeWriter);
    QFont negrita = normal;
    negrita.setBold(true);

    // The metrics come from the printer, so line spacing and ascent are in the same device units
    // as the viewport.
    const QFontMetrics medida(normal, &impresora);
    const int alto = medida.lineSpacing();
    const QRect pagina = p.viewport();
    int y = 0;
    for (const ListadoPrograma::Linea& l : lineas) {
        // `y > 0` ensures the first line on each page is always drawn, so a page shorter than one
        // line cannot ask for new pages without end.
        if (y + alto > pagina.height() && y > 0) {
            if (!impresora.newPage()) {
                p.end();
                return QStringLiteral("No se puede imprimir: la impresora no admite otra página.");
            }
            y = 0;
        }
        p.setFont(l.negrita ? negrita : normal);
        // `drawText` places text by its baseline, so the ascent is added to reach it from the
        // line's top.
        p.drawText(0, y + medida.ascent(), l.texto);
        y += alto;
    }
    if (!p.end())
        return QStringLiteral("No se puede imprimir: la impresora no terminó el documento.");
    return {};
}
