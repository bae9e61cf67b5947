#pragma once

#include "textcontrol/logica/CapaColor.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

class QTextCharFormat;
class QTextDocument;

/// A text document seen as the text control's callers see it: its text
/// separates lines with carriage return and line feed, positions are 0-based
/// and count each line end as two characters, lines are 0-based.
///
/// The document itself keeps one separator per line end; this class maps
/// positions both ways, answers the line queries, colours ranges and keeps a
/// modified flag that only text edits set (never a change of formats made
/// through it). Many stretches painted at once (pintaTramos) go into a colour
/// layer over the lines (CapaColor); other colours and formats are character
/// formats. colorEn reads both. Before an edit that does not go through this
/// class, the editor calls fijaColores on the lines it may touch. Qt Gui
/// only, no widgets.
class DocumentoCRLF : public QObject
{
    Q_OBJECT

public:
    /// A view of documento, which must outlive it.
    explicit DocumentoCRLF(QTextDocument* documento, QObject* padre = nullptr);

    QTextDocument* documento() const { return doc; }

    /// The whole text, line ends as CR LF. Kept until the next text edit.
    QString texto() const;
    /// Length of texto(), line ends counted as two.
    qint32 longitud() const;
    /// Replaces the whole text. Every CR LF, lone CR and lone LF becomes a
    /// line end; the new text has no colour of its own. Counts as a text edit.
    void setTexto(const QString& texto);
    /// texto with every CR LF, lone CR and lone LF turned into one LF.
    static QString normalizaSaltos(const QString& texto);

    /// The document position of a position, clamped into the text; a
    /// position between the CR and the LF of a line end stands for the end
    /// of that line.
    qint32 aDocumento(qint32 posicion) const;
    /// The position of a document position.
    qint32 desdeDocumento(qint32 posicionDocumento) const;

    /// Number of lines, 1 for an empty text.
    qint32 numeroLineas() const;
    /// Position of the first character of a 0-based line; -1 for a line
    /// that does not exist.
    qint32 indiceLinea(qint32 linea) const;
    /// 0-based line of a position (clamped into the text).
    qint32 lineaDeCaracter(qint32 posicion) const;
    /// Text of a 0-based line, without its line end; empty for no such line.
    QString textoLinea(qint32 linea) const;

    /// Sets the text colour of the characters from inicio, longitud of them
    /// (positions as above), leaving every other format as it is. Not a text edit.
    void pintaRango(qint32 inicio, qint32 longitud, const QColor& color);
    /// Merges formato into the characters of a range. Not a text edit.
    void aplicaFormato(qint32 inicio, qint32 longitud, const QTextCharFormat& formato);
    /// One stretch to paint: longitud characters from inicio in color.
    struct Tramo
    {
        qint32 inicio = 0;
        qint32 longitud = 0;
        QColor color;
    };
    /// Paints many stretches at once, in the colour layer: one list of
    /// format ranges per line, laid out once. The stretches must be in
    /// increasing order and must not overlap. Not a text edit.
    void pintaTramos(const QList<Tramo>& tramos);
    /// Turns the layer's colours in the lines that hold the document
    /// positions desde to hasta into character formats, so that an edit or
    /// a change of formats there works on the colours shown, exactly as if
    /// they had been painted as character formats. Not a text edit.
    void fijaColores(qint32 desdeDocumento, qint32 hastaDocumento);
    /// Replaces longitud characters from inicio by texto, which keeps the
    /// format of the first character replaced. A text edit.
    void reemplaza(qint32 inicio, qint32 longitud, const QString& texto);
    /// The text colour given to the character at posicion; invalid when it
    /// has none of its own, or the position is a line end or past the text.
    QColor colorEn(qint32 posicion) const;

    /// True when the text was edited since the flag was last cleared.
    bool modificado() const { return modificadoTexto; }
    /// Clears the modified flag.
    void limpiaModificado() { modificadoTexto = false; }
    /// True between the start of a text edit and the moment it is complete.
    bool edicionEnCurso() const { return edicionAbierta; }

Q_SIGNALS:
    /// A text edit (not a change of formats) is complete.
    void textoEditado();

private:
    void alCambiarContenido(int posicion, int quitados, int anadidos);
    void alCompletarCambio();

    QTextDocument* doc;
    CapaColor capa;
    int formateando = 0;
    bool modificadoTexto = false;
    bool edicionAbierta = false;
    mutable QString textoCache;
    mutable bool cacheValida = false;
};
