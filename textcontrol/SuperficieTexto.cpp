/*
 * Makes a QPlainTextEdit behave as a Windows-style text box for a host. Positions pass through the
 * DocumentoCRLF wrapper, which converts between the box's CR LF counting and the Qt document's
 * positions. Every key, mouse, drop and edit is run inside opera, which counts nesting in
 * profundidad. While an operation runs, an edit reported by the wrapper's textoEditado only sets
 * cambioPendiente. When the outermost operation ends, emitePendientes raises cambio and then, if
 * the selection start or length differs from the last values seen, cambioSeleccion. preparaEdicion
 * runs before any input reaches the Qt base, and drawing freezes nest through a counter.
 */
#include "textcontrol/SuperficieTexto.h"

#include "textcontrol/logica/AlSalir.h"
#include "textcontrol/logica/CodigosWindows.h"
#include "controls/ControlBase/ColorWindows.h"
#include "textcontrol/logica/DocumentoCRLF.h"
#include "controls/ControlBase/Twips.h"
#include "platform/Windows1252.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <limits>
#include <optional>

SuperficieTexto::SuperficieTexto(QWidget* padre)
    : QPlainTextEdit(padre), documento(new DocumentoCRLF(document(), this))
{
    // The control keeps its own undo history; lines never wrap; Tab moves
    // the focus (the control turns that into spaces); no context menu, so
    // that every paste passes the control's keys.
    document()->setUndoRedoEnabled(false);
    // No wrapping keeps one block per visual line, which primeraLineaVisible relies on when it
    // returns a block number as a line.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setContextMenuPolicy(Qt::NoContextMenu);
    viewport()->setMouseTracking(true);

    // Both cursor and selection signals go to alMoverCursor. revisaSeleccion drops repeats, so one
    // move that fires both signals gives a single cambioSeleccion.
    connect(documento, &DocumentoCRLF::textoEditado, this, &SuperficieTexto::alEditarTexto);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &SuperficieTexto::alMoverCursor);
    connect(this, &QPlainTextEdit::selectionChanged, this, &SuperficieTexto::alMoverCursor);
}

SuperficieTexto::~SuperficieTexto() = default;

// --- Operations and the order of their signals ------------------------------

void SuperficieTexto::opera(const std::function<void()>& accion)
{
    // The decrement is tied to the end of the inner block, so it has happened by the depth test
    // below. A nested call, such as an accion that itself calls setText, finishes with depth still
    // 1, and its pending cambio waits for the outer call.
    ++profundidad;
    {
        AlSalir fin([this] { --profundidad; });
        accion();
    }
    if (profundidad == 0)
        emitePendientes();
}

void SuperficieTexto::emitePendientes()
{
    if (cambioPendiente) {
        // The flag is cleared before emitting. A cambio handler that edits again then sets it
        // afresh and gets its own cambio instead of having it swallowed.
        cambioPendiente = false;
        Q_EMIT cambio();
    }
    // Always runs after cambio, so a host sees the edit before the selection change it caused.
    revisaSeleccion();
}

void SuperficieTexto::alEditarTexto()
{
    // Inside an operation the edit is only recorded; opera emits it once the outermost call
    // returns.
    if (profundidad > 0) {
        cambioPendiente = true;
        return;
    }
    // An edit that came by another way (an input method, a drop handled
    // elsewhere): its signals go out now, in the same order.
    cambioPendiente = true;
    emitePendientes();
}

void SuperficieTexto::alMoverCursor()
{
    // During an edit the selection is looked at once the edit is complete.
    if (profundidad > 0 || documento->edicionEnCurso())
        return;
    // Emits only when something moved, compared with the values kept from the last emission.
    revisaSeleccion();
}

void SuperficieTexto::revisaSeleccion()
{
    const qint32 inicio = SelStart();
    const qint32 largo = SelLength();
    // ultimoInicio and ultimaLongitud start at 0, so a caret at 0 with nothing selected raises
    // nothing the first time.
    if (inicio == ultimoInicio && largo == ultimaLongitud)
        return;
    ultimoInicio = inicio;
    ultimaLongitud = largo;
    Q_EMIT cambioSeleccion();
}

// --- Text and selection ---------------------------------------------------

QString SuperficieTexto::Text() const
{
    return documento->texto();
}

