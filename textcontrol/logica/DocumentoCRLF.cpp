#include "textcontrol/logica/DocumentoCRLF.h"

#include "textcontrol/logica/AlSalir.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <limits>

DocumentoCRLF::DocumentoCRLF(QTextDocument* documento, QObject* padre)
    : QObject(padre), doc(documento), capa(documento)
{
    // A document reports its changes only once it has a layout.
    doc->documentLayout();
    connect(doc, &QTextDocument::contentsChange, this, &DocumentoCRLF::alCambiarContenido);
    connect(doc, &QTextDocument::contentsChanged, this, &DocumentoCRLF::alCompletarCambio);
}

void DocumentoCRLF::alCambiarContenido(int, int, int)
{
    // Formats set through this class are not edits; anything else is.
    if (formateando > 0)
        return;
    edicionAbierta = true;
    modificadoTexto = true;
    cacheValida = false;
}

void DocumentoCRLF::alCompletarCambio()
{
    if (!edicionAbierta)
        return;
    edicionAbierta = false;
    Q_EMIT textoEditado();
}

QString DocumentoCRLF::texto() const
{
    if (!cacheValida) {
        // One pass: each line separator of the document becomes CR LF.
        const QString crudo = doc->toRawText();
        QString texto(crudo.size() + crudo.count(QChar::ParagraphSeparator), Qt::Uninitialized);
        QChar* destino = texto.data();
        for (const QChar c : crudo) {
            if (c == QChar::ParagraphSeparator) {
                *destino++ = QChar(13);
                *destino++ = QChar(10);
            } else {
                *destino++ = c;
            }
        }
        textoCache = texto;
        cacheValida = true;
    }
    return textoCache;
}

qint32 DocumentoCRLF::longitud() const
{
    // characterCount() holds one separator per line plus the final one.
    return qint32(doc->characterCount() + doc->blockCount() - 2);
}

QString DocumentoCRLF::normalizaSaltos(const QString& texto)
{
    QString r = texto;
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    r.replace(QChar(13), QChar(10));
    return r;
}

void DocumentoCRLF::setTexto(const QString& texto)
{
    // The line left after the replacement may keep an old line's layout:
    // the layer goes first, so the new text has no colour.
    capa.descartaTodo();
    QTextCursor cursor(doc);
    cursor.select(QTextCursor::Document);
    cursor.insertText(normalizaSaltos(texto), QTextCharFormat());
}

qint32 DocumentoCRLF::aDocumento(qint32 posicion) const
{
    const qint32 w = std::clamp(posicion, 0, longitud());
    // The last line whose first character is at or before w.
    qint32 bajo = 0;
    qint32 alto = doc->blockCount() - 1;
    while (bajo < alto) {
        const qint32 medio = bajo + (alto - bajo + 1) / 2;
        if (doc->findBlockByNumber(medio).position() + medio <= w)
            bajo = medio;
        else
            alto = medio - 1;
    }
    const QTextBlock bloque = doc->findBlockByNumber(bajo);
    const qint32 dentro = std::min(w - (bloque.position() + bajo), bloque.length() - 1);
    return bloque.position() + dentro;
}

qint32 DocumentoCRLF::desdeDocumento(qint32 posicionDocumento) const
{
    const qint32 d = std::clamp(posicionDocumento, 0, doc->characterCount() - 1);
    return d + doc->findBlock(d).blockNumber();
}

qint32 DocumentoCRLF::numeroLineas() const
{
    return doc->blockCount();
}

qint32 DocumentoCRLF::indiceLinea(qint32 linea) const
{
    if (linea < 0 || linea >= doc->blockCount())
        return -1;
    return doc->findBlockByNumber(linea).position() + linea;
}

qint32 DocumentoCRLF::lineaDeCaracter(qint32 posicion) const
{
    return doc->findBlock(aDocumento(posicion)).blockNumber();
}

QString DocumentoCRLF::textoLinea(qint32 linea) const
{
    if (linea < 0 || linea >= doc->blockCount())
        return QString();
    return doc->findBlockByNumber(linea).text();
}

