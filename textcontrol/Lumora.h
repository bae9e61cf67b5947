#pragma once

#include "controls/ControlBase/ControlBase.h"
#include "textcontrol/logica/DisposicionLumora.h"
#include "textcontrol/diseno/FuncionLumora.h"
#include "textcontrol/logica/FuenteLumora.h"
#include "textcontrol/logica/FuenteTexto.h"
#include "textcontrol/logica/HistorialUndo.h"
#include "textcontrol/logica/LenguajeLumora.h"
#include "platform/MarcadorLineas.h"
#include "grammar/parLT.h"

#include <QColor>
#include <QMap>
#include <QVariant>

#include <QVariant>

#include <memory>

class AnalisisLumora;
class Arbol;
class ColoreadoLumora;
class DeshacerLumora;
class EdicionLumora;
class LibreriaLumora;
class MarcasErrorLumora;
class QLabel;
class QPushButton;
class ServicioDialogos;
class SignosError;
class SuperficieTexto;
struct EstadoEdicion;

/// Lumora, the grammar-driven text-editing control: a text box inside a
/// sunken border with a margin strip on its left, its public properties,
/// methods and events under their own names, and its stored properties.
///
/// Lines and positions are 32-bit; positions count each line end as two
/// characters (CR LF), lines are 1-based in the members and events. The
/// language is defined through the control (token definitions, rules, a
/// ready table), which colours its text by tokens, keeps its own undo and
/// redo, marks error lines, hands out tokens and parses its text into a
/// syntax tree. Messages go through the dialog service (fijaDialogos).
class Lumora : public ControlBase, public MarcadorLineas
{
    Q_OBJECT
    friend class AnalisisLumora;
    friend class ColoreadoLumora;
    friend class DeshacerLumora;
    friend class EdicionLumora;

public:
    /// A control as it is created: the creation values of every setting,
    /// an empty text in Courier New 10, the margin strip shown, the undo
    /// store empty with recording on.
    explicit Lumora(QWidget* padre = nullptr, ServiciosControl* servicios = nullptr);
    ~Lumora() override;

    /// Stores the properties that differ from their defaults (the font
    /// always), in the control's write order. The text is never stored.
    void escribePropiedades(BolsaPropiedades& bolsa) const override;

    // --- Methods of the editing pipeline ----------------------------------

    /// Empties the text (one change event), makes the text typed next black
    /// and empties the undo store.
    void BorraTodo();
    /// 1-based column of the selection start.
    qint32 ColumnaActual() const;
    /// Text of the 1-based line numLinea; throws std::invalid_argument below
    /// 1 or more than one line past the last line end.
    QString ContenidoLinea(qint32 numLinea) const;
    /// 1-based line of the selection start.
    qint32 LineaActual() const;
    /// Line count taken at the last change of the text; 0 before any.
    qint32 TotalLineas() const;
    /// Empties the undo and redo lists and turns recording on.
    void InicializaUndosYRedos();

    // --- Language definition ----------------------------------------------
    // A token definition the lexer refuses is shown in the exclamation box
    // "Lumora: Error en especificación léxica" and is then absent. Every
    // definition takes the case flag LenguajeSensible.

