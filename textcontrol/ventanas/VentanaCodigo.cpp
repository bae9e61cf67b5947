/*
 * Builds the shared frame of the code windows: a menu bar, a text-only toolbar, a bare area that
 * the text control is stretched over by hand on each resize, and a status bar. The status bar's
 * first panel follows the caret and its later panels follow key states. Tools are QActions kept in
 * a hash by identifier. A click on one, or pulsaHerramienta, goes through despacha, which takes
 * printing first, then asks the subclass's despachaPropia, then handles the shared tools, turning
 * any std::exception into a message box. construyeHerramientas runs from the subclass after this
 * constructor, because it fills the barra and menus created here.
 */
#include "textcontrol/ventanas/VentanaCodigo.h"

#include "controls/ControlBase/BolsaPropiedades.h"
#include "textcontrol/ventanas/LibreriaLumora.h"
#include "textcontrol/Lumora.h"
#include "platform/ServicioDialogos.h"
#include "controls/ControlBase/Twips.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <exception>

VentanaCodigo::VentanaCodigo(LibreriaLumora& libreria, const QByteArray& estilo, QWidget* padre)
    : QDialog(padre, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , libreria(libreria)
{
    menus = new QMenuBar(this);
    barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->setMovable(false);
    zonaTexto = new QWidget(this);
    // The area has no layout. This filter catches its resizes so that colocaControl can stretch
    // the control over it.
    zonaTexto->installEventFilter(this);
    control = new Lumora(zonaTexto);
    control->setObjectName(QStringLiteral("Lumora1"));
    control->setLibreria(libreria);
    // Invalid JSON in estilo yields an empty object, so the control then loads no stored
    // properties instead of failing.
    control->cargaPropiedades(BolsaPropiedades(QJsonDocument::fromJson(estilo).object()));
    barraEstado = new QStatusBar(this);
    barraEstado->setObjectName(QStringLiteral("StatusBar1"));
    barraEstado->setSizeGripEnabled(false);
    posicion = new QLabel(QStringLiteral("Lin 1, Col 1"), barraEstado);
    barraEstado->addWidget(posicion, 1);
    // Key-state changes reach the panels through muestraTeclas; the panels themselves are added
    // later by ponPanelesTeclas.
    teclas = new EstadoTeclas(*this);
    connect(teclas, &EstadoTeclas::cambiado, this, &VentanaCodigo::muestraTeclas);

    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setSpacing(0);
    capa->setMenuBar(menus);
    capa->addWidget(barra);
    capa->addWidget(zonaTexto, 1);
    capa->addWidget(barraEstado);

    connect(control, &Lumora::SelChange, this, [this] {
        posicion->setText(QStringLiteral("Lin %1, Col %2").arg(control->LineaActual()).arg(control->ColumnaActual()));
    });
    resize(640, 480);
}

VentanaCodigo::~VentanaCodigo() = default;

void VentanaCodigo::ponPanelesTeclas(const QList<std::pair<QString, EstadoTeclas::Indicador>>& nuevos)
{
    // Panels are added as permanent widgets, so they sit at the right end of the status bar, in
    // the order given, after the stretched position label.
    for (const auto& [texto, indicador] : nuevos) {
        auto* panel = new QLabel(texto, barraEstado);
        panel->setAlignment(Qt::AlignCenter);
        panel->setMinimumWidth(48);
        panel->setFrameShape(QFrame::StyledPanel);
        barraEstado->addPermanentWidget(panel);
        paneles.append({panel, indicador});
    }
    // Runs once now, so new panels show the current key state before any change is signalled.
    muestraTeclas();
}

QList<QLabel*> VentanaCodigo::panelesTeclas() const
{
    QList<QLabel*> lista;
    for (const auto& p : paneles)
        lista.append(p.first);
    return lista;
}

void VentanaCodigo::muestraTeclas()
{
    // A disabled label draws its text grey, as a status bar shows a key
    // that is off.
    for (const auto& [panel, indicador] : paneles)
        panel->setEnabled(teclas->estado(indicador).value_or(true));
}

QString VentanaCodigo::panelPosicion() const
{
    return posicion->text();
}

QAction* VentanaCodigo::creaHerramienta(const QString& identificador, const QString& caption)
{
    // A repeated identifier returns the first action, and that action's caption wins; this is how
    // one tool appears on both the toolbar and a menu.
    if (QAction* existente = herramientas.value(identificador))
        return existente;
    auto* accion = new QAction(caption, this);
    accion->setObjectName(identificador);
    herramientas.insert(identificador, accion);
    // The identifier is captured by value, so each action dispatches its own name when triggered.
    connect(accion, &QAction::triggered, this, [this, identificador] { despacha(identificador); });
    return accion;
}

void VentanaCodigo::construyeHerramientas(const QString& idPrimera, const QString& captionPrimera,
                                          const QString& menuPrimero, bool conInforme)
{
    QAction* primera = creaHerramienta(idPrimera, captionPrimera);
    QAction* imprimir = creaHerramienta(QStringLiteral("imprimir"), QStringLiteral("&Imprimir"));
    QAction* cortar = creaHerramienta(QStringLiteral("cortar"), QStringLiteral("Cortar"));
    QAction* copiar = creaHerramienta(QStringLiteral("copiar"), QStringLiteral("Copiar"));
    QAction* pegar = creaHerramienta(QStringLiteral("pegar"), QStringLiteral("Pegar"));
    QAction* borrar = creaHerramienta(QStringLiteral("Clear"), QStringLiteral("Borrar todo"));
    QAction* deshacer = creaHerramienta(QStringLiteral("ID_Undo"), QStringLiteral("Undo"));
    QAction* rehacer = creaHerramienta(QStringLiteral("ID_Redo"), QStringLiteral("Redo"));
    QAction* indice = creaHerramienta(QStringLiteral("ayuda"), QStringLiteral("Indice"));
    // Defined among the tools, placed on neither the toolbar nor a menu.
    creaHerramienta(QStringLiteral("buscar"), QStringLiteral("Buscar"));

    barra->addAction(primera);
    barra->addSeparator();
    barra->addAction(imprimir);
    barra->addSeparator();
    barra->addActions({cortar, copiar, pegar, borrar});
    barra->addSeparator();
    barra->addActions({deshacer, rehacer});
    barra->addSeparator();
    barra->addAction(indice);

    QMenu* menu = menus->addMenu(menuPrimero);
    menu->addAction(primera);
    if (conInforme)
        menu->addAction(creaHerramienta(QStringLiteral("VerInforme"), QStringLiteral("Ver Informe ...")));
    menu->addSeparator();
    menu->addAction(imprimir);
    menu->addSeparator();
    menu->addAction(creaHerramienta(QStringLiteral("salir"), QStringLiteral("Salir")));
    QMenu* edicion = menus->addMenu(QStringLiteral("Edición"));
    edicion->addActions({deshacer, rehacer});
    edicion->addSeparator();
    edicion->addActions({copiar, cortar, pegar});
    edicion->addSeparator();
    edicion->addAction(creaHerramienta(QStringLiteral("seleccionarTodo"), QStringLiteral("Seleccionar todo")));
    edicion->addAction(borrar);
    QMenu* ayuda = menus->addMenu(QStringLiteral("Ayuda"));
    ayuda->addAction(indice);
    ayuda->addSeparator();
    ayuda->addAction(creaHerramienta(QStringLiteral("acercaDe"), QStringLiteral("Acerca de ...")));
}

QAction* VentanaCodigo::herramienta(const QString& identificador) const
{
    return herramientas.value(identificador);
}

void VentanaCodigo::pulsaHerramienta(const QString& identificador)
{
    despacha(identificador);
}

void VentanaCodigo::despacha(const QString& identificador)
{
    try {
        // Printing is handled before despachaPropia, so a subclass cannot replace it. Every other
        // identifier reaches the subclass first and falls back to the shared tools only when the
        // subclass returns false.
        if (identificador == QLatin1String("imprimir")) {
            control->Imprimir();
            return;
        }
        if (despachaPropia(identificador))
            return;
        if (identificador == QLatin1String("salir")) {
            close();
        } else if (identificador == QLatin1String("seleccionarTodo")) {
            control->setSelStart(0);
            control->setSelLength(qint32(control->Text().size()));
        } else if (identificador == QLatin1String("Clear")) {
            // The emptying drops the undo lists too: nothing brings it back.
            if (libreria.dialogos().mensajeDestructivo(QStringLiteral("Confirme borrar el contenido del texto"),
                                                       IconoMensaje::Pregunta, QStringLiteral("Atencion"),
                                                       BotonesMensaje::AceptarCancelar)
                == RespuestaMensaje::Aceptar)
                control->BorraTodo();
        } else if (identificador == QLatin1String("ID_Undo")) {
            control->Undo();
        } else if (identificador == QLatin1String("ID_Redo")) {
            control->Redo();
        } else if (identificador == QLatin1String("buscar")) {
            control->ShowBuscarDialog();
        } else if (identificador == QLatin1String("acercaDe")) {
            libreria.dialogos().mensaje(textoAcercaDe() + QStringLiteral("\r\nComponente de Lumora"),
                                        IconoMensaje::Pregunta, QStringLiteral("Acerca de..."));
        }
        // "copiar", "cortar", "pegar", "buscarSiguiente", "reemplazar",
        // "ayuda" and anything else: nothing.
    } catch (const std::exception& e) {
        // The what() text is decoded with the local 8-bit codec and shown under the library title;
        // the window stays open.
        libreria.dialogos().mensaje(QString::fromLocal8Bit(e.what()), IconoMensaje::Ninguno,
                                    LibreriaLumora::titulo());
    }
}

void VentanaCodigo::keyPressEvent(QKeyEvent* evento)
{
    // Only a bare Escape is ignored, since QDialog would otherwise reject and close the window.
    // Escape with a modifier still goes on to QDialog.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier) {
        evento->ignore();
        return;
    }
    QDialog::keyPressEvent(evento);
}

void VentanaCodigo::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Activation: the pointer returns to the default.
    LibreriaLumora::punteroNormal();
    control->setFocus();
}

bool VentanaCodigo::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == zonaTexto && evento->type() == QEvent::Resize)
        colocaControl();
    return QDialog::eventFilter(objeto, evento);
}

void VentanaCodigo::colocaControl()
{
    // At 300 twips or less in either direction the control keeps its size.
    const QSize dentro = zonaTexto->size();
    // Both sides are converted to twips. At 15 twips per pixel, a 20-pixel height gives exactly
    // 300 and leaves the control at its last geometry, while 21 pixels gives 315 and the control
    // is stretched over the whole area.
    if (dentro.width() * Twips::porPixel > 300 && dentro.height() * Twips::porPixel > 300)
        control->setGeometry(0, 0, dentro.width(), dentro.height());
}