void SuperficieTexto::setText(const QString& texto)
{
    opera([&] {
        documento->setTexto(texto);
        QTextCursor cursor = textCursor();
        cursor.setPosition(0);
        setTextCursor(cursor);
        // Set by hand so that cambio follows even when the new text equals the old and no edit is
        // reported.
        cambioPendiente = true;
    });
}

qint32 SuperficieTexto::longitud() const
{
    return documento->longitud();
}

qint32 SuperficieTexto::SelStart() const
{
    // Qt's selection start is converted into the CR LF counting used by every public position.
    return documento->desdeDocumento(textCursor().selectionStart());
}

void SuperficieTexto::setSelStart(qint32 inicio)
{
    opera([&] {
        QTextCursor cursor = textCursor();
        cursor.setPosition(documento->aDocumento(inicio));
        setTextCursor(cursor);
    });
}

qint32 SuperficieTexto::SelLength() const
{
    const QTextCursor cursor = textCursor();
    // Each end is converted on its own and then subtracted, so each line end inside the selection
    // counts as two characters here, against one in Qt's positions.
    return documento->desdeDocumento(cursor.selectionEnd()) - documento->desdeDocumento(cursor.selectionStart());
}

void SuperficieTexto::setSelLength(qint32 longitud)
{
    opera([&] {
        const qint32 inicio = SelStart();
        // The end is computed in 64 bits and capped at the largest qint32, so a huge length cannot
        // overflow. A negative length counts as 0; for example, start 5 and length -3 give end 5,
        // an empty selection.
        const qint64 fin = std::min<qint64>(qint64(inicio) + std::max(longitud, 0),
                                            std::numeric_limits<qint32>::max());
        QTextCursor cursor = textCursor();
        // The anchor is placed at the start before the end is set with KeepAnchor. The selection
        // therefore always runs forward from SelStart, whichever way it was made before.
        cursor.setPosition(documento->aDocumento(inicio));
        cursor.setPosition(documento->aDocumento(qint32(fin)), QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    });
}

QString SuperficieTexto::SelText() const
{
    // The start and length are both in CR LF counting, matching the text the wrapper returns.
    return documento->texto().mid(SelStart(), SelLength());
}

void SuperficieTexto::setSelText(const QString& texto)
{
    opera([&] {
        // Run before the insert so the colour layer of the reached lines becomes character formats
        // before the selection is replaced.
        preparaEdicion();
        QTextCursor cursor = textCursor();
        cursor.insertText(DocumentoCRLF::normalizaSaltos(texto));
        setTextCursor(cursor);
    });
}

void SuperficieTexto::aplicaFormatoSeleccion(const QTextCharFormat& formato)
{
    // With a selection, the format is applied through the wrapper over its CR LF range. Without
    // one, it is merged into the current format, which affects only text typed next.
    if (textCursor().hasSelection()) {
        documento->aplicaFormato(SelStart(), SelLength(), formato);
    } else {
        // The format of the text typed next starts from the one at the caret.
        preparaEdicion();
        mergeCurrentCharFormat(formato);
    }
}

void SuperficieTexto::preparaEdicion() const
{
    const QTextCursor cursor = textCursor();
    // The range is one character wider on each side, in Qt positions; for example, a caret at 10
    // gives 9 to 11.
    documento->fijaColores(cursor.selectionStart() - 1, cursor.selectionEnd() + 1);
}

void SuperficieTexto::setSelColor(qint32 color)
{
    QTextCharFormat formato;
    // The signed value is reinterpreted as unsigned before conversion, using the palette given.
    formato.setForeground(ColorWindows::aQColor(quint32(color), palette()));
    aplicaFormatoSeleccion(formato);
}

namespace {

// The font of the selection's first character, or of the text typed next.
QFont fuenteSeleccion(const QPlainTextEdit& caja)
{
    QTextCharFormat formato = caja.currentCharFormat();
    const QTextCursor actual = caja.textCursor();
    if (actual.hasSelection()) {
        QTextCursor primero(caja.document());
        // QTextCursor::charFormat gives the format of the character before the position, so start
        // + 1 reads the first selected character.
        primero.setPosition(actual.selectionStart() + 1);
        formato = primero.charFormat();
    }
    // Attributes the format leaves unset are filled from the document's default font.
    return formato.font().resolve(caja.document()->defaultFont());
}

} // namespace

QString SuperficieTexto::SelFontName() const
{
    return fuenteSeleccion(*this).family();
}

void SuperficieTexto::setSelFontName(const QString& nombre)
{
    QTextCharFormat formato;
    formato.setFontFamilies({nombre});
    aplicaFormatoSeleccion(formato);
}

qint16 SuperficieTexto::SelFontSize() const
{
    return qint16(qRound(fuenteSeleccion(*this).pointSizeF()));
}

void SuperficieTexto::setSelFontSize(qint16 puntos)
{
    // A size of zero or less is ignored and changes nothing.
    if (puntos <= 0)
        return;
    QTextCharFormat formato;
    formato.setFontPointSize(puntos);
    aplicaFormatoSeleccion(formato);
}

void SuperficieTexto::setHideSelection(bool ocultar)
{
    ocultaSeleccion = ocultar;
    // Without the focus the box paints its selection with the inactive
    // colours; no brush leaves the text as it is.
    QPalette paleta = palette();
    // A default palette supplies the application's standard brushes, which are restored when the
    // selection is shown again.
    const QPalette normal = QPalette();
    paleta.setBrush(QPalette::Inactive, QPalette::Highlight,
                    ocultar ? QBrush(Qt::NoBrush) : normal.brush(QPalette::Inactive, QPalette::Highlight));
    paleta.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                    ocultar ? QBrush(Qt::NoBrush) : normal.brush(QPalette::Inactive, QPalette::HighlightedText));
    setPalette(paleta);
}

