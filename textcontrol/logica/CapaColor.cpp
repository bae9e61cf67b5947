#include "textcontrol/logica/CapaColor.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace {

using Rangos = QList<QTextLayout::FormatRange>;

// The mark of a line whose layout may hold colours of the layer. It lives
// with the line's layout (a line split keeps both in its first part; when an
// edit joins lines, the line left may keep the layout of any line the edit
// reached, never of another), so the lines to look at are found without
// making a layout for every line.
class MarcaCapa : public QTextBlockUserData
{
};

bool marcada(const QTextBlock& bloque)
{
    return dynamic_cast<MarcaCapa*>(bloque.userData()) != nullptr;
}

// What old holds outside the ranges of nuevos, then nuevos; both sorted and
// without overlaps, and so is the result.
Rangos superpone(const Rangos& viejos, const Rangos& nuevos)
{
    Rangos r;
    r.reserve(viejos.size() + nuevos.size());
    auto n = nuevos.cbegin();
    for (const QTextLayout::FormatRange& v : viejos) {
        qint32 desde = v.start;
        const qint32 hasta = v.start + v.length;
        while (n != nuevos.cend() && n->start + n->length <= desde)
            ++n;
        for (auto m = n; m != nuevos.cend() && m->start < hasta && desde < hasta; ++m) {
            if (m->start > desde)
                r.append({desde, m->start - desde, v.format});
            desde = std::max(desde, m->start + m->length);
        }
        if (desde < hasta)
            r.append({desde, hasta - desde, v.format});
    }
    r.append(nuevos);
    std::sort(r.begin(), r.end(),
              [](const QTextLayout::FormatRange& a, const QTextLayout::FormatRange& b) { return a.start < b.start; });
    return r;
}

void ponRangos(QTextBlock& bloque, const Rangos& rangos)
{
    bloque.layout()->setFormats(rangos);
    if (rangos.isEmpty())
        bloque.setUserData(nullptr);
    else if (!marcada(bloque))
        bloque.setUserData(new MarcaCapa);
}

} // namespace

CapaColor::CapaColor(QTextDocument* documento) : doc(documento) {}

void CapaColor::pinta(const QList<Tramo>& tramos)
{
    if (tramos.isEmpty())
        return;
    // One text format per colour, shared by every range of that colour.
    QList<std::pair<QColor, QTextCharFormat>> formatos;
    const auto formatoDe = [&formatos](const QColor& color) {
        for (const auto& [c, f] : std::as_const(formatos)) {
            if (c == color)
                return f;
        }
        QTextCharFormat f;
        f.setForeground(color);
        formatos.append({color, f});
        return f;
    };

    QTextBlock bloque = doc->findBlock(tramos.first().desde);
    qint32 primero = -1;
    qint32 ultimo = -1;
    Rangos nuevos;
    auto tramo = tramos.cbegin();
    qint32 fin = bloque.position();
    while (bloque.isValid() && tramo != tramos.cend()) {
        const qint32 inicio = fin;
        fin = inicio + bloque.length(); // the line end included
        nuevos.clear();
        for (; tramo != tramos.cend() && tramo->desde < fin; ++tramo) {
            const qint32 desde = std::max(tramo->desde, inicio);
            const qint32 hasta = std::min(tramo->hasta, fin);
            if (desde < hasta)
                nuevos.append({desde - inicio, hasta - desde, formatoDe(tramo->color)});
            if (tramo->hasta > fin)
                break; // it goes on in the next line
        }
        if (!nuevos.isEmpty()) {
            ponRangos(bloque, marcada(bloque) ? superpone(bloque.layout()->formats(), nuevos) : nuevos);
            if (primero < 0)
                primero = inicio;
            ultimo = fin;
        }
        bloque = bloque.next();
    }
    if (primero >= 0)
        doc->markContentsDirty(primero, std::min(ultimo, doc->characterCount()) - primero);
}

QColor CapaColor::color(qint32 posicion) const
{
    const QTextBlock bloque = doc->findBlock(posicion);
    if (!bloque.isValid() || !marcada(bloque))
        return QColor();
    const qint32 dentro = posicion - bloque.position();
    for (const QTextLayout::FormatRange& r : bloque.layout()->formats()) {
        if (r.start <= dentro && dentro < r.start + r.length)
            return r.format.foreground().color();
    }
    return QColor();
}

void CapaColor::fijaLineas(qint32 desde, qint32 hasta)
{
    const qint32 ultima = doc->characterCount() - 1;
    QTextBlock bloque = doc->findBlock(std::clamp(desde, 0, ultima));
    const QTextBlock final = doc->findBlock(std::clamp(hasta, 0, ultima));
    QTextCursor cursor(doc);
    bool abierto = false;
    for (; bloque.isValid(); bloque = bloque.next()) {
        if (marcada(bloque)) {
            for (const QTextLayout::FormatRange& r : bloque.layout()->formats()) {
                const qint32 inicio = bloque.position() + r.start;
                const qint32 fin = std::min(inicio + r.length, ultima);
                if (fin <= inicio)
                    continue;
                if (!abierto) {
                    cursor.beginEditBlock();
                    abierto = true;
                }
                cursor.setPosition(inicio);
                cursor.setPosition(fin, QTextCursor::KeepAnchor);
                QTextCharFormat formato;
                formato.setForeground(r.format.foreground());
                cursor.mergeCharFormat(formato);
            }
            ponRangos(bloque, {});
        }
        if (bloque == final)
            break;
    }
    if (abierto)
        cursor.endEditBlock();
}

void CapaColor::descartaTodo()
{
    for (QTextBlock bloque = doc->begin(); bloque.isValid(); bloque = bloque.next()) {
        if (marcada(bloque))
            ponRangos(bloque, {});
    }
}
