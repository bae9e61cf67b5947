/*
 * Builds and runs the assembly editor's main window: a text control for the program, a grid
 * showing the data table through the RejillaDatos model over the shared document doc, a status bar
 * of four panels, three tool bands and a menu bar. Each tool and menu action is created under an
 * object name and routed by that name to ejecutaHerramienta, with ejecutaMenu mapping menu names
 * onto tool names. doc does not follow the editor live: tomaTexto copies the text and its modified
 * mark into it before saving, printing or translating. A translation runs in a modal Ensamblando
 * dialog, and its outcome stays in the hint panel until the text changes.
 */
#include "assembler/ventanas/Ensamblador.h"

#include "controls/ControlBase/DatosVentana.h"
#include "assembler/ventanas/Ensamblando.h"
#include "assembler/ventanas/IconosEnsamblador.h"
#include "assembler/ventanas/ImpresionListado.h"
#include "assembler/ListadoPrograma.h"
#include "textcontrol/Lumora.h"
#include "assembler/RejillaDatos.h"
#include "platform/ServicioDialogos.h"
#include "core/TraspasoDesensamblado.h"
#include "assembler/ensamblador_Vescora.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

/// Twips to pixels (15 twips per pixel).
constexpr int px(int twips) { return twips / 15; }

// Sizes at design, in twips.
constexpr int anchoGrid = 2265;
// Sizes are turned into pixels by px, which truncates: 3975 twips give 265 pixels, 1695 give 113.
constexpr int altoBarra = 375;
constexpr int anchoCliente = 8925;
constexpr int altoCliente = 6270;

const QString tituloPrograma = QStringLiteral("Vescora");

/// A sunken panel of the status bar.
QLabel* panel(QWidget* padre, const QString& nombre, int x, int y, int ancho, int alto)
{
    // Position and size are given in twips and converted, relative to the status bar frame.
    auto* l = new QLabel(padre);
    l->setObjectName(nombre);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setGeometry(px(x), px(y), px(ancho), px(alto));
    l->setIndent(2);
    return l;
}

} // namespace

// The model is created before the controls because the grid is given it at once; the file chooser
// and the printer factory are kept as callables that abrirFichero, guardarComo and
// imprimirPrograma call later.
Ensamblador::Ensamblador(QString rutaAplicacion, TraspasoDesensamblado& traspaso, ServicioDialogos& dialogos,
                         QWidget* padre)
    : QMainWindow(padre), rutaAplicacion(std::move(rutaAplicacion)), traspaso(traspaso), dialogos(dialogos)
{
    setObjectName(QStringLiteral("Ensamblador"));
    modelo = new RejillaDatos(doc, this);
    elegirFichero = [](QWidget* padre, bool guardar, const QString& carpeta, const QString& nombre) {
        const QString f = guardar
            ? QFileDialog::getSaveFileName(padre, QStringLiteral("Guardar como"), QDir(carpeta).filePath(nombre),
                                           filtroFicheros())
            : QFileDialog::getOpenFileName(padre, QStringLiteral("Abrir"), carpeta, filtroFicheros());
        // A cancelled dialog returns an empty name, which is reported as no file.
        return f.isEmpty() ? std::nullopt : std::optional<QString>(f);
    };
    creaImpresora = []() -> std::unique_ptr<QPrinter> {
        // Without a default printer this gives null, which imprimirPrograma reports.
        if (QPrinterInfo::defaultPrinter().isNull())
            return nullptr;
        return std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    };

    // Tools must exist before the bands and before muestraNumeracion, because both look actions up
    // by name in herramientas.
    creaControles();
    creaHerramientas();
    creaBandas();
    creaMenuVentana();
    // The text control's stored properties, through its own read procedure.
    Q_INIT_RESOURCE(ensamblador);
    const auto datos = DatosVentana::leeRecurso(QStringLiteral(":/ensamblador/Ensamblador.json"));
    // A resource that cannot be read gives an empty object, and the window keeps the properties
    // set above.
    DatosVentana::aplica(this, datos.value_or(QJsonObject()));

    // The window's load.
    ensamblador_Vescora::CargaLenguaje(*editor);
    // inicializar offers to save a modified text; clearing the mark first keeps it from asking
    // during construction.
    editor->setTextoModificado(false);
    inicializar();
    // A handed-over program replaces the empty one: its text fills the editor and its origin
    // becomes the initial program counter.
    if (const auto programa = traspaso.toma()) {
        editor->setText(programa->texto);
        doc.contenido.CPInicial = programa->origen;
        modelo->soloCabecera();
        muestraCampos();
        // The status bar shows the handed-over text, not the empty program.
        actualizaEstado();
    }
    // Colouring runs last, over whichever text the window ends up holding.
    editor->ColoreaTodo();
}

Ensamblador::~Ensamblador() = default;

QString Ensamblador::filtroFicheros()
{
    return QStringLiteral("Código Ensamblador (*.ASS *.ass);;Todos los ficheros (*.*)");
}

// ---- construction ---------------------------------------------------------

