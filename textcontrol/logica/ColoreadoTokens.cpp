/*
 * Finds the stretch of a line through DocumentoCRLF's line starts, and colours a stretch. The
 * lexer reports, for each 1-based position, the length and definition of the token there. The walk
 * collects coloured stretches and case corrections, writes the corrections, then paints every
 * stretch in one call.
 */
#include "textcontrol/logica/ColoreadoTokens.h"

#include "grammar/TipoExpReg.h"
#include "grammar/TokensReconocidos.h"
#include "grammar/expresionRegular.h"
#include "grammar/pilaTokens.h"

std::optional<ColoreadoTokens::Tramo> ColoreadoTokens::tramoColoreado(const DocumentoCRLF& documento, qint32 linea)
{
    // indiceLinea takes a 0-based line number and gives -1 when that line is missing.
    qint32 inicio = documento.indiceLinea(linea - 1);
    if (inicio == -1)
        inicio = documento.indiceLinea(linea - 2);
    if (inicio == -1)
        return std::nullopt;
    qint32 fin = documento.indiceLinea(linea);
    if (fin == -1)
        fin = documento.longitud();
    return Tramo{inicio, fin};
}

std::optional<ColoreadoTokens::Tramo> ColoreadoTokens::tramoLinea(const DocumentoCRLF& documento, qint32 linea)
{
    const qint32 inicio = documento.indiceLinea(linea - 1);
    if (inicio == -1)
        return std::nullopt;
    qint32 fin = documento.indiceLinea(linea);
    if (fin == -1)
        fin = documento.longitud();
    // An end before the start gives no stretch.
    if (fin < inicio)
        return std::nullopt;
    return Tramo{inicio, fin};
}

int ColoreadoTokens::colorea(DocumentoCRLF& documento, pilaTokens& lexico, qint32 inicio, qint32 fin, bool corrige,
                             const ColorDe& colorDe)
{
    if (inicio > fin)
        return 0;
    // The lexer counts positions from 1, so the stretch is shifted by one here, and p - 1 converts
    // back below.
    const TokensReconocidos tokens = lexico.ReconoceTokens(documento.texto(), inicio + 1, fin + 1);
    QList<DocumentoCRLF::Tramo> tramos;
    struct Correccion
    {
        qint32 inicio;
        QString texto;
    };
    QList<Correccion> correcciones;
    for (qint32 p = inicio + 1; p <= fin;) {
        const qint32 largo = tokens.longitud(p);
        // A negative length means no token starts at p, so the walk moves on by one.
        if (largo < 0) {
            ++p;
            continue;
        }
        const expresionRegular* d = tokens.definicion(p);
        const qint32 color = d->GetColor();
        const qint16 tipo = d->GetTipo();
        if (tipo == Lumora_AutoExpReg || color != -1) {
            if (color != -1 && largo > 0)
                tramos.append({p - 1, largo, colorDe(color)});
            if (corrige && (tipo == Lumora_PalabraReservada || tipo == Lumora_AutoExpReg)) {
                const QString leido = tokens.Item(p).Value;
                const QString& patron = d->expresion;
                // The pattern replaces the word only when they differ in case alone, for example
                // "BEGIN" read against the pattern "Begin".
                if (leido.size() == patron.size() && leido != patron
                    && leido.compare(patron, Qt::CaseInsensitive) == 0)
                    correcciones.append({p - 1, patron});
            }
        }
        p += largo > 0 ? largo : 1;
    }
    // A correction keeps the length of the word, so the stretches to paint
    // stay where they were found.
    for (const Correccion& c : correcciones)
        documento.reemplaza(c.inicio, qint32(c.texto.size()), c.texto);
    documento.pintaTramos(tramos);
    // Returns the number of words rewritten. Stretches are painted even when there are no
    // corrections.
    return int(correcciones.size());
}
