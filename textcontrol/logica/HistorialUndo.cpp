#include "textcontrol/logica/HistorialUndo.h"

#include <QSet>

#include <algorithm>
#include <cstdlib>

namespace {

const QString saltoLinea = QStringLiteral("\r\n");

// The restored text is left selected when it is more than one character and
// not a bare line end; otherwise the caret goes after it.
bool seleccionaRestaurado(const QString& texto, qsizetype minimo)
{
    return texto != saltoLinea && texto.size() >= minimo;
}

} // namespace

void HistorialUndo::InicializaUndosYRedos()
{
    listaUndo.clear();
    listaRedo.clear();
    grabaUndo = true;
}

void HistorialUndo::registra(qint32 selStart, qint32 textLen, const QString& texto)
{
    listaRedo.clear();
    TextoCompartido compartido = listaUndo.isEmpty() ? TextoCompartido(texto)
                                                     : TextoCompartido::desde(texto, listaUndo.last().Text);
    listaUndo.append(UndoElement{selStart, textLen, std::move(compartido)});
}

QString HistorialUndo::diferenciaTextos(const QString& textoA, const QString& textoB, qint32 posicion)
{
    const QString& largo = textoA.size() > textoB.size() ? textoA : textoB;
    const qint64 d = std::abs(qint64(textoA.size()) - qint64(textoB.size()));
    const qint64 desde = qint64(posicion) - d;
    if (desde < 1)
        return largo;
    return largo.mid(desde - 1, d);
}

EdicionUndo HistorialUndo::diferencia(const QString& actual, const QString& objetivo)
{
    const qsizetype minimo = std::min(actual.size(), objetivo.size());
    qsizetype delante = 0;
    while (delante < minimo && actual.at(delante) == objetivo.at(delante))
        ++delante;
    qsizetype detras = 0;
    while (detras < minimo - delante
           && actual.at(actual.size() - 1 - detras) == objetivo.at(objetivo.size() - 1 - detras))
        ++detras;
    // A carriage return and its line feed stay together on one side.
    if (delante > 0 && actual.at(delante - 1) == u'\r')
        --delante;
    if (detras > 0 && actual.at(actual.size() - detras) == u'\n')
        --detras;

    EdicionUndo e;
    e.inicio = qint32(delante);
    e.quitar = qint32(actual.size() - delante - detras);
    e.poner = objetivo.mid(delante, objetivo.size() - delante - detras);
    e.selecciona = seleccionaRestaurado(e.poner, 2);
    return e;
}

std::optional<EdicionUndo> HistorialUndo::preparaUndo(const QString& actual) const
{
    if (listaUndo.size() < 2 || !grabaUndo)
        return std::nullopt;
    const UndoElement& u = listaUndo.last();
    const UndoElement& p = listaUndo.at(listaUndo.size() - 2);
    const QString objetivo = p.Text.texto();

    // As the change is located from the caret: text added in front of the
    // caret is removed; text removed there is put back, black and, unless it
    // is one character or a line end, selected.
    std::optional<EdicionUndo> porCaret;
    if (p.TextLen < u.TextLen) {
        const qint32 d = u.TextLen - p.TextLen;
        if (u.SelStart - d >= 0 && u.SelStart <= actual.size())
            porCaret = EdicionUndo{u.SelStart - d, d, QString(), false, false};
    } else if (u.SelStart <= actual.size()) {
        const QString textoU = u.Text.texto();
        const QString r = diferenciaTextos(objetivo, textoU,
                                           qint32(std::abs(textoU.size() - objetivo.size())) + u.SelStart + 1);
        porCaret = EdicionUndo{u.SelStart, 0, r, seleccionaRestaurado(r, 2), true};
    }
    if (porCaret && porCaret->aplicadaA(actual) == objetivo)
        return porCaret;

    EdicionUndo e = diferencia(actual, objetivo);
    e.pegado = !e.poner.isEmpty();
    return e;
}

std::optional<EdicionUndo> HistorialUndo::preparaRedo(const QString& actual) const
{
    if (listaRedo.isEmpty() || !grabaUndo)
        return std::nullopt;
    const UndoElement& r = listaRedo.last();
    const QString objetivo = r.Text.texto();

    // As the change is located from the caret: text to remove starts at the
    // caret; text to put back ends just before it, and is left selected
    // unless it is one character or a line end.
    std::optional<EdicionUndo> porCaret;
    if (r.TextLen < actual.size()) {
        if (r.SelStart >= 0 && r.SelStart <= actual.size())
            porCaret = EdicionUndo{r.SelStart, qint32(actual.size()) - r.TextLen, QString(), false, false};
    } else {
        const QString i = diferenciaTextos(actual, objetivo, r.SelStart + 1);
        if (r.SelStart - i.size() >= 0 && r.SelStart - i.size() <= actual.size())
            porCaret = EdicionUndo{r.SelStart - qint32(i.size()), 0, i, seleccionaRestaurado(i, 2), false};
    }
    if (porCaret && porCaret->aplicadaA(actual) == objetivo)
        return porCaret;
    return diferencia(actual, objetivo);
}

void HistorialUndo::confirmaUndo()
{
    if (!listaUndo.isEmpty())
        listaRedo.append(listaUndo.takeLast());
}

void HistorialUndo::confirmaRedo()
{
    if (!listaRedo.isEmpty())
        listaUndo.append(listaRedo.takeLast());
}

qint64 HistorialUndo::bytesRetenidos() const
{
    QSet<const QChar*> vistos;
    qint64 bytes = 0;
    const auto cuenta = [&](const QList<UndoElement>& lista) {
        for (const UndoElement& u : lista) {
            for (const QString& trozo : u.Text.trozos()) {
                if (!vistos.contains(trozo.constData())) {
                    vistos.insert(trozo.constData());
                    bytes += qint64(trozo.capacity()) * qint64(sizeof(QChar));
                }
            }
            bytes += qint64(u.Text.trozos().size()) * qint64(sizeof(QString));
        }
    };
    cuenta(listaUndo);
    cuenta(listaRedo);
    return bytes;
}