void Ensamblador::creaControles()
{
    centro = new QWidget(this);
    setCentralWidget(centro);
    // The filter on the central widget catches its resizes, which lay out the editor, grid and bar
    // again.
    centro->installEventFilter(this);

    editor = new Lumora(centro);
    editor->setObjectName(QStringLiteral("texto"));
    editor->fijaDialogos(&dialogos);
    editor->setGeometry(0, 0, px(3975), px(3975));
    // Any edit clears the hint panel and its tooltip, so a translation's message is never shown
    // for a text that has changed since.
    connect(editor, &Lumora::change, this, [this] {
        panelIndicacion->clear();
        panelIndicacion->setToolTip(QString());
        colocaPaneles();
    });
    // A selection move refreshes the line:column and total panels.
    connect(editor, &Lumora::SelChange, this, &Ensamblador::actualizaEstado);

    tabla = new QTableView(centro);
    tabla->setObjectName(QStringLiteral("grid"));
    tabla->setModel(modelo);
    tabla->verticalHeader()->hide();
    tabla->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The two columns fill the grid's width exactly: at the header's usual
    // sizes the value column would reach past it, and choosing a value would
    // scroll the positions out of view with no scroll bar to bring them back.
    tabla->horizontalHeader()->setMinimumSectionSize(px(300));
    tabla->horizontalHeader()->setDefaultSectionSize(px(300));
    tabla->horizontalHeader()->setStretchLastSection(true);
    tabla->horizontalHeader()->resizeSection(0, px(1200));
    tabla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Cells are never edited in place: values change only through cambiaMemo, opened by a click in
    // the value column or by Enter.
    tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    tabla->setGeometry(px(4080), 0, px(anchoGrid), px(3975));
    // Rows are four pixels taller than the font.
    tabla->verticalHeader()->setDefaultSectionSize(tabla->fontMetrics().height() + 4);
    tabla->installEventFilter(this);
    connect(tabla, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && i.column() == 1)
            cambiaMemo();
    });

    barraEstado = new QFrame(centro);
    barraEstado->setObjectName(QStringLiteral("Barra_Estado"));
    static_cast<QFrame*>(barraEstado)->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // At design the bar sits at 5895 twips, and its 375-twip height ends at the client area's
    // 6270.
    barraEstado->setGeometry(0, px(5895), px(anchoCliente), px(altoBarra));
    panelLinea = panel(barraEstado, QStringLiteral("ver_Linea"), 120, 60, 1095, 255);
    panelTotal = panel(barraEstado, QStringLiteral("ver_TotalLineas"), 1320, 60, 1575, 255);
    panelIndicacion = panel(barraEstado, QStringLiteral("Indicacion"), 3000, 60, 1695, 255);
    panelComentario = panel(barraEstado, QStringLiteral("Comentario"), 4800, 60, 3855, 255);

    resize(px(anchoCliente), px(altoCliente) + 90);
}

// The action is stored in herramientas under its name, which the bands, muestraNumeracion and
// ejecutaHerramienta all use; an empty tooltip falls back to the caption. The same action is later
// placed in both menus and bars, so its checked state and trigger are shared by every place it
// appears.
QAction* Ensamblador::tool(const QString& nombre, const QString& caption, const QString& tooltip)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(nombre);
    a->setToolTip(tooltip.isEmpty() ? caption : tooltip);
    a->setIcon(IconosEnsamblador::icono(nombre));
    a->setIconVisibleInMenu(false);
    herramientas.insert(nombre, a);
    connect(a, &QAction::triggered, this, [this, nombre] { ejecutaHerramienta(nombre); });
    return a;
}

void Ensamblador::creaHerramientas()
{
    tool(QStringLiteral("nuevo"), QStringLiteral("Nuevo"), QStringLiteral("Crea un nuevo fichero"));
    tool(QStringLiteral("abrir"), QStringLiteral("Abrir..."), QStringLiteral("Abre un fichero existente"));
    tool(QStringLiteral("guardar"), QStringLiteral("Guardar"), QStringLiteral("Guarda el fichero actual"));
    tool(QStringLiteral("guardarComo"), QStringLiteral("Guardar como..."), {});
    tool(QStringLiteral("imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprime el fichero actual"));
    tool(QStringLiteral("salir"), QStringLiteral("Salir"), {});
    tool(QStringLiteral("copiar"), QStringLiteral("Copiar"), QStringLiteral("Copia la selección actual"));
    tool(QStringLiteral("cortar"), QStringLiteral("Cortar"), QStringLiteral("Corta la selección actual"));
    tool(QStringLiteral("pegar"), QStringLiteral("Pegar"), QStringLiteral("Pega el contenido del portapapeles"));
    tool(QStringLiteral("ID_Undo"), QStringLiteral("Undo"), QStringLiteral("Deshacer"));
    tool(QStringLiteral("ID_Redo"), QStringLiteral("Redo"), QStringLiteral("Rehacer"));
    tool(QStringLiteral("seleccionarTodo"), QStringLiteral("Seleccionar todo"), {});
    tool(QStringLiteral("Clear"), QStringLiteral("Borrar todo"), QStringLiteral("Borra todo el código actual"));
    tool(QStringLiteral("buscar"), QStringLiteral("&Find"), QStringLiteral("Buscar"));
    tool(QStringLiteral("ensamblar"), QStringLiteral("Ensamblar"), QStringLiteral("Ensambla el código actual"));
    tool(QStringLiteral("INTEL"), QStringLiteral("Ensamblar fichero HEX de INTEL"), {});
    tool(QStringLiteral("comentario"), QStringLiteral("Comentario..."), {});
    QAction* dec = tool(QStringLiteral("decimal"), QStringLiteral("decimal"),
                        QStringLiteral("Cambia el sistema de numeración a decimal"));
    QAction* hex = tool(QStringLiteral("hexadecimal"), QStringLiteral("Hexadecimal"),
                        QStringLiteral("Cambia el sistema de numeración a hexadecimal"));
    // QActionGroup is exclusive by default, so checking one base unchecks the other; hexadecimal
    // is the starting base.
    dec->setCheckable(true);
    hex->setCheckable(true);
    hex->setChecked(true);
    grupoNumeracion = new QActionGroup(this);
    grupoNumeracion->setObjectName(QStringLiteral("numeracion"));
    grupoNumeracion->addAction(dec);
    grupoNumeracion->addAction(hex);
    // No caption: the button shows only its icon.
    tool(QStringLiteral("aplicarNumDatos"), QString(), QStringLiteral("Aplica los cambios al número de datos"));
    tool(QStringLiteral("ayuda"), QStringLiteral("Indice"), QStringLiteral("Muestra la ayuda"));
    tool(QStringLiteral("acercaDe"), QStringLiteral("Acerca de ..."), {});
}