    /// A named expression, and a token when esToken; colorTexto has no
    /// effect (a token's colour follows its type, tipoToken).
    void SetER(const QString& expresion, const QString& nomER, bool esToken = false, qint32 tipoToken = 0,
               const QString& pseudoToken = QString(), qint32 baseToken = 0, qint32 colorTexto = -1);
    /// A reserved word whose pattern is lexema; an empty token becomes
    /// lexema in lower case, written back into the caller's token.
    void SetPalabraReservada(QString& lexema, QString& token, const QString& pseudoToken = QString());
    /// The same, the token named as given (lexema in lower case when empty).
    void SetPalabraReservada(const QString& lexema, const QString& token = QString(),
                             const QString& pseudoToken = QString());
    /// An operator whose pattern is lexema (special characters escaped).
    void SetOperador(const QString& lexema, const QString& token, const QString& pseudoToken = QString());
    /// The line comment: lexema (as a pattern) and the rest of the line.
    void SetComentarioLinea(const QString& lexema);
    /// A rule "left -> right | right…". Throws std::invalid_argument when
    /// there is no "->", std::out_of_range when the 1000 rule slots are full.
    void SetRegla(const QString& regla, qint16& numIdentificacion)
    {
        lenguajeLumora.SetRegla(regla, numIdentificacion);
    }
    void SetRegla(const QString& regla) { lenguajeLumora.SetRegla(regla); }
    /// Sizes a ready SLR table, all 0 (for a language that brings one).
    void SetDimensionTablaSLR(qint16 filas, qint16 columnas) { lenguajeLumora.SetDimensionTablaSLR(filas, columnas); }
    /// One cell of that table, 1-based; throws std::out_of_range outside it.
    void SetElementoTablaSLR(qint16 posFilas, qint16 posColumnas, qint16 valorSLR)
    {
        lenguajeLumora.SetElementoTablaSLR(posFilas, posColumnas, valorSLR);
    }
    /// A grammar symbol, in the order of the table's columns.
    void InsertarSimboloGramatica(const QString& simboloG) { lenguajeLumora.InsertarSimboloGramatica(simboloG); }
    /// Removes every token definition; the grammar stays.
    void BorraLenguaje() { lenguajeLumora.BorraLenguaje(); }
    /// Builds the parser from the rules, under the busy pointer; true at
    /// once without rules. A grammar that fails its check is shown in the
    /// critical box "ERROR en la definición de la gramática": false.
    bool GeneraCompilador();
    /// Accepts its arguments and does nothing.
    void SetTraduccion(qint16 /*numRegla*/, const QString& /*variableETDS*/, const QString& /*traduccion*/,
                       const QString& /*condicion*/ = QString(), const QString& /*atributosDerivados*/ = QString())
    {
    }

    // --- Colouring, undo and redo -----------------------------------------

    /// Colours the whole text by its tokens (when Colorear is on).
    void ColoreaTodo();
    /// Colours the caret line by its tokens (when Colorear is on).
    void ColoreaLineaActual();
    /// Undoes the last recorded change.
    void Undo();
    /// Re-applies the last undone change.
    void Redo();

    // --- Error marking ------------------------------------------------------

    /// Paints the 1-based line numLinea in ColorError and records it as the
    /// error line (a line that does not exist is recorded, not painted).
    void MarcaErrorLinea(qint32 numLinea) override;
    /// Marks the line of the last token read.
    void MarcaErrorLineaToken();
    /// Paints the last token read in ColorError.
    void MarcaErrorToken();
    /// Places an error sign in the margin strip beside the 1-based line.
    void PonSignoError(qint32 numLinea);
    /// The error signs placed so far.
    const SignosError& signosError() const;
    /// The margin strip's sign images, by key.
    const QMap<qint32, QLabel*>& imagenesSignos() const;

    // --- Token reading ------------------------------------------------------

    /// Prepares reading the text's tokens from its start.
    void InicializaLecturaTokens();
    /// The next token of the text: "EOF" at its end, "Lumora_ERROR" with
    /// the character for a character that starts no token.
    parLT Lex() { return lenguajeLumora.Lex(); }
    /// The next token of the invisible text, read by its own reader (where
    /// the last analysis of the invisible text stopped).
    parLT LexTextoInvisible() { return lenguajeLumora.LexTextoInvisible(); }
    /// 1-based line of the last token read.
    qint32 LineaToken() const { return lenguajeLumora.LineaToken(); }
    /// 1-based column of the last token read.
    qint32 ColumnaToken() const { return lenguajeLumora.ColumnaToken(); }
    /// "(Línea n, Columna m)" for the last token read.
    QString DameStringLineaColumnaToken() const { return lenguajeLumora.DameStringLineaColumnaToken(); }
    /// "Se ha encontrado " with the last token's name and place.
    QString DameStringTokenLeido() const { return lenguajeLumora.DameStringTokenLeido(); }

    // --- Parsing ------------------------------------------------------------

    /// Parses the text with the grammar's SLR table; true when accepted.
    bool ConstruyeArbolSintactico();
    /// Parses the invisible text; its tree has line and column 0 throughout.
    bool ConstruyeArbolSintacticoTextoInvisible();
    /// The root of the syntax tree: the same node every time.
    std::shared_ptr<Arbol> GetArbolSintactico() const { return lenguajeLumora.GetArbolSintactico(); }
    /// 0 no error, 1 lexical, 2 syntax; of the last analysis.
    qint16 GetCodigoError() const { return lenguajeLumora.codigoError; }
    /// The message of the last analysis ("" without error).
    QString GetmensajeError() const { return lenguajeLumora.mensajeError; }
    /// Returns an empty value and does nothing.
    QVariant EjecutaCodigo(const QString& /*codigoAEjecutar*/) { return QVariant(); }

