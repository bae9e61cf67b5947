#pragma once

#include <QPlainTextEdit>

#include <functional>

class DocumentoCRLF;
class QTextCharFormat;

/// The editing surface of the text control (`Texto`): a plain-text editor
/// that answers what the control needs of a rich text box.
///
/// Positions count each line end as two characters (CR LF) and lines are
/// 0-based; the selection members clamp into the text. Colours painted by
/// token colouring sit in the document's colour layer until an edit reaches
/// their lines (DocumentoCRLF::fijaColores); any other colour is a character
/// format. The modified flag is set by text edits only. Lines never wrap.
/// Pastes and drops bring plain text.
///
/// Events come out in the order a host relies on: a key press gives
/// teclaAbajo, then teclaPulsada when it types a character, then the edit
/// with cambio followed by cambioSeleccion; teclaArriba comes with the
/// release. Handlers of teclaAbajo and teclaPulsada may change their
/// arguments: a key code of 0 drops the key, another code or character
/// replaces it. Ctrl alone with a key is left to the window's shortcuts.
class SuperficieTexto : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit SuperficieTexto(QWidget* padre = nullptr);
    ~SuperficieTexto() override;

    /// The document seen with CR LF line ends.
    DocumentoCRLF& documentoCRLF() const { return *documento; }

    /// The whole text, lines ending in CR LF.
    QString Text() const;
    /// Replaces the whole text (no colours of its own), puts the caret at
    /// the start and raises cambio, even when the text is the same.
    void setText(const QString& texto);
    /// Length of the text, line ends counted as two.
    qint32 longitud() const;

    /// Start of the selection (the caret when nothing is selected).
    qint32 SelStart() const;
    /// Moves the caret, selecting nothing; clamped into the text.
    void setSelStart(qint32 inicio);
    /// Length of the selection.
    qint32 SelLength() const;
    /// Selects from the selection start on; clamped into the text (a
    /// negative length selects nothing).
    void setSelLength(qint32 longitud);
    /// The selected text, lines ending in CR LF.
    QString SelText() const;
    /// Replaces the selection, or inserts at the caret, and leaves the caret after it.
    void setSelText(const QString& texto);
    /// Colours the selection (a Windows colour value), or sets the colour of
    /// the text typed next when nothing is selected. Not a text edit.
    void setSelColor(qint32 color);
    /// Font name of the selection (of its first character).
    QString SelFontName() const;
    /// Sets the font name of the selection, or of the text typed next.
    void setSelFontName(const QString& nombre);
    /// Font size of the selection, in whole points.
    qint16 SelFontSize() const;
    /// Sets the font size of the selection, or of the text typed next.
    void setSelFontSize(qint16 puntos);

    /// True when the selection is hidden while the box has no focus.
    bool HideSelection() const { return ocultaSeleccion; }
    /// Hides, or shows, the selection while the box has no focus.
    void setHideSelection(bool ocultar);

    /// Number of lines, 1 for an empty text.
    qint32 numeroLineas() const;
    /// Position of the first character of a 0-based line; -1 beyond the last line.
    qint32 indiceLinea(qint32 linea) const;
    /// 0-based line of a position.
    qint32 GetLineFromChar(qint32 posicion) const;
    /// Text of a 0-based line, without its line end.
    QString textoLinea(qint32 linea) const;
    /// First line shown at the top of the box.
    qint32 primeraLineaVisible() const;
    /// Top of that line, in pixels within the box (above 0 when it is
    /// partly scrolled out).
    int arribaPrimeraLineaVisible() const;

    /// True when the text was edited since the flag was cleared.
    bool modificado() const;
    /// Clears the modified flag.
    void limpiaModificado();

    /// Freezes drawing and scrolling until the matching descongelaDibujo:
    /// the box keeps showing what it showed, whatever the selection does.
    /// Calls nest.
    void congelaDibujo();
    /// Ends one freeze; the last one restores the scroll position and redraws.
    void descongelaDibujo();
    /// True while drawing is frozen.
    bool dibujoCongelado() const { return congelado > 0; }

Q_SIGNALS:
    /// The text was edited (not a change of colours or fonts).
    void cambio();
    /// The selection start or length changed.
    void cambioSeleccion();
    /// A key went down: Windows key code and Shift state.
    void teclaAbajo(qint16& keyCode, qint16& shift);
    /// A key typed a character: its code in the Windows code page.
    void teclaPulsada(qint16& keyAscii);
    /// A key went up.
    void teclaArriba(qint16& keyCode, qint16& shift);
    /// A mouse button went down; x and y in twips within the box.
    void ratonAbajo(qint16& boton, qint16& shift, float& x, float& y);
    /// The mouse moved; boton holds every button held.
    void ratonMovido(qint16& boton, qint16& shift, float& x, float& y);
    /// A mouse button went up.
    void ratonArriba(qint16& boton, qint16& shift, float& x, float& y);
    /// The box was clicked (a press and release of the left button; not a double click).
    void clic();
    /// The keyboard focus went to another part of the window.
    void focoPerdido();

protected:
    bool event(QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;
    void inputMethodEvent(QInputMethodEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    bool canInsertFromMimeData(const QMimeData* origen) const override;
    void insertFromMimeData(const QMimeData* origen) override;
    /// What a copy or a drag carries: the selection with the colours shown.
    QMimeData* createMimeDataFromSelection() const override;

private:
    /// Runs one operation of the box and then raises what it caused: cambio
    /// first, then cambioSeleccion. Nested operations raise at the end of the outermost.
    void opera(const std::function<void()>& accion);
    void emitePendientes();
    void alEditarTexto();
    void alMoverCursor();
    void revisaSeleccion();
    void aplicaFormatoSeleccion(const QTextCharFormat& formato);
    /// Before an edit or a format change at the caret or the selection:
    /// the colour layer of the lines it may reach (the characters on either
    /// side included) becomes character formats.
    void preparaEdicion() const;
    /// Raises one of the mouse signals with the event's arguments.
    void emiteRaton(void (SuperficieTexto::*senal)(qint16&, qint16&, float&, float&), qint16 boton,
                    const QMouseEvent* evento);

    DocumentoCRLF* documento;
    bool ocultaSeleccion = false;
    int profundidad = 0;
    bool cambioPendiente = false;
    qint32 ultimoInicio = 0;
    qint32 ultimaLongitud = 0;
    bool pulsadoDentro = false;
    int congelado = 0;
    int horizontalCongelado = 0;
    int verticalCongelado = 0;
};