// Null when no band has that object name.
QToolBar* Ensamblador::banda(const QString& nombre) const
{
    return findChild<QToolBar*>(nombre);
}

void Ensamblador::creaBandas()
{
    // Gives null for a name tool never registered.
    auto t = [this](const char* n) { return herramientas.value(QString::fromLatin1(n)); };

    // The menu band: three drop-down menus of the tools.
    auto* menu = addToolBar(QStringLiteral("Menú"));
    menu->setObjectName(QStringLiteral("menu"));
    menu->setMovable(false);
    // A tool button with an instant popup stands in for each drop-down menu inside the menu band.
    auto desplegable = [this, menu](const QString& nombre, const QString& caption) {
        auto* m = new QMenu(caption, this);
        m->setObjectName(nombre);
        auto* b = new QToolButton(menu);
        b->setText(caption);
        b->setMenu(m);
        b->setPopupMode(QToolButton::InstantPopup);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        menu->addWidget(b);
        return m;
    };
    QMenu* archivo = desplegable(QStringLiteral("archivoMenu"), QStringLiteral("Archivo"));
    archivo->addActions({t("nuevo"), t("abrir"), t("guardar"), t("guardarComo")});
    archivo->addSeparator();
    archivo->addActions({t("ensamblar"), t("INTEL")});
    archivo->addSeparator();
    archivo->addAction(t("imprimir"));
    archivo->addSeparator();
    archivo->addAction(t("salir"));
    QMenu* edicion = desplegable(QStringLiteral("edicionMenu"), QStringLiteral("Edición"));
    edicion->addActions({t("ID_Undo"), t("ID_Redo")});
    edicion->addSeparator();
    edicion->addActions({t("copiar"), t("cortar"), t("pegar")});
    edicion->addSeparator();
    edicion->addActions({t("seleccionarTodo"), t("Clear")});
    edicion->addSeparator();
    QMenu* sistema = edicion->addMenu(QStringLiteral("Sistema numérico"));
    sistema->setObjectName(QStringLiteral("sistemaNumericoMenu"));
    sistema->addActions({t("decimal"), t("hexadecimal")});
    edicion->addSeparator();
    edicion->addAction(t("comentario"));
    QMenu* ayudaMenu = desplegable(QStringLiteral("ayudaMenu"), QStringLiteral("Ayuda"));
    ayudaMenu->addAction(t("ayuda"));
    ayudaMenu->addSeparator();
    ayudaMenu->addAction(t("acercaDe"));

    addToolBarBreak();
    auto* botonera = addToolBar(QStringLiteral("Herramientas"));
    botonera->setObjectName(QStringLiteral("botonera_ensamblador"));
    botonera->setIconSize(QSize(16, 16));
    botonera->addActions({t("nuevo"), t("abrir"), t("guardar"), t("imprimir")});
    botonera->addSeparator();
    botonera->addActions({t("cortar"), t("copiar"), t("pegar"), t("Clear")});
    botonera->addSeparator();
    botonera->addActions({t("ID_Undo"), t("ID_Redo")});
    botonera->addSeparator();
    botonera->addAction(t("buscar"));
    botonera->addSeparator();
    botonera->addAction(t("ensamblar"));
    botonera->addSeparator();
    botonera->addAction(t("ayuda"));

    addToolBarBreak();
    auto* campos = addToolBar(QStringLiteral("Programa"));
    campos->setObjectName(QStringLiteral("banda_ensamblador2"));
    campos->setIconSize(QSize(16, 16));
    // valor points to the ContenidoEnsamblador member the field edits.
    auto campo = [this, campos](const QString& nombre, const QString& caption, const QString& tooltip,
                                QString ContenidoEnsamblador::*valor) {
        auto* etiqueta = new QLabel(caption + QStringLiteral(" "), campos);
        campos->addWidget(etiqueta);
        auto* e = new QLineEdit(campos);
        e->setObjectName(nombre);
        e->setToolTip(tooltip);
        // Wide enough for six digits plus a margin.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 10);
        campos->addWidget(e);
        // The typed text is the value; nothing checks it while it is typed.
        connect(e, &QLineEdit::textEdited, this, [this, valor](const QString& texto) { doc.contenido.*valor = texto; });
        return e;
    };
    campoInicio = campo(QStringLiteral("CPInicial"), QStringLiteral("CP Inicial"),
                        QStringLiteral("Indica la posición inicial del programa"), &ContenidoEnsamblador::CPInicial);
    campoDatos = campo(QStringLiteral("initDatos"), QStringLiteral("Inicio de Datos"),
                       QStringLiteral("Indica la posición inicial de los datos"), &ContenidoEnsamblador::initDatos);
    campoNumero = campo(QStringLiteral("numDatos"), QStringLiteral("Numero de Datos"),
                        QStringLiteral("Indica el número de datos del programa"), &ContenidoEnsamblador::numDatos);
    campos->addAction(t("aplicarNumDatos"));
    campos->addSeparator();
    campos->addActions({t("decimal"), t("hexadecimal")});
    // The two base buttons show text, not icons.
    campos->widgetForAction(t("decimal"))->setProperty("toolButtonStyle", Qt::ToolButtonTextOnly);
    campos->widgetForAction(t("hexadecimal"))->setProperty("toolButtonStyle", Qt::ToolButtonTextOnly);
}