    /// The service the control shows its messages through; by default
    /// message boxes of its own. Null goes back to those.
    void fijaDialogos(ServicioDialogos* dialogos);
    ServicioDialogos& dialogos() const { return *dialogosUsados; }

    // --- Properties -------------------------------------------------------

    /// Whether the 3-D border shows.
    bool Borde3D() const { return bordesVisibles; }
    /// On a change: shows or hides the 3-D edges and the outer light frame,
    /// notifies "Borde3D", lays the control out.
    void setBorde3D(bool valor);
    /// Whether the margin strip shows.
    bool LeftBorderVisible() const;
    /// Always: shows or hides the margin strip, lays out, notifies "LeftBorderVisible".
    void setLeftBorderVisible(bool valor);
    /// Gap between the separator and the text, twips.
    qint16 MargenIzquierdo() const { return margenIzquierdo; }
    /// On a change: lays out, notifies "MargenIzquierdo". Not checked.
    void setMargenIzquierdo(qint16 valor);
    /// Whether the selection hides while the text box has no focus.
    bool HideSelection() const { return ocultaSeleccion; }
    /// On a change: passes it to the text box, notifies "HideSelection".
    void setHideSelection(bool valor);
    bool LenguajeSensible() const;
    /// On a change: notifies "LenguajeSensible".
    void setLenguajeSensible(bool valor);
    bool AutoCorreccion() const;
    /// On a change: notifies "AutoCorreccion".
    void setAutoCorreccion(bool valor);
    /// Spaces that Tab inserts.
    qint16 EspaciosXTAB() const { return espaciosXTAB; }
    /// On a change: notifies "EspaciosXTAB". Not checked.
    void setEspaciosXTAB(qint16 valor);
    /// Whether Enter indents the new line like the one above.
    bool AutoTAB() const { return autoTAB; }
    /// On a change: notifies "AutoTAB".
    void setAutoTAB(bool valor);
    /// True when the text was edited since the flag was last cleared.
    bool TextoModificado() const;
    /// False clears the flag; true does nothing. Notifies nothing.
    void setTextoModificado(bool valor);

    // Colours of token kinds: the lexer's colours. A write acts on a change
    // only, notifies the key of the same name and recolours nothing.
    qint32 ColorPR() const;
    void setColorPR(qint32 color);
    qint32 ColorNumeros() const;
    void setColorNumeros(qint32 color);
    qint32 ColorOperadores() const;
    void setColorOperadores(qint32 color);
    qint32 ColorError() const;
    void setColorError(qint32 color);
    qint32 ColorComentarios() const;
    void setColorComentarios(qint32 color);
    qint32 ColorEtiquetas() const;
    void setColorEtiquetas(qint32 color);
    qint32 ColorFechas() const;
    void setColorFechas(qint32 color);
    qint32 ColorCadena() const;
    void setColorCadena(qint32 color);
    qint32 ColorCaracter() const;
    void setColorCaracter(qint32 color);

    /// The selected text.
    QString SelText() const;
    /// Replaces the selection (or inserts at the caret).
    void setSelText(const QString& texto);
    /// Start of the selection.
    qint32 SelStart() const;
    /// Moves the caret; clamped into the text.
    void setSelStart(qint32 inicio);
    /// Length of the selection.
    qint32 SelLength() const;
    /// Selects from the selection start; clamped into the text.
    void setSelLength(qint32 longitud);
    /// The whole text, lines ending in CR LF.
    QString Text() const;
    /// On a change: sets the text box's text, notifies "Text".
    void setText(const QString& texto);
    /// The text box's own font object: a change made through it acts on
    /// the text box at once and notifies nothing.
    FuenteTexto& Font() { return fuenteViva; }
    const FuenteTexto& Font() const { return fuenteViva; }
    /// Copies each attribute that differs, in the order Bold, Charset,
    /// Italic, Name, Size, Strikethrough, Underline, Weight, notifying its
    /// key ("FontBold", ...). Hides QWidget::setFont for this class.
    void setFont(const FuenteLumora& fuente);
    QString SelFontName() const;
    /// On a change: sets the selection's font name.
    void setSelFontName(const QString& nombre);
    qint16 SelFontSize() const;
    /// On a change: sets the selection's font size.
    void setSelFontSize(qint16 puntos);
    /// The lexer's automatic-numbering flag.
    bool AutoNumero() const;
    /// On a change: notifies "AutoNumero".
    void setAutoNumero(bool valor);
    bool MarcarErrores() const;
    /// On a change: notifies "MarcarErrores".
    void setMarcarErrores(bool valor);
    bool MuestraMensajesDeError() const;
    /// On a change: notifies "MuestraMensajesDeError".
    void setMuestraMensajesDeError(bool valor);
    QString NomLenguaje() const;
    /// On a change: notifies "NombreLenguaje".
    void setNomLenguaje(const QString& nombre);
    bool Colorear() const;
    /// On a change: notifies "Colorear".
    void setColorear(bool valor);

