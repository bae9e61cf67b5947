/*
 * Splits texts into pieces of at most largoTrozo characters. desde reuses the old text's matching
 * pieces at both ends and splits only the middle afresh.
 */
#include "textcontrol/logica/TextoCompartido.h"

TextoCompartido::TextoCompartido(const QString& texto)
{
    anadeTrozos(texto);
    largo = qint32(texto.size());
}

void TextoCompartido::anadeTrozos(QStringView tramo)
{
    // For example, 10000 characters become pieces of 4096, 4096 and 1808. An empty text has no
    // pieces.
    for (qsizetype i = 0; i < tramo.size(); i += largoTrozo)
        piezas.append(tramo.mid(i, largoTrozo).toString());
}

TextoCompartido TextoCompartido::desde(const QString& texto, const TextoCompartido& anterior)
{
    // An empty old text has nothing to share.
    if (anterior.piezas.isEmpty())
        return TextoCompartido(texto);
    const QStringView t(texto);
    const qsizetype n = anterior.piezas.size();

    // Pieces that begin the new text as they began the old one.
    qsizetype delante = 0;
    qsizetype inicio = 0;
    while (delante < n) {
        const QString& trozo = anterior.piezas.at(delante);
        // A piece is reused only when it matches whole at the same offset from the start.
        if (inicio + trozo.size() > t.size() || t.mid(inicio, trozo.size()) != trozo)
            break;
        inicio += trozo.size();
        ++delante;
    }
    // Pieces that end it as they ended the old one, not overlapping those.
    qsizetype detras = n;
    qsizetype fin = t.size();
    while (detras > delante) {
        const QString& trozo = anterior.piezas.at(detras - 1);
        // The check against inicio keeps the end scan from claiming characters already matched at
        // the front.
        if (fin - trozo.size() < inicio || t.mid(fin - trozo.size(), trozo.size()) != trozo)
            break;
        fin -= trozo.size();
        --detras;
    }

    TextoCompartido r;
    r.piezas.reserve(delante + (n - detras) + (fin - inicio) / largoTrozo + 1);
    r.piezas.append(anterior.piezas.mid(0, delante));
    // Only the changed middle is stored as new strings.
    r.anadeTrozos(t.mid(inicio, fin - inicio));
    r.piezas.append(anterior.piezas.mid(detras));
    r.largo = qint32(texto.size());
    return r;
}

QString TextoCompartido::texto() const
{
    QString r;
    r.reserve(largo);
    for (const QString& trozo : piezas)
        r += trozo;
    return r;
}
