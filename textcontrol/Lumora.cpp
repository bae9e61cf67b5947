/*
 * Builds the Lumora text control: a text box, a margin strip, two focus buttons kept out of view
 * and a third button, plus helpers for editing, colouring, undo, error marks and analysis, each
 * holding a reference back to this control. Public methods mostly forward to those helpers or to
 * the language state lenguajeLumora. Property setters change a field, lay out again when needed,
 * and call notificaCambio with the property's name. GeometriaLumora computes the layout in twips
 * into disposicionPartes; it is applied in pixels, and paintEvent draws the borders from the same
 * layout. leePropiedades and escribePropiedades load and store the properties against the defaults
 * below.
 */
#include "textcontrol/Lumora.h"

#include "textcontrol/logica/AlSalir.h"
#include "textcontrol/AnalisisLumora.h"
#include "controls/ControlBase/BolsaPropiedades.h"
#include "controls/ControlBase/ColorWindows.h"
#include "textcontrol/ColoreadoLumora.h"
#include "textcontrol/DeshacerLumora.h"
#include "platform/DialogosQt.h"
#include "textcontrol/EdicionLumora.h"
#include "textcontrol/logica/GeometriaLumora.h"
#include "textcontrol/MarcasErrorLumora.h"
#include "textcontrol/SuperficieTexto.h"
#include "controls/ControlBase/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <limits>