QAction* Ensamblador::item(QMenu* menu, const QString& nombre, const QString& caption, const QKeySequence& atajo)
{
    // A caption of "-" makes a separator instead of a command; it is still stored under its name
    // but never connected.
    QAction* a = caption == QStringLiteral("-") ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(nombre);
    if (!atajo.isEmpty())
        a->setShortcut(atajo);
    // Menu entries live in itemsMenu, apart from herramientas, so a menu name equal to a tool name
    // ("hexadecimal") is a separate action.
    itemsMenu.insert(nombre, a);
    if (!a->isSeparator())
        connect(a, &QAction::triggered, this, [this, nombre] { ejecutaMenu(nombre); });
    return a;
}

void Ensamblador::creaMenuVentana()
{
    QMenuBar* barra = menuBar();
    QMenu* archivo = barra->addMenu(QStringLiteral("&Archivo"));
    archivo->setObjectName(QStringLiteral("archivo"));
    item(archivo, QStringLiteral("archivo_Nuevo"), QStringLiteral("Nuevo"), QKeySequence(QStringLiteral("Ctrl+N")));
    item(archivo, QStringLiteral("archivo_Importar"), QStringLiteral("Abrir ..."),
         QKeySequence(QStringLiteral("Ctrl+M")));
    item(archivo, QStringLiteral("raya2"), QStringLiteral("-"));
    item(archivo, QStringLiteral("archivo_guardar"), QStringLiteral("Guardar"));
    item(archivo, QStringLiteral("archivo_Exportar"), QStringLiteral("Guardar como..."),
         QKeySequence(QStringLiteral("Ctrl+E")));
    item(archivo, QStringLiteral("raya10"), QStringLiteral("-"));
    item(archivo, QStringLiteral("archivo_Ensamblar"), QStringLiteral("Ensamblar"));
    item(archivo, QStringLiteral("ralla5"), QStringLiteral("-"));
    item(archivo, QStringLiteral("archivo_Imprimir"), QStringLiteral("&Imprimir"),
         QKeySequence(QStringLiteral("Ctrl+I")));
    item(archivo, QStringLiteral("raya1"), QStringLiteral("-"));
    item(archivo, QStringLiteral("archivo_Salir"), QStringLiteral("Salir"), QKeySequence(QStringLiteral("Ctrl+S")));

    QMenu* edicion = barra->addMenu(QStringLiteral("&Edicion"));
    edicion->setObjectName(QStringLiteral("edicion"));
    item(edicion, QStringLiteral("edicion_Cortar"), QStringLiteral("Cortar"));
    item(edicion, QStringLiteral("edicion_Copiar"), QStringLiteral("Copiar"));
    item(edicion, QStringLiteral("edicion_pegar"), QStringLiteral("Pegar"));
    item(edicion, QStringLiteral("raya3"), QStringLiteral("-"));
    item(edicion, QStringLiteral("edicion_BorrarTodo"), QStringLiteral("Borrar Todo"),
         QKeySequence(QStringLiteral("Ctrl+A")));
    item(edicion, QStringLiteral("raya20"), QStringLiteral("-"));
    QMenu* sistema = edicion->addMenu(QStringLiteral("Sistema numérico"));
    sistema->setObjectName(QStringLiteral("sistema_num"));
    // The menu's base items are checkable but not grouped; muestraNumeracion keeps them in step
    // with the tools.
    item(sistema, QStringLiteral("decim"), QStringLiteral("Decimal"))->setCheckable(true);
    QAction* hex = item(sistema, QStringLiteral("hexadecimal"), QStringLiteral("Hexadecimal"));
    hex->setCheckable(true);
    hex->setChecked(true);
    item(edicion, QStringLiteral("edicion_Comentarios"), QStringLiteral("Comentario..."));

    QMenu* ayudaMenu = barra->addMenu(QStringLiteral("A&yuda"));
    ayudaMenu->setObjectName(QStringLiteral("ayuda"));
    // The help index item carries F1 but starts disabled.
    item(ayudaMenu, QStringLiteral("ayuda_Sintaxis"), QStringLiteral("Indice"), QKeySequence(Qt::Key_F1))
        ->setEnabled(false);
    item(ayudaMenu, QStringLiteral("raya4"), QStringLiteral("-"));
    item(ayudaMenu, QStringLiteral("ayuda_AcercaDe"), QStringLiteral("Ac&erca de ..."));
}

// ---- events ---------------------------------------------------------------