// --- Lines ------------------------------------------------------------------

qint32 SuperficieTexto::numeroLineas() const
{
    return documento->numeroLineas();
}

qint32 SuperficieTexto::indiceLinea(qint32 linea) const
{
    return documento->indiceLinea(linea);
}

qint32 SuperficieTexto::GetLineFromChar(qint32 posicion) const
{
    return documento->lineaDeCaracter(posicion);
}

QString SuperficieTexto::textoLinea(qint32 linea) const
{
    return documento->textoLinea(linea);
}

qint32 SuperficieTexto::primeraLineaVisible() const
{
    return firstVisibleBlock().blockNumber();
}

int SuperficieTexto::arribaPrimeraLineaVisible() const
{
    // The block's geometry is in content coordinates. Adding contentOffset gives viewport
    // coordinates, and the viewport's y gives the widget's; the result is negative when the line
    // is partly scrolled out.
    const QRectF lugar = blockBoundingGeometry(firstVisibleBlock()).translated(contentOffset());
    return viewport()->y() + qRound(lugar.top());
}

bool SuperficieTexto::modificado() const
{
    return documento->modificado();
}

void SuperficieTexto::limpiaModificado()
{
    documento->limpiaModificado();
}

void SuperficieTexto::congelaDibujo()
{
    // Only the first of nested calls saves the scroll values and stops updates.
    if (congelado++ > 0)
        return;
    horizontalCongelado = horizontalScrollBar()->value();
    verticalCongelado = verticalScrollBar()->value();
    viewport()->setUpdatesEnabled(false);
}

void SuperficieTexto::descongelaDibujo()
{
    // A call with no freeze open is ignored, and only the call that brings the count to 0
    // restores.
    if (congelado == 0 || --congelado > 0)
        return;
    // The saved scroll values are restored before updates resume, so any scrolling done while
    // frozen is never shown.
    horizontalScrollBar()->setValue(horizontalCongelado);
    verticalScrollBar()->setValue(verticalCongelado);
    viewport()->setUpdatesEnabled(true);
    viewport()->update();
}

// --- Keys ---------------------------------------------------------------------