    // --- Pieces, state and helpers for the rest of the control ------------

    /// The text box (`Texto`).
    SuperficieTexto& texto() const { return *Texto; }
    /// The editing state of the pipeline.
    EstadoEdicion& estadoEdicion() const;
    /// The undo store.
    HistorialUndo& historial() { return historialUndo; }
    /// The language state: lexer, grammar, syntax tree, language settings.
    LenguajeLumora& lenguaje() { return lenguajeLumora; }
    const LenguajeLumora& lenguaje() const { return lenguajeLumora; }
    /// Where every part stands, in twips.
    const DisposicionLumora& disposicionActual() const { return disposicionPartes; }
    /// The margin strip (`debugBox`), which carries the error signs.
    QWidget& debugBox() const { return *franja; }
    /// The blank button in the margin gap.
    QPushButton& controlSpace() const { return *espacioControl; }
    /// The Tab stand-in; taking the focus, it inserts the tab's spaces.
    QPushButton& tabulador() const { return *botonTabulador; }
    /// A button that can hold the focus while the control rewrites its text.
    QPushButton& captaEnfoque() const { return *botonCaptaEnfoque; }

    /// Lays out the separator, the black frame, the margin strip, the blank
    /// button and the text box.
    void colocaControles();
    /// Moves the text box out of view to the right, for a rewrite. Nests.
    void desplazaMargenTexto();
    /// Puts the text box back where the layout placed it (at the last matching call).
    void restauraMargenTexto();
    /// True while the text box is out of view.
    bool textoDesplazado() const { return desplazado > 0; }
    /// Begins a rewrite by the control: the selection it moves is not shown.
    void inicioActualizacion();
    /// Ends a rewrite.
    void finActualizacion();
    /// The colour a Windows colour value stands for in the text box.
    QColor colorDe(qint32 color) const;

    /// Grammar source kept for the design-time windows ("ContenidoG").
    QString ContenidoG() const;
    void setContenidoG(const QString& fuente);
    /// Test code kept for the design-time windows ("CodigoPrueba").
    QString CodigoPrueba() const;
    void setCodigoPrueba(const QString& codigo);
    /// The grammar source was edited and not saved.
    bool pendienteGuardarG() const;
    void setPendienteGuardarG(bool pendiente);

    // --- Design-time tools, files, printing, find -------------------------

    /// The library state this control shares with its windows (the
    /// process-wide copy unless the host gave another).
    LibreriaLumora& libreria() const;
    /// Gives the control another library state; the control's messages then
    /// go through that library's message boxes.
    void setLibreria(LibreriaLumora& libreria);

    /// Reading exports the grammar source, test code, functions and edited
    /// flag to the library's editing state; the value is empty.
    QVariant editCode();
    /// Any value: takes the editing state back (emptying its texts) and
    /// notifies the host of what it stores.
    void setEditCode(const QVariant& valor);
    /// Replaces the control's language by the one that the grammar source
    /// defines: the grammar-definition language is installed, the source
    /// parsed as the invisible text and its tree translated into token
    /// definitions and rules. True when it parsed and the grammar passes
    /// its check; the sets and table are not built (GeneraCompilador
    /// does). On a parse error the control keeps the grammar-definition
    /// language and GetCodigoError and GetmensajeError describe the error;
    /// on a failed check GetmensajeError holds the check's message.
    bool CargaGramatica(const QString& codGramatica);
    /// The control's list of functions, created empty on first use.
    ListaFunciones funcionesG();
    /// Shows the report on the control's grammar as it stands (nothing is
    /// built first) in the report window, modally.
    void MuestraInforme();

    /// Writes the text and one CR LF into the file (Windows-1252, through a
    /// temporary file). False on any failure; nothing is shown.
    bool SalvarFichero(QString& nomFichero);
    /// Replaces the text by the file's lines joined by CR LF and colours
    /// it. The file is read first: when it cannot be read the result is
    /// false and the text stays as it was.
    bool CargarFichero(const QString& nomFichero);
    /// Why the last SalvarFichero or CargarFichero failed, for the host to
    /// show; empty when it succeeded.
    QString errorFichero() const { return errorFichero_; }
    /// Prints the text, in the printer's font, on the printer the library
    /// prepares (the default printer); a failure is shown in a plain box.
    void Imprimir();
    /// Shows the about box modally.
    void Acerca();