void Ensamblador::colocaControles()
{
    // In twips, as the window's resize rule gives them; only for a client
    // area wider than 5505 and higher than 300 twips.
    const int ancho = centro->width() * 15;
    // Pixels back to twips: a client area of 400×300 pixels is 6000×4500 twips and is laid out,
    // while one 367 pixels wide is 5505 twips and is left alone.
    const int alto = centro->height() * 15;
    if (ancho <= 5505 || alto <= 300)
        return;
    barraEstado->setGeometry(0, px(alto - altoBarra), px(ancho), px(altoBarra));
    // With 9000 twips of width the editor gets 6705 twips (447 pixels) and the grid starts at 6735
    // (449 pixels), 2265 twips wide; 30 twips separate the editor from the grid and from the bar.
    editor->setGeometry(0, 0, px(ancho - anchoGrid - 30), px(alto - altoBarra - 30));
    tabla->setGeometry(px(ancho - anchoGrid), 0, px(anchoGrid), px(alto - altoBarra - 30));
    colocaPaneles();
}

void Ensamblador::colocaPaneles()
{
    // The hint panel is as wide as its text needs (a translated file's name
    // must be read whole), never narrower than at design; the comment panel
    // follows it and ends 120 twips before the bar's right edge, as at
    // design, keeping at least 1000 twips.
    const int minimo = px(1695);
    const int texto = panelIndicacion->fontMetrics().horizontalAdvance(panelIndicacion->text())
                      + 2 * (panelIndicacion->frameWidth() + panelIndicacion->indent()) + 4;
    // maximo leaves room for the 105-twip gap, a 1000-twip comment panel and the 120-twip margin.
    // For a 595-pixel bar with the panel at 200, maximo is 595 - 200 - 81 = 314: a 500-pixel text
    // gives 314, a 50-pixel one the 113 minimum, and the minimum also wins when maximo is smaller.
    const int maximo = barraEstado->width() - panelIndicacion->x() - px(105 + 1000 + 120);
    panelIndicacion->resize(std::max(minimo, std::min(texto, maximo)), panelIndicacion->height());
    // The comment panel starts 7 pixels (105 twips) after the hint panel's right edge; its width
    // never goes below zero.
    const int izquierda = panelIndicacion->geometry().right() + 1 + px(105);
    panelComentario->setGeometry(izquierda, panelComentario->y(),
                                 std::max(0, barraEstado->width() - px(120) - izquierda), panelComentario->height());
}