bool SuperficieTexto::event(QEvent* evento)
{
    // Ctrl with a key does nothing in the box: the window's shortcuts get it first.
    if (evento->type() == QEvent::ShortcutOverride) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (CodigosWindows::shift(tecla->modifiers()) == 2) {
            // Ignoring the override while returning true keeps the base from claiming the key, so
            // the shortcut system handles it.
            evento->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(evento);
}

void SuperficieTexto::keyPressEvent(QKeyEvent* evento)
{
    // Only the keypad bit is kept, to be added back to modifiers rebuilt from a changed Shift
    // state.
    const Qt::KeyboardModifiers teclado = evento->modifiers() & Qt::KeypadModifier;
    const qint16 codigoOriginal = CodigosWindows::codigoTecla(evento->key(), evento->modifiers());
    const qint16 shiftOriginal = CodigosWindows::shift(evento->modifiers());
    qint16 codigo = codigoOriginal;
    qint16 shift = shiftOriginal;
    Q_EMIT teclaAbajo(codigo, shift);
    // A key dropped by a handler is accepted, so it goes neither to the editor nor to the parent,
    // and no teclaPulsada follows.
    if (codigo == 0) {
        evento->accept();
        return;
    }

    int tecla = evento->key();
    Qt::KeyboardModifiers modificadores = evento->modifiers();
    QString texto = evento->text();
    bool cambiada = false;
    if (codigo != codigoOriginal || shift != shiftOriginal) {
        cambiada = true;
        if (codigo != codigoOriginal)
            tecla = CodigosWindows::teclaQt(codigo);
        modificadores = CodigosWindows::modificadores(shift) | teclado;
        const QString propio = CodigosWindows::textoDeTecla(codigo, shift);
        // When only Shift changed and the new pair has no text of its own, the original text is
        // kept.
        if (codigo != codigoOriginal || !propio.isEmpty())
            texto = propio;
    }

    const qint16 asciiOriginal = CodigosWindows::codigoCaracter(tecla, modificadores, texto);
    // A result of 0 means the key types no character, so teclaPulsada is not raised.
    if (asciiOriginal != 0) {
        qint16 ascii = asciiOriginal;
        Q_EMIT teclaPulsada(ascii);
        if (ascii != asciiOriginal) {
            cambiada = true;
            const bool teclaDeCaracter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter
                                         || tecla == Qt::Key_Backspace || tecla == Qt::Key_Escape;
            // These keys act through their key code. Clearing their text would not stop them, so a
            // character set to 0 drops the whole key.
            if (ascii == 0 && teclaDeCaracter) {
                evento->accept();
                return;
            }
            switch (ascii) {
            case 0: texto.clear(); break;
            case 13: tecla = Qt::Key_Return; texto = QStringLiteral("\r"); break;
            case 8: tecla = Qt::Key_Backspace; texto = QStringLiteral("\b"); break;
            case 27: tecla = Qt::Key_Escape; texto = QString(QChar(27)); break;
            default:
                // For example, Return turned into 65 inserts that character: the key becomes
                // unknown so the editor types the text instead of breaking the line.
                texto = QString(Windows1252::aCaracter(quint8(ascii)));
                if (teclaDeCaracter)
                    tecla = Qt::Key_unknown;
                break;
            }
        }
    }

    // Insert alone switches between inserting and overwriting, as in any
    // Windows text box; the key itself changes no text.
    if (tecla == Qt::Key_Insert && !(modificadores & ~Qt::KeypadModifier)) {
        if (!evento->isAutoRepeat())
            setOverwriteMode(!overwriteMode());
        evento->accept();
        return;
    }
    // Runs for every key that reaches the editor, navigation keys included, since any of them may
    // edit.
    preparaEdicion();
    if (!cambiada) {
        // An unchanged key goes to the base as it came; a changed one goes as the rebuilt event
        // below.
        opera([&] { QPlainTextEdit::keyPressEvent(evento); });
        return;
    }
    QKeyEvent sustituta(QEvent::KeyPress, tecla, modificadores, texto, evento->isAutoRepeat());
    opera([&] { QPlainTextEdit::keyPressEvent(&sustituta); });
    // The acceptance of the substitute is copied back, so propagation to the parent follows what
    // the editor did with it.
    evento->setAccepted(sustituta.isAccepted());
}

void SuperficieTexto::keyReleaseEvent(QKeyEvent* evento)
{
    // A held key repeats its press only, as the keyboard's own repeat does.
    if (!evento->isAutoRepeat()) {
        qint16 codigo = CodigosWindows::codigoTecla(evento->key(), evento->modifiers());
        qint16 shift = CodigosWindows::shift(evento->modifiers());
        Q_EMIT teclaArriba(codigo, shift);
    }
    // The release also runs through opera, so any selection change it causes is reported in order.
    opera([&] { QPlainTextEdit::keyReleaseEvent(evento); });
}

// --- Mouse, drops, focus ------------------------------------------------------

void SuperficieTexto::emiteRaton(void (SuperficieTexto::*senal)(qint16&, qint16&, float&, float&),
                                 qint16 boton, const QMouseEvent* evento)
{
    // The position is mapped from the viewport to the widget before conversion to twips. The
    // signal is invoked through the member pointer, and changes a handler makes to the arguments
    // are not used.
    const QPoint punto = viewport()->mapTo(this, evento->position().toPoint());
    qint16 shift = CodigosWindows::shift(evento->modifiers());
    float x = float(Twips::desdePixeles(punto.x()));
    float y = float(Twips::desdePixeles(punto.y()));
    (this->*senal)(boton, shift, x, y);
}

void SuperficieTexto::mousePressEvent(QMouseEvent* evento)
{
    // Only a left press arms clic; any other button clears it.
    pulsadoDentro = evento->button() == Qt::LeftButton;
    emiteRaton(&SuperficieTexto::ratonAbajo, CodigosWindows::boton(evento->button()), evento);
    opera([&] { QPlainTextEdit::mousePressEvent(evento); });
}

void SuperficieTexto::mouseMoveEvent(QMouseEvent* evento)
{
    emiteRaton(&SuperficieTexto::ratonMovido, CodigosWindows::botones(evento->buttons()), evento);
    // Dragging the selection away may remove it.
    if ((evento->buttons() & Qt::LeftButton) && textCursor().hasSelection())
        preparaEdicion();
    opera([&] { QPlainTextEdit::mouseMoveEvent(evento); });
}

void SuperficieTexto::mouseReleaseEvent(QMouseEvent* evento)
{
    // The editor handles the release first, so ratonArriba handlers see the final selection.
    opera([&] { QPlainTextEdit::mouseReleaseEvent(evento); });
    emiteRaton(&SuperficieTexto::ratonArriba, CodigosWindows::boton(evento->button()), evento);
    // A press that drags out of the box and is released outside gives no clic.
    const bool clicado = pulsadoDentro && evento->button() == Qt::LeftButton
                         && viewport()->rect().contains(evento->position().toPoint());
    pulsadoDentro = false;
    if (clicado)
        Q_EMIT clic();
}

void SuperficieTexto::mouseDoubleClickEvent(QMouseEvent* evento)
{
    // A double click selects as the box does, but is not passed on.
    pulsadoDentro = false;
    // Clearing pulsadoDentro above keeps the release after a double click from raising clic.
    opera([&] { QPlainTextEdit::mouseDoubleClickEvent(evento); });
}

void SuperficieTexto::dropEvent(QDropEvent* evento)
{
    // The drop goes in at the point and may take the selection away.
    preparaEdicion();
    const qint32 punto = cursorForPosition(evento->position().toPoint()).position();
    // The drop point, in Qt positions, is prepared as well, because the dropped text lands there
    // and may join the lines next to it.
    documento->fijaColores(punto - 1, punto + 1);
    opera([&] { QPlainTextEdit::dropEvent(evento); });
}

void SuperficieTexto::inputMethodEvent(QInputMethodEvent* evento)
{
    preparaEdicion();
    opera([&] { QPlainTextEdit::inputMethodEvent(evento); });
}

void SuperficieTexto::focusOutEvent(QFocusEvent* evento)
{
    // The base runs first, so the box has already lost the focus when focoPerdido is raised.
    QPlainTextEdit::focusOutEvent(evento);
    // Another window or a menu taking the focus for a while is not a move
    // to another part of this window.
    if (evento->reason() != Qt::ActiveWindowFocusReason && evento->reason() != Qt::PopupFocusReason)
        Q_EMIT focoPerdido();
}

bool SuperficieTexto::canInsertFromMimeData(const QMimeData* origen) const
{
    // Only data with text can be pasted or dropped; other data is refused.
    return origen->hasText();
}

void SuperficieTexto::insertFromMimeData(const QMimeData* origen)
{
    if (!origen->hasText())
        return;
    preparaEdicion();
    // Inserted as plain text with its line ends passed through normalizaSaltos, inside opera, so
    // cambio and cambioSeleccion follow.
    opera([&] { insertPlainText(DocumentoCRLF::normalizaSaltos(origen->text())); });
}

QMimeData* SuperficieTexto::createMimeDataFromSelection() const
{
    // The colour layer of the selection's lines becomes character formats first, so the copied
    // data carries the colours the box shows.
    preparaEdicion();
    return QPlainTextEdit::createMimeDataFromSelection();
}