    /// Shows the find dialog on this control's text box, or brings the open
    /// one forward and makes it search here.
    void ShowBuscarDialog();
    /// Shows the replace dialog modally.
    void ShowReemplazarDialog();
    /// The text box's plain search for cadena from comienzo up to final
    /// (0: the end of the text, written back) with BuscaTexto's options; the
    /// match is selected unless the options say not to. Returns its
    /// position or -1.
    qint32 Find(QString& cadena, qint32& comienzo, qint32& final, qint32& opciones);
    qint32 Find(QString& cadena);
    qint32 Find(QString& cadena, qint32& comienzo);
    qint32 Find(QString& cadena, qint32& comienzo, qint32& final);

Q_SIGNALS:
    /// The caret moved to another line; the new 1-based line.
    void CambioDeLinea(qint32& LineaActual);
    /// The text changed and the change was recorded for undo.
    void change();
    /// The text box or the control's own surface was clicked.
    void Click();
    /// A key went down in the text box, after the control's own handling; a
    /// handler that sets KeyCode to 0 drops the key.
    void KeyDown(qint16& KeyCode, qint16& Shift);
    /// A key typed a character; a handler may change or drop it (0).
    void KeyPress(qint16& KeyAscii);
    /// A key went up, after the automatic indentation.
    void KeyUp(qint16& KeyCode, qint16& Shift);
    /// Mouse events of the text box; x and y in twips within it.
    void MouseDown(qint16& Button, qint16& Shift, float& x, float& y);
    void MouseMove(qint16& Button, qint16& Shift, float& x, float& y);
    void MouseUp(qint16& Button, qint16& Shift, float& x, float& y);
    /// The caret or the selection moved, after the line-change processing.
    void SelChange();

protected:
    /// Reads the stored properties in the control's read order.
    void leePropiedades(const BolsaPropiedades& bolsa) override;
    /// The resize pass: lays the control out and places the 3-D edges,
    /// unless it is under 50 twips in either direction.
    void disposicion() override;
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

    // The colouring steps the editing pipeline calls (a subclass may follow
    // or replace them).
    /// Colours the 1-based line linea.
    virtual void coloreaLinea(qint32 linea);
    /// Paints the 1-based line linea plain (black).
    virtual void descoloreaLinea(qint32 linea);
    /// Colours the characters from inicio up to but not including fin;
    /// linea is the 1-based line they make up, or -1.
    virtual void coloreaRango(qint32 inicio, qint32 fin, qint32 linea);

private:
    ParametrosGeometria parametros() const;
    void aplicaDisposicion();
    void muestraBordes(bool visibles);
    void aplicaFuente();
    void ponColor(qint32 pilaTokens::*campo, qint32 color, const QString& clave);
    void ponBooleano(bool LenguajeLumora::*campo, bool valor, const QString& clave);

    HistorialUndo historialUndo;
    LenguajeLumora lenguajeLumora;
    std::unique_ptr<ServicioDialogos> dialogosPropios;
    ServicioDialogos* dialogosUsados = nullptr;
    std::unique_ptr<ColoreadoLumora> coloreado;
    std::unique_ptr<DeshacerLumora> deshacer;
    std::unique_ptr<MarcasErrorLumora> marcas;
    std::unique_ptr<AnalisisLumora> analisis;
    SuperficieTexto* Texto = nullptr;
    QWidget* franja = nullptr;
    QPushButton* espacioControl = nullptr;
    QPushButton* botonTabulador = nullptr;
    QPushButton* botonCaptaEnfoque = nullptr;
    EdicionLumora* edicion = nullptr;

    bool leftBorderVisible = false;
    bool borde3D = false;
    bool bordesVisibles = true;
    bool autoTAB = false;
    qint16 espaciosXTAB = 0;
    qint16 margenIzquierdo = 0;
    bool ocultaSeleccion = false;
    FuenteLumora fuenteTexto;
    FuenteTexto fuenteViva{fuenteTexto, [this] { aplicaFuente(); }};
    DisposicionLumora disposicionPartes;
    int desplazado = 0;
    bool pulsadoEnSuperficie = false;

    // Design-time tools.
    /// Installs the grammar-definition language into the control's own
    /// lexer and grammar and builds its table.
    void cargaMetaGramatica();
    LibreriaLumora* libreria_ = nullptr;

    ListaFunciones funcionesG_;
    QString errorFichero_;
};