void DocumentoCRLF::aplicaFormato(qint32 inicio, qint32 longitud, const QTextCharFormat& formato)
{
    if (longitud <= 0)
        return;
    ++formateando;
    AlSalir termina([this] { --formateando; });
    const qint32 desde = aDocumento(inicio);
    const qint64 fin = std::min<qint64>(qint64(inicio) + longitud, std::numeric_limits<qint32>::max());
    const qint32 hasta = aDocumento(qint32(fin));
    capa.fijaLineas(desde, hasta);
    QTextCursor cursor(doc);
    cursor.setPosition(desde);
    cursor.setPosition(hasta, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(formato);
}

void DocumentoCRLF::pintaTramos(const QList<Tramo>& tramos)
{
    if (tramos.isEmpty())
        return;
    ++formateando;
    AlSalir termina([this] { --formateando; });
    const qint32 total = longitud();
    // The stretches come in order: the line of each position is found by
    // walking on from the line of the one before, adding up line lengths.
    QTextBlock bloque = doc->findBlock(aDocumento(tramos.first().inicio));
    qint32 numero = bloque.blockNumber();
    qint32 inicioBloque = bloque.position();
    qint32 largoBloque = bloque.length();
    const qint32 ultimoNumero = doc->blockCount() - 1;
    const auto aDoc = [&](qint32 posicion) {
        const qint32 w = std::clamp(posicion, 0, total);
        // In the text, the next line starts one character further on than
        // in the document for every line end before it.
        while (numero < ultimoNumero && inicioBloque + largoBloque + numero + 1 <= w) {
            inicioBloque += largoBloque;
            bloque = bloque.next();
            largoBloque = bloque.length();
            ++numero;
        }
        return inicioBloque + std::min(w - (inicioBloque + numero), largoBloque - 1);
    };
    QList<CapaColor::Tramo> enDocumento;
    enDocumento.reserve(tramos.size());
    for (const Tramo& t : tramos) {
        if (t.longitud <= 0)
            continue;
        const qint32 desde = aDoc(t.inicio);
        const qint32 hasta = aDoc(qint32(std::min<qint64>(qint64(t.inicio) + t.longitud, total)));
        if (hasta > desde)
            enDocumento.append({desde, hasta, t.color});
    }
    capa.pinta(enDocumento);
}

void DocumentoCRLF::fijaColores(qint32 desdeDocumento, qint32 hastaDocumento)
{
    ++formateando;
    AlSalir termina([this] { --formateando; });
    capa.fijaLineas(desdeDocumento, hastaDocumento);
}

void DocumentoCRLF::reemplaza(qint32 inicio, qint32 longitud, const QString& texto)
{
    const qint32 desde = aDocumento(inicio);
    const qint32 hasta = aDocumento(qint32(std::min<qint64>(qint64(inicio) + longitud, this->longitud())));
    // The replaced text hands its format on, and the lines it joins keep theirs.
    fijaColores(desde, hasta + 1);
    QTextCursor cursor(doc);
    // A cursor reports the format of the character before it.
    cursor.setPosition(longitud > 0 && desde + 1 < doc->characterCount() ? desde + 1 : desde);
    const QTextCharFormat formato = cursor.charFormat();
    cursor.setPosition(desde);
    cursor.setPosition(hasta, QTextCursor::KeepAnchor);
    cursor.insertText(normalizaSaltos(texto), formato);
}

void DocumentoCRLF::pintaRango(qint32 inicio, qint32 longitud, const QColor& color)
{
    QTextCharFormat formato;
    formato.setForeground(color);
    aplicaFormato(inicio, longitud, formato);
}

QColor DocumentoCRLF::colorEn(qint32 posicion) const
{
    if (posicion < 0 || posicion >= longitud())
        return QColor();
    const qint32 d = aDocumento(posicion);
    const QTextBlock bloque = doc->findBlock(d);
    if (d >= bloque.position() + bloque.length() - 1 || desdeDocumento(d) != posicion)
        return QColor();
    const QColor enCapa = capa.color(d);
    if (enCapa.isValid())
        return enCapa;
    // A cursor reports the format of the character before it.
    QTextCursor cursor(doc);
    cursor.setPosition(d + 1);
    const QBrush pincel = cursor.charFormat().foreground();
    return pincel.style() == Qt::NoBrush ? QColor() : pincel.color();
}