namespace {

// Stored defaults that differ from a type's zero.
constexpr qint32 defectoColorComentarios = 0x8000;
constexpr qint32 defectoColorEtiquetas = 0xFF8080;
constexpr qint32 defectoColorError = 0xFF;
constexpr qint32 defectoColorOperadores = 0x80;
constexpr qint32 defectoColorPR = 0x800000;
constexpr qint16 defectoEspaciosXTAB = 4;
constexpr qint16 defectoMargenIzquierdo = 150;

// The buttons outside the visible area: left -300, top -300, 255 × 255 twips.
const QRect lugarFueraDeVista(Twips::aPixeles(-300), Twips::aPixeles(-300), Twips::aPixeles(255),
                              Twips::aPixeles(255));

// A twips rectangle in whole pixels; no negative sizes.
QRect aPixeles(const RectTwips& r)
{
    // Width and height are clamped at 0, so a layout that comes out negative gives an empty widget
    // rather than a flipped rectangle.
    return QRect(Twips::aPixeles(r.izquierda), Twips::aPixeles(r.arriba), std::max(0, Twips::aPixeles(r.ancho)),
                 std::max(0, Twips::aPixeles(r.alto)));
}

// An upright or level line in pixels, its end point left out as a line drawn
// from one point to another leaves it out.
void pintaLinea(QPainter& pintor, const LineaTwips& l)
{
    const int x1 = Twips::aPixeles(l.x1);
    const int y1 = Twips::aPixeles(l.y1);
    const int x2 = Twips::aPixeles(l.x2);
    const int y2 = Twips::aPixeles(l.y2);
    // Only level or upright lines are drawn; a slanted or zero-length line draws nothing. For
    // example, x1 = 0 and x2 = 10 draws pixels 0 to 9.
    if (y1 == y2 && x1 != x2)
        pintor.drawLine(x1, y1, x2 > x1 ? x2 - 1 : x2 + 1, y2);
    else if (x1 == x2 && y1 != y2)
        pintor.drawLine(x1, y1, x2, y2 > y1 ? y2 - 1 : y2 + 1);
}

// The outline of a rectangle, one pixel wide, inside its place.
void pintaMarco(QPainter& pintor, const RectTwips& r)
{
    const QRect p = aPixeles(r);
    // A zero-width pen makes drawRect cover width + 1 pixels, so the -1 keeps the outline inside
    // p. An empty rectangle draws nothing.
    if (p.width() > 0 && p.height() > 0)
        pintor.drawRect(p.x(), p.y(), p.width() - 1, p.height() - 1);
}

// A 16-bit stored integer; no value (the property is skipped) outside the range.
std::optional<qint16> leeEntero16(const BolsaPropiedades& bolsa, const QString& clave, qint16 porDefecto)
{
    const auto v = bolsa.leeEntero(clave, porDefecto);
    // A stored value outside 16 bits, such as 40000, yields no value, and the caller keeps its
    // current setting.
    if (!v || *v < std::numeric_limits<qint16>::min() || *v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(*v);
}

} // namespace

Lumora::Lumora(QWidget* padre, ServiciosControl* servicios)
    : ControlBase(padre, servicios)
{
    // Created first, because every helper below reaches the text box through the control.
    Texto = new SuperficieTexto(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    franja = new QWidget(this);
    franja->setObjectName(QStringLiteral("debugBox"));
    franja->setAutoFillBackground(true);
    QPalette paletaFranja = franja->palette();
    paletaFranja.setColor(QPalette::Window, colorWindows(ColorWindows::caraBoton));
    franja->setPalette(paletaFranja);
    // The filter turns clicks on the strip into focus for the text (see eventFilter).
    franja->installEventFilter(this);
    botonTabulador = new QPushButton(this);
    botonTabulador->setObjectName(QStringLiteral("tabulador"));
    // Out of view but still able to take focus, so Tab from the text box lands on it.
    botonTabulador->setGeometry(lugarFueraDeVista);
    botonTabulador->installEventFilter(this);
    botonCaptaEnfoque = new QPushButton(this);
    botonCaptaEnfoque->setObjectName(QStringLiteral("captaEnfoque"));
    botonCaptaEnfoque->setGeometry(lugarFueraDeVista);
    espacioControl = new QPushButton(this);
    espacioControl->setObjectName(QStringLiteral("controlSpace"));
    // Texto is the connection's context, so the connection is removed if the text box goes first.
    connect(espacioControl, &QPushButton::clicked, Texto, [this] { Texto->setFocus(Qt::MouseFocusReason); });
    // Tab in the text goes to the Tab stand-in, which hands the focus back.
    QWidget::setTabOrder(Texto, botonTabulador);
    QWidget::setTabOrder(botonTabulador, botonCaptaEnfoque);
    QWidget::setTabOrder(botonCaptaEnfoque, espacioControl);
    setFocusProxy(Texto);
    // Created before the other helpers, since estadoEdicion() and the forwarders read it. It is a
    // child QObject that the destructor deletes explicitly.
    edicion = new EdicionLumora(*this, *Texto, historialUndo);
    coloreado = std::make_unique<ColoreadoLumora>(*this);
    deshacer = std::make_unique<DeshacerLumora>(*this);
    marcas = std::make_unique<MarcasErrorLumora>(*this);
    analisis = std::make_unique<AnalisisLumora>(*this);
    // nullptr selects the control's own dialog service.
    fijaDialogos(nullptr);

    // The creation sequence. The lexer got its colours and automatic
    // numbering when the language state was built.
    edicion->estado.numLineasAnterior = 1;
    const FuenteLumora fuentePorDefecto = FuenteLumora::porDefecto();
    // Starting as true means the first text change does not paint the caret line plain. The line
    // is still coloured when the caret leaves it.
    edicion->estado.lineaModificada = true;
    // -1 means no line carries the error mark.
    edicion->estado.lineaError = -1;
    leftBorderVisible = true;
    borde3D = true;
    autoTAB = true;
    espaciosXTAB = defectoEspaciosXTAB;
    // Each attribute is copied from the default font, and the font is applied once afterwards.
    for (const FuenteLumora::Atributo atributo : FuenteLumora::orden)
        fuenteTexto.copiaDe(atributo, fuentePorDefecto);
    aplicaFuente();
    Texto->setHideSelection(true);
    // Read back from the text box, so the field holds what the box actually took.
    ocultaSeleccion = Texto->HideSelection();
    // Besides showing the strip, this lays out the parts and notifies the change.
    setLeftBorderVisible(true);
    margenIzquierdo = defectoMargenIzquierdo;
    // The store is reset last, after the construction steps above.
    InicializaUndosYRedos();
}

Lumora::~Lumora()
{
    // The widget's own teardown takes the focus from the text box; the
    // pipeline must not answer it once this control is half gone.
    delete edicion;
    // Deleted before the base-class teardown runs, and nulled after it.
    edicion = nullptr;
}

// --- Methods of the editing pipeline --------------------------------------

void Lumora::BorraTodo()
{
    Texto->setText(QString());
    Texto->setSelColor(0);
    // The store is reset after the text is cleared, so the empty text starts the history.
    InicializaUndosYRedos();
}

qint32 Lumora::ColumnaActual() const
{
    return edicion->ColumnaActual();
}

QString Lumora::ContenidoLinea(qint32 numLinea) const
{
    return edicion->ContenidoLinea(numLinea);
}

qint32 Lumora::LineaActual() const
{
    return edicion->LineaActual();
}

qint32 Lumora::TotalLineas() const
{
    return edicion->TotalLineas();
}

void Lumora::InicializaUndosYRedos()
{
    historialUndo.InicializaUndosYRedos();
}

EstadoEdicion& Lumora::estadoEdicion() const
{
    return edicion->estado;
}

void Lumora::fijaDialogos(ServicioDialogos* servicio)
{
    // A service passed in is used but not owned by this control.
    if (servicio) {
        dialogosUsados = servicio;
        return;
    }
    // With nullptr, a DialogosQt owned by this control is made once and reused on later calls.
    if (!dialogosPropios)
        dialogosPropios = std::make_unique<DialogosQt>(this);
    dialogosUsados = dialogosPropios.get();
}

// --- Language definition ----------------------------------------------------

void Lumora::SetER(const QString& expresion, const QString& nomER, bool esToken, qint32 tipoToken,
                   const QString& pseudoToken, qint32 baseToken, qint32 colorTexto)
{
    analisis->avisaDefinicion(
        lenguajeLumora.SetER(expresion, nomER, esToken, tipoToken, pseudoToken, baseToken, colorTexto));
}

void Lumora::SetPalabraReservada(QString& lexema, QString& token, const QString& pseudoToken)
{
    analisis->avisaDefinicion(lenguajeLumora.SetPalabraReservada(lexema, token, pseudoToken));
}

void Lumora::SetPalabraReservada(const QString& lexema, const QString& token, const QString& pseudoToken)
{
    // Copies are made to call the overload that takes references. Whatever it does to them never
    // reaches the caller.
    QString l = lexema;
    QString t = token;
    SetPalabraReservada(l, t, pseudoToken);
}

void Lumora::SetOperador(const QString& lexema, const QString& token, const QString& pseudoToken)
{
    analisis->avisaDefinicion(lenguajeLumora.SetOperador(lexema, token, pseudoToken));
}

void Lumora::SetComentarioLinea(const QString& lexema)
{
    analisis->avisaDefinicion(lenguajeLumora.SetComentarioLinea(lexema));
}

bool Lumora::GeneraCompilador()
{
    return analisis->GeneraCompilador();
}

// --- Colouring, undo and redo -------------------------------------------------

void Lumora::ColoreaTodo() { coloreado->ColoreaTodo(); }

void Lumora::ColoreaLineaActual() { coloreaLinea(LineaActual()); }

void Lumora::coloreaLinea(qint32 linea) { coloreado->coloreaLinea(linea); }

void Lumora::descoloreaLinea(qint32 linea) { coloreado->descoloreaLinea(linea); }

void Lumora::coloreaRango(qint32 inicio, qint32 fin, qint32 linea) { coloreado->coloreaRango(inicio, fin, linea); }

void Lumora::Undo() { deshacer->Undo(); }

void Lumora::Redo() { deshacer->Redo(); }

QColor Lumora::colorDe(qint32 color) const
{
    return ColorWindows::aQColor(quint32(color), Texto->palette());
}

// --- Error marking, token reading, parsing ------------------------------------

void Lumora::MarcaErrorLinea(qint32 numLinea) { marcas->MarcaErrorLinea(numLinea); }

void Lumora::MarcaErrorLineaToken() { marcas->MarcaErrorLineaToken(); }

void Lumora::MarcaErrorToken() { marcas->MarcaErrorToken(); }

void Lumora::PonSignoError(qint32 numLinea) { marcas->PonSignoError(numLinea); }

const SignosError& Lumora::signosError() const
{
    return marcas->signos();
}

const QMap<qint32, QLabel*>& Lumora::imagenesSignos() const
{
    return marcas->imagenes();
}

void Lumora::InicializaLecturaTokens() { lenguajeLumora.InicializaLecturaTokens(Texto->Text()); }

bool Lumora::ConstruyeArbolSintactico() { return analisis->construye(true); }

bool Lumora::ConstruyeArbolSintacticoTextoInvisible()
{
    return analisis->construye(false);
}


// --- Properties -----------------------------------------------------------

void Lumora::muestraBordes(bool visibles)
{
    bordesVisibles = visibles;
    update();
}

void Lumora::setBorde3D(bool valor)
{
    // Compared with bordesVisibles rather than borde3D, because muestraBordes sets only
    // bordesVisibles.
    if (valor == bordesVisibles)
        return;
    muestraBordes(valor);
    borde3D = valor;
    notificaCambio(QStringLiteral("Borde3D"));
    colocaControles();
}

bool Lumora::LeftBorderVisible() const
{
    // Reads whether the strip itself was hidden, regardless of whether the whole control is shown.
    return !franja->isHidden();
}

void Lumora::setLeftBorderVisible(bool valor)
{
    franja->setVisible(valor);
    leftBorderVisible = valor;
    colocaControles();
    notificaCambio(QStringLiteral("LeftBorderVisible"));
}

void Lumora::setMargenIzquierdo(qint16 valor)
{
    if (valor == margenIzquierdo)
        return;
    margenIzquierdo = valor;
    colocaControles();
    notificaCambio(QStringLiteral("MargenIzquierdo"));
}

void Lumora::setHideSelection(bool valor)
{
    if (valor == ocultaSeleccion)
        return;
    ocultaSeleccion = valor;
    Texto->setHideSelection(valor);
    notificaCambio(QStringLiteral("HideSelection"));
}

// The pointer-to-member lets every boolean language property share one compare, set and notify
// step. An unchanged value sends no notification.
void Lumora::ponBooleano(bool LenguajeLumora::*campo, bool valor, const QString& clave)
{
    if (lenguajeLumora.*campo == valor)
        return;
    lenguajeLumora.*campo = valor;
    notificaCambio(clave);
}

bool Lumora::LenguajeSensible() const { return lenguajeLumora.lenguajeSensible; }
void Lumora::setLenguajeSensible(bool valor)
{
    ponBooleano(&LenguajeLumora::lenguajeSensible, valor, QStringLiteral("LenguajeSensible"));
}
bool Lumora::AutoCorreccion() const { return lenguajeLumora.autoCorreccion; }
void Lumora::setAutoCorreccion(bool valor)
{
    ponBooleano(&LenguajeLumora::autoCorreccion, valor, QStringLiteral("AutoCorreccion"));
}
bool Lumora::MarcarErrores() const { return lenguajeLumora.marcarErrores; }
void Lumora::setMarcarErrores(bool valor)
{
    ponBooleano(&LenguajeLumora::marcarErrores, valor, QStringLiteral("MarcarErrores"));
}
bool Lumora::MuestraMensajesDeError() const { return lenguajeLumora.muestraMensajesDeError; }
void Lumora::setMuestraMensajesDeError(bool valor)
{
    ponBooleano(&LenguajeLumora::muestraMensajesDeError, valor, QStringLiteral("MuestraMensajesDeError"));
}
bool Lumora::Colorear() const { return lenguajeLumora.colorear; }
void Lumora::setColorear(bool valor)
{
    ponBooleano(&LenguajeLumora::colorear, valor, QStringLiteral("Colorear"));
}

void Lumora::setEspaciosXTAB(qint16 valor)
{
    if (valor == espaciosXTAB)
        return;
    espaciosXTAB = valor;
    notificaCambio(QStringLiteral("EspaciosXTAB"));
}

void Lumora::setAutoTAB(bool valor)
{
    if (valor == autoTAB)
        return;
    autoTAB = valor;
    notificaCambio(QStringLiteral("AutoTAB"));
}

bool Lumora::TextoModificado() const
{
    return Texto->modificado();
}

void Lumora::setTextoModificado(bool valor)
{
    // Only false does anything: it clears the text box's modified flag. True is ignored.
    if (!valor)
        Texto->limpiaModificado();
}

void Lumora::ponColor(qint32 pilaTokens::*campo, qint32 color, const QString& clave)
{
    // Same idea as ponBooleano, for the lexer's colour fields.
    if (lenguajeLumora.lexico.*campo == color)
        return;
    lenguajeLumora.lexico.*campo = color;
    notificaCambio(clave);
}

qint32 Lumora::ColorPR() const { return lenguajeLumora.lexico.ColorPR; }
void Lumora::setColorPR(qint32 c) { ponColor(&pilaTokens::ColorPR, c, QStringLiteral("ColorPR")); }
qint32 Lumora::ColorNumeros() const { return lenguajeLumora.lexico.ColorNumeros; }
void Lumora::setColorNumeros(qint32 c) { ponColor(&pilaTokens::ColorNumeros, c, QStringLiteral("ColorNumeros")); }
qint32 Lumora::ColorOperadores() const { return lenguajeLumora.lexico.ColorOperadores; }
void Lumora::setColorOperadores(qint32 c)
{
    ponColor(&pilaTokens::ColorOperadores, c, QStringLiteral("ColorOperadores"));
}
qint32 Lumora::ColorError() const { return lenguajeLumora.lexico.ColorError; }
void Lumora::setColorError(qint32 c) { ponColor(&pilaTokens::ColorError, c, QStringLiteral("ColorError")); }
qint32 Lumora::ColorComentarios() const { return lenguajeLumora.lexico.ColorComentarios; }
void Lumora::setColorComentarios(qint32 c)
{
    ponColor(&pilaTokens::ColorComentarios, c, QStringLiteral("ColorComentarios"));
}
qint32 Lumora::ColorEtiquetas() const { return lenguajeLumora.lexico.ColorEtiquetas; }
void Lumora::setColorEtiquetas(qint32 c)
{
    ponColor(&pilaTokens::ColorEtiquetas, c, QStringLiteral("ColorEtiquetas"));
}
qint32 Lumora::ColorFechas() const { return lenguajeLumora.lexico.ColorFechas; }
void Lumora::setColorFechas(qint32 c) { ponColor(&pilaTokens::ColorFechas, c, QStringLiteral("ColorFechas")); }
qint32 Lumora::ColorCadena() const { return lenguajeLumora.lexico.ColorCadena; }
void Lumora::setColorCadena(qint32 c) { ponColor(&pilaTokens::ColorCadena, c, QStringLiteral("ColorCadena")); }
qint32 Lumora::ColorCaracter() const { return lenguajeLumora.lexico.ColorCaracter; }
void Lumora::setColorCaracter(qint32 c)
{
    ponColor(&pilaTokens::ColorCaracter, c, QStringLiteral("ColorCaracter"));
}

QString Lumora::SelText() const { return Texto->SelText(); }
void Lumora::setSelText(const QString& texto) { Texto->setSelText(texto); }
qint32 Lumora::SelStart() const { return Texto->SelStart(); }
void Lumora::setSelStart(qint32 inicio) { Texto->setSelStart(inicio); }
qint32 Lumora::SelLength() const { return Texto->SelLength(); }
void Lumora::setSelLength(qint32 longitud) { Texto->setSelLength(longitud); }
QString Lumora::Text() const { return Texto->Text(); }

void Lumora::setText(const QString& texto)
{
    // Identical text causes no rewrite and no notification.
    if (texto == Texto->Text())
        return;
    Texto->setText(texto);
    notificaCambio(QStringLiteral("Text"));
}

void Lumora::aplicaFuente()
{
    Texto->setFont(fuenteTexto.aQFont());
}

void Lumora::setFont(const FuenteLumora& fuente)
{
    // The text box stays out of view while every changed attribute is applied, and comes back once
    // at the end.
    desplazaMargenTexto();
    AlSalir vuelve([this] { restauraMargenTexto(); });
    // Attributes are visited in FuenteLumora::orden. Each one that differs applies the font again
    // and notifies under its own key.
    for (const FuenteLumora::Atributo atributo : FuenteLumora::orden) {
        if (fuenteTexto.igualEn(atributo, fuente))
            continue;
        fuenteTexto.copiaDe(atributo, fuente);
        aplicaFuente();
        notificaCambio(FuenteLumora::clave(atributo));
    }
}

QString Lumora::SelFontName() const { return Texto->SelFontName(); }
void Lumora::setSelFontName(const QString& nombre)
{
    // Sets the font only when it differs from the selection's current font.
    if (nombre != Texto->SelFontName())
        Texto->setSelFontName(nombre);
}
qint16 Lumora::SelFontSize() const { return Texto->SelFontSize(); }
void Lumora::setSelFontSize(qint16 puntos)
{
    if (puntos != Texto->SelFontSize())
        Texto->setSelFontSize(puntos);
}

bool Lumora::AutoNumero() const { return lenguajeLumora.lexico.AutoNumero; }
void Lumora::setAutoNumero(bool valor)
{
    if (valor == lenguajeLumora.lexico.AutoNumero)
        return;
    lenguajeLumora.lexico.AutoNumero = valor;
    notificaCambio(QStringLiteral("AutoNumero"));
}

QString Lumora::NomLenguaje() const { return lenguajeLumora.nomLenguaje; }
void Lumora::setNomLenguaje(const QString& nombre)
{
    if (nombre == lenguajeLumora.nomLenguaje)
        return;
    lenguajeLumora.nomLenguaje = nombre;
    notificaCambio(QStringLiteral("NombreLenguaje"));
}

QString Lumora::ContenidoG() const { return lenguajeLumora.contenidoG; }
void Lumora::setContenidoG(const QString& fuente) { lenguajeLumora.contenidoG = fuente; }
QString Lumora::CodigoPrueba() const { return lenguajeLumora.codigoPrueba; }
void Lumora::setCodigoPrueba(const QString& codigo) { lenguajeLumora.codigoPrueba = codigo; }
bool Lumora::pendienteGuardarG() const { return lenguajeLumora.pendienteGuardarG; }
void Lumora::setPendienteGuardarG(bool pendiente) { lenguajeLumora.pendienteGuardarG = pendiente; }

// --- Rewrites ---------------------------------------------------------------

void Lumora::inicioActualizacion()
{
    // When the host keeps the selection visible, it is hidden during the rewrite. With
    // HideSelection on, nothing changes.
    if (!ocultaSeleccion)
        Texto->setHideSelection(true);
}

void Lumora::finActualizacion()
{
    if (!ocultaSeleccion)
        Texto->setHideSelection(false);
}

// --- Layout and drawing ----------------------------------------------------

ParametrosGeometria Lumora::parametros() const
{
    ParametrosGeometria p;
    // Size and margin are in twips, the units GeometriaLumora works in.
    p.ancho = qint32(anchoTwips());
    p.alto = qint32(altoTwips());
    p.p = Twips::porPixel;
    p.q = Twips::porPixel;
    p.margen = margenIzquierdo;
    p.borde3D = borde3D;
    p.franjaVisible = leftBorderVisible;
    return p;
}

void Lumora::colocaControles()
{
    // colocaControles always applies the layout, while disposicion applies it only when
    // redimensiona reports a change.
    GeometriaLumora::colocaControles(parametros(), disposicionPartes);
    aplicaDisposicion();
}

void Lumora::disposicion()
{
    if (GeometriaLumora::redimensiona(parametros(), disposicionPartes))
        aplicaDisposicion();
}

void Lumora::aplicaDisposicion()
{
    franja->setGeometry(aPixeles(disposicionPartes.franja));
    espacioControl->setGeometry(aPixeles(disposicionPartes.controlSpace));
    espacioControl->setVisible(disposicionPartes.controlSpaceVisible);
    QRect lugarTexto = aPixeles(disposicionPartes.texto);
    // While the margin is shifted, a new layout keeps the text box out of view.
    if (desplazado > 0)
        lugarTexto.moveLeft(Twips::aPixeles(GeometriaLumora::izquierdaFueraDeVista(qint32(anchoTwips()))));
    Texto->setGeometry(lugarTexto);
    update();
}

void Lumora::desplazaMargenTexto()
{
    // A counter of nested shifts: only the first one moves the box. For example, coloreaRango
    // inside alCambiarSeleccion counts 1, then 2; the box moves once and returns at the second
    // restore.
    if (desplazado++ > 0)
        return;
    Texto->move(Twips::aPixeles(GeometriaLumora::izquierdaFueraDeVista(qint32(anchoTwips()))), Texto->y());
}

void Lumora::restauraMargenTexto()
{
    // A restore at zero does nothing. The box goes back to the layout's left edge only at the last
    // matching restore.
    if (desplazado == 0 || --desplazado > 0)
        return;
    Texto->move(Twips::aPixeles(disposicionPartes.texto.izquierda), Texto->y());
}

void Lumora::paintEvent(QPaintEvent*)
{
    QPainter pintor(this);
    pintor.fillRect(rect(), colorWindows(0x80000005));
    // Bottom to top: the separator, the outer light frame, the black frame,
    // then the four edges over the frames' bottom and right sides.
    const DisposicionLumora& d = disposicionPartes;
    // A zero-width pen draws lines exactly one pixel wide.
    pintor.setPen(QPen(Qt::black, 0));
    pintaLinea(pintor, d.separador);
    if (bordesVisibles) {
        pintor.setPen(QPen(colorWindows(ColorWindows::luzBoton), 0));
        pintaMarco(pintor, d.bordeClaroBase);
    }
    pintor.setPen(QPen(Qt::black, 0));
    pintaMarco(pintor, d.bordeNegro);
    if (bordesVisibles) {
        pintor.setPen(QPen(colorWindows(ColorWindows::sombraBoton), 0));
        pintaLinea(pintor, d.bordeOscuro1);
        pintaLinea(pintor, d.bordeOscuro2);
        pintor.setPen(QPen(colorWindows(ColorWindows::caraBoton), 0));
        pintaLinea(pintor, d.bordeClaro1);
        pintaLinea(pintor, d.bordeClaro2);
    }
}

// --- Clicks -----------------------------------------------------------------

void Lumora::mousePressEvent(QMouseEvent* evento)
{
    // Only a left press on the control's own surface can begin a click.
    pulsadoEnSuperficie = evento->button() == Qt::LeftButton;
}

void Lumora::mouseReleaseEvent(QMouseEvent* evento)
{
    // A click needs a left press and a left release on the control, with the release inside its
    // rectangle.
    const bool clicado = pulsadoEnSuperficie && evento->button() == Qt::LeftButton
                         && rect().contains(evento->position().toPoint());
    pulsadoEnSuperficie = false;
    if (!clicado)
        return;
    Texto->setFocus(Qt::MouseFocusReason);
    Q_EMIT Click();
}

bool Lumora::eventFilter(QObject* objeto, QEvent* evento)
{
    // A click on the margin strip gives the focus to the text and goes no further.
    if (objeto == franja) {
        switch (evento->type()) {
        case QEvent::MouseButtonPress:
            Texto->setFocus(Qt::MouseFocusReason);
            // Consumed, so the strip itself never receives the press.
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            break;
        }
    } else if (objeto == botonTabulador && evento->type() == QEvent::FocusIn)
        edicion->alEnfocarTabulador();
    return ControlBase::eventFilter(objeto, evento);
}

// --- Stored properties -------------------------------------------------------

void Lumora::leePropiedades(const BolsaPropiedades& bolsa)
{
    // Each reader is passed the stored default. When the bag gives no value, the property keeps
    // what it had.
    const auto booleano = [&](const char* clave, bool porDefecto, auto&& aplica) {
        if (const auto v = bolsa.leeBooleano(QLatin1String(clave), porDefecto))
            aplica(*v);
    };
    const auto color = [&](const char* clave, qint32 porDefecto, qint32 pilaTokens::*campo) {
        if (const auto v = bolsa.leeColor(QLatin1String(clave), quint32(porDefecto)))
            lenguajeLumora.lexico.*campo = qint32(*v);
    };
    // Font attributes go to the text box's font one by one.
    const auto fuente = [&](FuenteLumora::Atributo atributo, auto&& ponValor) {
        // Works on a copy of the font, so only the one attribute is taken over.
        FuenteLumora leida = fuenteTexto;
        if (ponValor(leida)) {
            fuenteTexto.copiaDe(atributo, leida);
            aplicaFuente();
        }
    };
    const auto fuenteBooleana = [&](FuenteLumora::Atributo atributo, bool FuenteLumora::*campo) {
        fuente(atributo, [&](FuenteLumora& f) {
            const auto v = bolsa.leeBooleano(FuenteLumora::clave(atributo), false);
            if (v)
                f.*campo = *v;
            return v.has_value();
        });
    };

    booleano("AutoCorreccion", false, [this](bool v) { setAutoCorreccion(v); });
    booleano("AutoNumero", true, [this](bool v) { setAutoNumero(v); });
    // Here a plain field assignment skips notificaCambio, while the setter-based entries notify.
    booleano("AutoTAB", true, [this](bool v) { autoTAB = v; });
    booleano("Borde3D", true, [this](bool v) {
        // Sets both borde3D and bordesVisibles, but does not lay out again.
        borde3D = v;
        muestraBordes(v);
    });
    color("ColorCadena", 0, &pilaTokens::ColorCadena);
    color("ColorCaracter", 0, &pilaTokens::ColorCaracter);
    color("ColorComentarios", defectoColorComentarios, &pilaTokens::ColorComentarios);
    booleano("Colorear", true, [this](bool v) { lenguajeLumora.colorear = v; });
    color("ColorEtiquetas", defectoColorEtiquetas, &pilaTokens::ColorEtiquetas);
    color("ColorError", defectoColorError, &pilaTokens::ColorError);
    color("ColorFechas", 0, &pilaTokens::ColorFechas);
    color("ColorNumeros", 0, &pilaTokens::ColorNumeros);
    color("ColorOperadores", defectoColorOperadores, &pilaTokens::ColorOperadores);
    color("ColorPR", defectoColorPR, &pilaTokens::ColorPR);
    if (const auto v = leeEntero16(bolsa, QStringLiteral("EspaciosXTAB"), defectoEspaciosXTAB))
        espaciosXTAB = *v;

    const FuenteLumora porDefecto = FuenteLumora::porDefecto();
    fuenteBooleana(FuenteLumora::Bold, &FuenteLumora::negrita);
    fuente(FuenteLumora::Charset, [&](FuenteLumora& f) {
        // Font defaults come from FuenteLumora::porDefecto, not from the current font.
        const auto v = leeEntero16(bolsa, QStringLiteral("FontCharset"), porDefecto.juego);
        if (v)
            f.juego = *v;
        return v.has_value();
    });
    fuenteBooleana(FuenteLumora::Italic, &FuenteLumora::cursiva);
    fuente(FuenteLumora::Name, [&](FuenteLumora& f) {
        const auto v = bolsa.leeTexto(QStringLiteral("FontName"), porDefecto.nombre);
        if (v)
            f.nombre = *v;
        return v.has_value();
    });
    fuente(FuenteLumora::Size, [&](FuenteLumora& f) {
        const auto v = bolsa.leeReal(QStringLiteral("FontSize"), porDefecto.tamanio);
        if (v)
            f.tamanio = *v;
        return v.has_value();
    });
    fuenteBooleana(FuenteLumora::Strikethrough, &FuenteLumora::tachada);
    fuenteBooleana(FuenteLumora::Underline, &FuenteLumora::subrayada);
    fuente(FuenteLumora::Weight, [&](FuenteLumora& f) {
        const auto v = leeEntero16(bolsa, QStringLiteral("FontWeight"), porDefecto.peso);
        if (v)
            f.peso = *v;
        return v.has_value();
    });

    booleano("HideSelection", true, [this](bool v) {
        // Read back from the text box, as in the constructor.
        Texto->setHideSelection(v);
        ocultaSeleccion = Texto->HideSelection();
    });
    booleano("LeftBorderVisible", true, [this](bool v) { setLeftBorderVisible(v); });
    booleano("LenguajeSensible", false, [this](bool v) { setLenguajeSensible(v); });
    booleano("MarcarErrores", false, [this](bool v) { lenguajeLumora.marcarErrores = v; });
    if (const auto v = leeEntero16(bolsa, QStringLiteral("MargenIzquierdo"), defectoMargenIzquierdo))
        margenIzquierdo = *v;
    booleano("MuestraMensajesDeError", true, [this](bool v) { lenguajeLumora.muestraMensajesDeError = v; });
    if (const auto v = bolsa.leeTexto(QStringLiteral("NombreLenguaje"), QString()))
        lenguajeLumora.nomLenguaje = *v;
    if (const auto v = bolsa.leeTexto(QStringLiteral("Text"), QString())) {
        // The text is set on the box directly, so there is no notificaCambio, and the layout is
        // redone.
        Texto->setText(*v);
        colocaControles();
    }
    if (const auto v = bolsa.leeTexto(QStringLiteral("ContenidoG"), QString()))
        lenguajeLumora.contenidoG = *v;
    if (const auto v = bolsa.leeTexto(QStringLiteral("CodigoPrueba"), QString()))
        lenguajeLumora.codigoPrueba = *v;
    booleano("pendienteGuardarG", false, [this](bool v) { lenguajeLumora.pendienteGuardarG = v; });
}

void Lumora::escribePropiedades(BolsaPropiedades& bolsa) const
{
    const pilaTokens& lexico = lenguajeLumora.lexico;
    const auto color = [&](const char* clave, qint32 valor, qint32 porDefecto) {
        // Each colour is written together with its default value.
        bolsa.escribeColor(QLatin1String(clave), quint32(valor), quint32(porDefecto));
    };
    const FuenteLumora porDefecto = FuenteLumora::porDefecto();

    bolsa.escribeBooleano(QStringLiteral("AutoCorreccion"), lenguajeLumora.autoCorreccion, false);
    bolsa.escribeBooleano(QStringLiteral("AutoNumero"), lexico.AutoNumero, true);
    bolsa.escribeBooleano(QStringLiteral("AutoTAB"), autoTAB, true);
    bolsa.escribeBooleano(QStringLiteral("Borde3D"), borde3D, true);
    color("ColorComentarios", lexico.ColorComentarios, defectoColorComentarios);
    bolsa.escribeBooleano(QStringLiteral("Colorear"), lenguajeLumora.colorear, true);
    color("ColorEtiquetas", lexico.ColorEtiquetas, defectoColorEtiquetas);
    color("ColorError", lexico.ColorError, defectoColorError);
    color("ColorNumeros", lexico.ColorNumeros, 0);
    color("ColorOperadores", lexico.ColorOperadores, defectoColorOperadores);
    color("ColorPR", lexico.ColorPR, defectoColorPR);
    color("ColorCadena", lexico.ColorCadena, 0);
    color("ColorCaracter", lexico.ColorCaracter, 0);
    color("ColorFechas", lexico.ColorFechas, 0);
    bolsa.escribeEntero(QStringLiteral("EspaciosXTAB"), espaciosXTAB, defectoEspaciosXTAB);
    // The font attributes are written one by one, each against the default font's value.
    bolsa.escribeBooleano(QStringLiteral("FontBold"), fuenteTexto.negrita, porDefecto.negrita);
    bolsa.escribeEntero(QStringLiteral("FontCharset"), fuenteTexto.juego, porDefecto.juego);
    bolsa.escribeBooleano(QStringLiteral("FontItalic"), fuenteTexto.cursiva, porDefecto.cursiva);
    bolsa.escribeTexto(QStringLiteral("FontName"), fuenteTexto.nombre, porDefecto.nombre);
    bolsa.escribeReal(QStringLiteral("FontSize"), fuenteTexto.tamanio, porDefecto.tamanio);
    bolsa.escribeBooleano(QStringLiteral("FontStrikethrough"), fuenteTexto.tachada, porDefecto.tachada);
    bolsa.escribeBooleano(QStringLiteral("FontUnderline"), fuenteTexto.subrayada, porDefecto.subrayada);
    bolsa.escribeEntero(QStringLiteral("FontWeight"), fuenteTexto.peso, porDefecto.peso);
    // The font object itself is stored on every write, and never read.
    bolsa.escribeTexto(QStringLiteral("Font"), fuenteTexto.aQFont().toString());
    bolsa.escribeBooleano(QStringLiteral("HideSelection"), ocultaSeleccion, true);
    bolsa.escribeBooleano(QStringLiteral("LeftBorderVisible"), leftBorderVisible, true);
    bolsa.escribeBooleano(QStringLiteral("LenguajeSensible"), lenguajeLumora.lenguajeSensible, false);
    bolsa.escribeBooleano(QStringLiteral("MarcarErrores"), lenguajeLumora.marcarErrores, false);
    bolsa.escribeEntero(QStringLiteral("MargenIzquierdo"), margenIzquierdo, defectoMargenIzquierdo);
    bolsa.escribeBooleano(QStringLiteral("MuestraMensajesDeError"), lenguajeLumora.muestraMensajesDeError, true);
    bolsa.escribeTexto(QStringLiteral("NombreLenguaje"), lenguajeLumora.nomLenguaje, QString());
    bolsa.escribeTexto(QStringLiteral("CodigoPrueba"), lenguajeLumora.codigoPrueba, QString());
    // ContenidoG is written after CodigoPrueba, the reverse of the order leePropiedades reads them
    // in.
    bolsa.escribeTexto(QStringLiteral("ContenidoG"), lenguajeLumora.contenidoG, QString());
}