bool Ensamblador::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == centro && evento->type() == QEvent::Resize)
        colocaControles();
    // Return and Enter in the grid open the value dialog and are consumed, so the grid does not
    // act on them; every other event reaches the base class.
    if (objeto == tabla && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            cambiaMemo();
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void Ensamblador::changeEvent(QEvent* evento)
{
    QMainWindow::changeEvent(evento);
    // Whenever the window becomes active, the keyboard goes to the editor.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        editor->setFocus();
}

void Ensamblador::closeEvent(QCloseEvent* evento)
{
    // A modified program is offered for saving; when that save fails the
    // window stays open so that nothing is lost.
    if (editor->TextoModificado() && !guardarCambios()) {
        evento->ignore();
        return;
    }
    evento->accept();
}

// ---- procedures -----------------------------------------------------------

void Ensamblador::fallo(const QString& mensaje)
{
    // Every failure is shown without an icon, under the program's title.
    dialogos.mensaje(mensaje, IconoMensaje::Ninguno, tituloPrograma);
}

void Ensamblador::tomaTexto()
{
    // doc keeps its own copy of the text; the save, print and translate paths call this first.
    doc.contenido.texto = editor->Text();
    doc.textoModificado = editor->TextoModificado();
}

void Ensamblador::muestraCampos()
{
    campoInicio->setText(doc.contenido.CPInicial);
    campoDatos->setText(doc.contenido.initDatos);
    campoNumero->setText(doc.contenido.numDatos);
}

void Ensamblador::muestraNumeracion()
{
    // Tools and menu items are separate actions, so all four marks are set from the document's
    // base.
    const bool hex = doc.contenido.numeracion == Numeracion::Hexadecimal;
    herramientas.value(QStringLiteral("hexadecimal"))->setChecked(hex);
    herramientas.value(QStringLiteral("decimal"))->setChecked(!hex);
    itemsMenu.value(QStringLiteral("hexadecimal"))->setChecked(hex);
    itemsMenu.value(QStringLiteral("decim"))->setChecked(!hex);
}

void Ensamblador::ponComentario(const QString& comentario, int umbralLargo)
{
    // umbralLargo is 50 from the menu, from opening and from a new program, and 40 from the tool;
    // largo remembers whether the tooltip holds the comment.
    doc.contenido.comentario = comentario;
    panelComentario->setText(comentario);
    // A long comment is shown whole in the panel's tooltip.
    largo = comentario.size() > umbralLargo;
    panelComentario->setToolTip(largo ? comentario : QString());
}

void Ensamblador::actualizaEstado()
{
    panelTotal->setText(QStringLiteral("Total de lineas: %1").arg(editor->TotalLineas()));
    panelLinea->setText(QStringLiteral("%1 : %2").arg(editor->LineaActual()).arg(editor->ColumnaActual()));
}

void Ensamblador::actualizaBarraInferior()
{
    panelLinea->setText(QStringLiteral("%1 : %2").arg(editor->LineaActual()).arg(editor->ColumnaActual()));
    panelTotal->setText(QStringLiteral("Total de Lineas: %1").arg(editor->TotalLineas()));
}

// Returns false only when the user chose to save and the save failed; No or Cancel let the caller
// go on without saving.
bool Ensamblador::guardarCambios()
{
    const RespuestaMensaje r = dialogos.mensaje(QStringLiteral("El contenido del programa %1 ha cambiado.\r\n"
                                                               "¿Desea salvar dichos cambios?")
                                                    .arg(doc.programaEnsamblador),
                                                IconoMensaje::Informacion, QStringLiteral("Atención"),
                                                BotonesMensaje::SiNo);
    if (r == RespuestaMensaje::No || r == RespuestaMensaje::Cancelar)
        return true;
    // The save keeps the current name and adopts it, which clears the mark.
    return guarda(doc.programaEnsamblador, true);
}

bool Ensamblador::inicializar()
{
    // A failed save stops the new program and leaves everything as it was.
    if (editor->TextoModificado() && !guardarCambios())
        return false;
    // The whole content returns to its defaults, the base, comment and data fields included.
    doc.contenido = ContenidoEnsamblador();
    // A new program lives in the current folder, where the student's files
    // are and where the load window looks for a typed name.
    doc.carpeta = QDir::currentPath();
    doc.programaEnsamblador = DocumentoEnsamblador::sinTitulo;
    // The owned file's identity is reset, so no file on disk counts as this window's own.
    ficheroPropio = IdentidadFichero();
    setWindowTitle(doc.titulo());
    muestraNumeracion();
    ponComentario(QString(), 50);
    editor->setText(QString());
    modelo->recarga();
    muestraCampos();
    actualizaEstado();
    // The mark is cleared after the text is emptied, so the empty program is not offered for
    // saving.
    editor->setTextoModificado(false);
    return true;
}

bool Ensamblador::guarda(const QString& nombre, bool adoptar)
{
    // The grid's values are checked before anything is written; the model's message says what is
    // wrong.
    const QString invalido = modelo->compruebaValores();
    if (!invalido.isEmpty()) {
        fallo(invalido);
        return false;
    }
    // A new program saves under its default name without a dialog; another
    // program already saved there (an earlier new one, or one another window
    // wrote) is not silently lost: No lets the user choose another name.
    if (adoptar && ficheroPropio.otroEn(doc.ruta(nombre))
        && dialogos.mensajeDestructivo(
               QStringLiteral("Ya existe el fichero %1.\r\n¿Desea reemplazarlo?").arg(nombre),
               IconoMensaje::Exclamacion, QStringLiteral("Atención"), BotonesMensaje::SiNo)
               != RespuestaMensaje::Si)
        return guardarComo();
    tomaTexto();
    QString error;
    if (!doc.guarda(nombre, adoptar, error)) {
        fallo(error);
        return false;
    }
    // adoptar decides whether the saved name becomes the window's: with it, the title, the mark
    // and the owned file's identity follow; without it, only the file is written.
    if (adoptar) {
        setWindowTitle(doc.titulo());
        editor->setTextoModificado(false);
        tomaFichero();
    }
    return true;
}

void Ensamblador::tomaFichero()
{
    // Taken after every open and save, so that guarda can tell another file of the same name from
    // this window's own.
    ficheroPropio = IdentidadFichero::de(doc.ruta(doc.programaEnsamblador));
}

bool Ensamblador::abre(const QString& carpeta, const QString& nombre)
{
    // A failed save of the modified program cancels the opening.
    if (editor->TextoModificado() && !guardarCambios())
        return false;
    const DocumentoEnsamblador::Apertura a = doc.abre(carpeta, nombre);
    if (!a.abierto()) {
        // The program in the window stays as it was, name and mark included.
        dialogos.mensaje(a.mensaje, IconoMensaje::Ninguno, a.titulo);
        return false;
    }
    setWindowTitle(doc.titulo());
    muestraCampos();
    muestraNumeracion();
    ponComentario(doc.contenido.comentario, 50);
    // recarga returns a message that is shown only after the program is loaded; the opening still
    // counts as done.
    const QString posiciones = modelo->recarga();
    {
        // A wait cursor covers clearing, loading and colouring the text.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        editor->BorraTodo();
        editor->setText(doc.contenido.texto);
        editor->ColoreaTodo();
        QApplication::restoreOverrideCursor();
    }
    actualizaEstado();
    // The mark is cleared only after the new text is in place.
    editor->setTextoModificado(false);
    tomaFichero();
    if (!posiciones.isEmpty())
        dialogos.mensaje(posiciones, IconoMensaje::Ninguno, QStringLiteral("Error en la Apertura"));
    return true;
}

bool Ensamblador::cambiaGrid()
{
    // The model converts the grid to the base now in doc; an empty string means it succeeded.
    const QString error = modelo->cambiaGrid();
    if (!error.isEmpty()) {
        // The marks go back to the base the grid still holds.
        doc.contenido.numeracion = modelo->vistaHexadecimal() ? Numeracion::Hexadecimal : Numeracion::Decimal;
        muestraNumeracion();
        fallo(error);
        return false;
    }
    // On success the fields are shown again from the document.
    muestraCampos();
    return true;
}

void Ensamblador::ponNumeracion(Numeracion numeracion)
{
    // The base is set before the grid is converted; cambiaGrid puts it back when the conversion
    // fails.
    doc.contenido.numeracion = numeracion;
    muestraNumeracion();
    cambiaGrid();
}

void Ensamblador::cambiaMemo()
{
    const QModelIndex i = tabla->currentIndex();
    // Nothing to edit without data rows or outside the value column.
    if (!i.isValid() || i.column() != 1 || i.row() >= modelo->rowCount())
        return;
    // The dialog shows the model's question, title and current value for that row; whatever the
    // answer is, it goes to the model, whose message reports a refusal.
    const auto respuesta =
        dialogos.entrada(modelo->preguntaMemo(i.row()), modelo->tituloMemo(i.row()), modelo->valor(i.row()));
    const QString error = modelo->cambiaMemo(i.row(), respuesta);
    if (!error.isEmpty())
        fallo(error);
}

bool Ensamblador::imprimirPrograma()
{
    tomaTexto();
    // The listing is built from doc and the grid before a printer is sought.
    const QList<ListadoPrograma::Linea> lineas = ListadoPrograma::lineas(doc, *modelo);
    // An empty creaImpresora and a null printer are both reported as no default printer.
    const std::unique_ptr<QPrinter> impresora = creaImpresora ? creaImpresora() : nullptr;
    if (!impresora) {
        fallo(QStringLiteral("No hay ninguna impresora predeterminada instalada."));
        return false;
    }
    // An empty string from imprime means the listing was printed.
    const QString error = ImpresionListado::imprime(lineas, *impresora);
    if (!error.isEmpty()) {
        fallo(error);
        return false;
    }
    return true;
}

// ---- commands -------------------------------------------------------------

void Ensamblador::ejecutaHerramienta(const QString& h)
{
    // Commands are chosen by the tool's object name; unknown names do nothing.
    if (h == QStringLiteral("nuevo")) {
        inicializar();
        // The editor gets the keyboard even when inicializar stopped at a failed save.
        editor->setFocus();
    } else if (h == QStringLiteral("abrir")) {
        abrirFichero();
    } else if (h == QStringLiteral("guardarComo")) {
        guardarComo();
    } else if (h == QStringLiteral("guardar")) {
        guarda(doc.programaEnsamblador, true);
    } else if (h == QStringLiteral("imprimir")) {
        imprimirPrograma();
    } else if (h == QStringLiteral("salir")) {
        close();
    } else if (h == QStringLiteral("seleccionarTodo")) {
        // Selects from position 0 over the whole text's length.
        editor->setSelStart(0);
        editor->setSelLength(qint32(editor->Text().size()));
    } else if (h == QStringLiteral("Clear")) {
        borrarTodo();
    } else if (h == QStringLiteral("ensamblar")) {
        traduce(false);
    } else if (h == QStringLiteral("INTEL")) {
        traduce(true);
    } else if (h == QStringLiteral("decimal")) {
        ponNumeracion(Numeracion::Decimal);
    } else if (h == QStringLiteral("hexadecimal")) {
        ponNumeracion(Numeracion::Hexadecimal);
    } else if (h == QStringLiteral("aplicarNumDatos")) {
        cambiaGrid();
    } else if (h == QStringLiteral("comentario")) {
        comentarioHerramienta();
    } else if (h == QStringLiteral("acercaDe")) {
        acercaDe(true);
    } else if (h == QStringLiteral("ayuda")) {
        ayuda();
    }
    // copiar, cortar, pegar, buscar, ID_Undo, ID_Redo: nothing.
}

void Ensamblador::ejecutaMenu(const QString& m)
{
    // Menu items that act exactly as a tool are mapped to its name; only the comment and about
    // items behave differently.
    static const QHash<QString, QString> comoHerramienta = {
        {QStringLiteral("archivo_Nuevo"), QStringLiteral("nuevo")},
        {QStringLiteral("archivo_Importar"), QStringLiteral("abrir")},
        {QStringLiteral("archivo_Exportar"), QStringLiteral("guardarComo")},
        {QStringLiteral("archivo_guardar"), QStringLiteral("guardar")},
        {QStringLiteral("archivo_Imprimir"), QStringLiteral("imprimir")},
        {QStringLiteral("archivo_Salir"), QStringLiteral("salir")},
        {QStringLiteral("edicion_BorrarTodo"), QStringLiteral("Clear")},
        {QStringLiteral("archivo_Ensamblar"), QStringLiteral("ensamblar")},
        {QStringLiteral("decim"), QStringLiteral("decimal")},
        {QStringLiteral("hexadecimal"), QStringLiteral("hexadecimal")},
    };
    // The menu's comment dialog lets an empty answer clear the comment, and the menu's about box
    // shows the other text.
    if (m == QStringLiteral("edicion_Comentarios"))
        comentarioMenu();
    else if (m == QStringLiteral("ayuda_AcercaDe"))
        acercaDe(false);
    else if (comoHerramienta.contains(m))
        ejecutaHerramienta(comoHerramienta.value(m));
    // edicion_Cortar, edicion_Copiar, edicion_pegar: nothing.
}

void Ensamblador::abrirFichero()
{
    // The open dialog starts in the current folder.
    const auto ruta = elegirFichero(this, false, QDir::currentPath(), QString());
    if (!ruta)
        return;
    const QFileInfo f(*ruta);
    // The folder of a file taken becomes the current folder, where the
    // translation's output is then found under its bare name.
    if (abre(f.absolutePath(), f.fileName()))
        QDir::setCurrent(doc.carpeta);
}

bool Ensamblador::guardarComo()
{
    // The dialog proposes the program's current name in the current folder; the values are checked
    // only after a name is chosen.
    const auto ruta = elegirFichero(this, true, QDir::currentPath(), doc.programaEnsamblador);
    if (!ruta)
        return false;
    const QString invalido = modelo->compruebaValores();
    if (!invalido.isEmpty()) {
        fallo(invalido);
        return false;
    }
    tomaTexto();
    const QFileInfo f(*ruta);
    QString error;
    if (!doc.guardaComo(f.absolutePath(), f.fileName(), error)) {
        fallo(error);
        return false;
    }
    // As with opening, the folder saved into becomes the current one.
    QDir::setCurrent(doc.carpeta);
    setWindowTitle(doc.titulo());
    editor->setTextoModificado(false);
    tomaFichero();
    return true;
}

void Ensamblador::traduce(bool formatoIntel)
{
    // intel keeps the chosen format for the dialog created below.
    intel = formatoIntel;
    // The status panels are brought up to date before the dialog opens.
    actualizaBarraInferior();
    const QString invalido = modelo->compruebaValores();
    if (!invalido.isEmpty()) {
        fallo(invalido);
        // A rejection is shown twice: in a message, and as a failure without a line in the hint
        // panel.
        ResultadoTraduccion rechazo;
        rechazo.tipo = ResultadoTraduccion::Tipo::Fallo;
        rechazo.mensaje = invalido;
        indicaTraduccion(rechazo);
        return;
    }
    tomaTexto();
    // The dialog runs modally over the document, the format and the editor; its result is shown
    // only when it reports the translation finished.
    Ensamblando ventana(doc, intel, dialogos, editor, this);
    ventana.exec();
    if (ventana.terminada())
        indicaTraduccion(ventana.resultado());
    editor->setFocus();
}

void Ensamblador::indicaTraduccion(const ResultadoTraduccion& r)
{
    // The hint panel says what the translation did until the text changes:
    // the file written, with its folder in the tooltip, or why nothing was.
    if (r.exito()) {
        const QFileInfo salida(r.salida);
        panelIndicacion->setText(QStringLiteral("Traducido: %1").arg(salida.fileName()));
        panelIndicacion->setToolTip(QDir::toNativeSeparators(salida.absolutePath()));
        colocaPaneles();
        return;
    }
    QString motivo;
    // A marked line is enough for the panel; the whole message goes to the tooltip.
    if (r.linea > 0) {
        motivo = QStringLiteral("Error en la linea %1").arg(r.linea);
    } else {
        // The message's first line.
        motivo = r.mensaje.section(u'\n', 0, 0).trimmed();
        // A first line "Algo:" followed by "\r\n" becomes "Algo": section keeps "Algo:\r",
        // trimming gives "Algo:", then the colon goes.
        if (motivo.endsWith(u':'))
            motivo.chop(1);
    }
    panelIndicacion->setText(motivo);
    // The tooltip gets plain "\n" line breaks.
    panelIndicacion->setToolTip(QString(r.mensaje).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    colocaPaneles();
}

void Ensamblador::borrarTodo()
{
    // Ctrl+A selects all elsewhere: a student who types on after it answers
    // with the next key, which must keep the text.
    if (dialogos.mensajeDestructivo(QStringLiteral("¿Desea borrarlo todo?"), IconoMensaje::Exclamacion,
                                    QStringLiteral("Atencion"), BotonesMensaje::SiNo)
        != RespuestaMensaje::Si)
        return;
    // The count is checked before anything is emptied.
    const QString error = modelo->borraValores();
    if (!error.isEmpty()) {
        fallo(error);
        return;
    }
    // The editor is emptied only when the model cleared its values without error.
    editor->setText(QString());
}

void Ensamblador::comentarioHerramienta()
{
    const auto r = dialogos.entrada(QStringLiteral("Escriba un breve comentario sobre su programa actual\r\n"
                                                   "de forma que le sirva de guía para sucesivas sesiones"),
                                    QStringLiteral("Comentario"), doc.contenido.comentario);
    // An empty answer or Cancel leaves the comment as it was; past 40 characters the comment is
    // also shown in the tooltip.
    if (r && !r->isEmpty())
        ponComentario(*r, 40);
}

void Ensamblador::comentarioMenu()
{
    const auto r = dialogos.entrada(QStringLiteral("Escriba aquí un comentario de referencia para su Programa"),
                                    QStringLiteral("Introduccion del Nombre"), doc.contenido.comentario);
    // An empty answer clears the comment; Cancel leaves it.
    if (r)
        ponComentario(*r, 50);
}

void Ensamblador::acercaDe(bool desdeHerramienta)
{
    // The tool and the menu show different texts.
    const QString texto = desdeHerramienta
        ? QStringLiteral("Ensamblador de Vescora 1.3\r\nComponente de la familia Vescora\r\n\r\n"
                         "Editor y traductor en dos pasadas de la máquina didáctica\r\n"
                         "Escribe programas ejecutables y ficheros HEX de Intel\r\n")
        : QStringLiteral("Ensamblador de Brisel 1.0\r\n\r\n"
                         "Editor de ensamblador de la máquina didáctica de 8 bits\r\n"
                         "Equipo de Vescora, 2026");
    dialogos.mensaje(texto, IconoMensaje::Pregunta, QStringLiteral("Acerca de..."));
}

void Ensamblador::ayuda()
{
    // The help file is looked for in the application's folder and opened through abridorAyuda; a
    // failure comes back as a message.
    const VisorAyuda visor(QDir(rutaAplicacion).filePath(QStringLiteral("Vescora.html")), abridorAyuda);
    const QString error = visor.muestra();
    if (!error.isEmpty())
        fallo(error);
}
