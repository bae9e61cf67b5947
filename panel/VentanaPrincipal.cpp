#include "panel/VentanaPrincipal.h"

#include "panel/AcercaDe.h"
#include "core/BancoMemoria.h"
#include "panel/Botonera.h"
#include "panel/CaminoDatos.h"
#include "panel/ColumnaDerecha.h"
#include "controls/ControlBase/ColorWindows.h"
#include "panel/Desensamblar.h"
#include "panel/logica/DisposicionMain.h"
#include "assembler/ventanas/Ensamblador.h"
#include "core/ErrorMemoria.h"
#include "panel/logica/EstadoInicial.h"
#include "panel/EtiquetaLectura.h"
#include "controls/Foldstack/Foldstack.h"
#include "panel/Formulario.h"
#include "panel/FranjaSuperior.h"
#include "core/Generico.h"
#include "panel/ListaPerifericos.h"
#include "core/Maquina.h"
#include "controls/Gridpane/Gridpane.h"
#include "panel/ImpresionTraza.h"
#include "core/ModeloGridTraza.h"
#include "core/ModeloTraza.h"
#include "panel/PestanaTraza.h"
#include "controls/Rimlight/Rimlight.h"
#include "panel/SelectorFicheros.h"
#include "platform/ServicioDialogos.h"
#include "core/SiguienteInstruccion.h"
#include "controls/ControlBase/Twips.h"
#include "panel/VentanaCargar.h"
#include "panel/VentanaSalvar.h"
#include "panel/VentanaTransfiriendo.h"
#include "controls/LED/diodoLED.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace {

int px(int twips) { return Twips::aPixeles(twips); }

// Places of the main window's areas, in twips.
constexpr int arribaPestanas = 940;
constexpr int anchoPestanas = 8145;
constexpr int altoPestanas = 5400;
constexpr int izquierdaPanel1 = 9630;
constexpr int anchoPanel1 = 1935;
// Outer size minus client size at design time (borders and caption bar).
constexpr int margenAncho = DisposicionMain::anchoDiseno - VentanaPrincipal::anchoClienteDiseno;
constexpr int margenAlto = DisposicionMain::altoDiseno - VentanaPrincipal::altoClienteDiseno;

/// The panel at the right end of the top strip: the program's name.
class PanelLogo : public QFrame
{
public:
    explicit PanelLogo(QWidget* padre)
        : QFrame(padre)
    {
        setObjectName(QStringLiteral("SSPanel1"));
        setFrameStyle(QFrame::Panel | QFrame::Raised);
    }

protected:
    void paintEvent(QPaintEvent* evento) override
    {
        QFrame::paintEvent(evento);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = contentsRect().adjusted(4, 4, -4, -4);
        QLinearGradient fondo(r.topLeft(), r.bottomRight());
        fondo.setColorAt(0, QColor(0, 40, 120));
        fondo.setColorAt(1, QColor(0, 110, 170));
        p.setPen(Qt::NoPen);
        p.setBrush(fondo);
        p.drawRoundedRect(r, 4, 4);
        QFont f(QStringLiteral("DejaVu Serif"));
        f.setPixelSize(int(r.height() * 0.45));
        f.setBold(true);
        f.setItalic(true);
        p.setFont(f);
        p.setPen(QColor(255, 220, 80));
        p.drawText(r.adjusted(0, 0, 0, -r.height() * 0.25), Qt::AlignCenter, QStringLiteral("Vescora"));
        QFont g(QStringLiteral("DejaVu Sans"));
        g.setPixelSize(int(r.height() * 0.2));
        p.setFont(g);
        p.setPen(Qt::white);
        p.drawText(r.adjusted(0, r.height() * 0.55, 0, 0), Qt::AlignCenter, QStringLiteral("versión 1.4"));
    }
};

} // namespace

VentanaPrincipal::VentanaPrincipal(Generico& generico, ServicioDialogos& dialogos, Maquina& maquina,
                                   SelectorFicheros& selector, bool temporizadoresReales, QWidget* padre)
    : QMainWindow(padre), generico(generico), dialogos(dialogos), maquina(maquina), selector(selector),
      temporizadoresReales(temporizadoresReales), traza(maquina), tabla(maquina.estado),
      mandosMaquina(maquina, tabla, &traza.traza()), edicion(maquina.estado, &traza.traza()),
      imagenes(16), proxyTraza(imagenes)
{
    maquina.ejecutor.fijaGanchos(&traza);
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Vescora 1.4"));
    construye();
    Formulario::aplica(this, objectName());
    franja->terminaBotones();
    derecha->terminaControles();
    enlazaMaquina();
    enlazaProgramas();
    enlazaTraza();
    registraComandos();

    cliente->resize(px(anchoClienteDiseno), px(altoClienteDiseno));
    resize(cliente->size() + QSize(0, menu->sizeHint().height()));
}

VentanaPrincipal::~VentanaPrincipal()
{
    // The screen and the trace live in this window; the machine outlives it.
    if (maquina.pantalla() == derecha->gridpane1)
        maquina.fijaPantalla(nullptr);
    maquina.ejecutor.fijaGanchos(nullptr);
}

// ---- building -------------------------------------------------------------

void VentanaPrincipal::construye()
{
    menu = new Botonera(this);
    setMenuBar(menu);
    cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("cliente"));
    setCentralWidget(cliente);

    franja = new FranjaSuperior(cliente);
    franja->setGeometry(0, 0, px(DisposicionMain::anchoDiseno - 2100), px(FranjaSuperior::altoTwips));
    panelLogo = new PanelLogo(cliente);
    panelLogo->setGeometry(px(izquierdaPanel1), 0, px(anchoPanel1), px(FranjaSuperior::altoTwips));

    pestanas = new QTabWidget(cliente);
    pestanas->setObjectName(QStringLiteral("SSTab1"));
    pestanas->setGeometry(0, px(arribaPestanas), px(anchoPestanas), px(altoPestanas));
    paginaCamino = new QWidget;
    camino = new CaminoDatos(paginaCamino);
    camino->move(px(285), 0);
    pestanas->addTab(paginaCamino, QStringLiteral(" Camino de Datos de Vescora  "));
    seguimiento = new PestanaTraza;
    pestanas->addTab(seguimiento, QStringLiteral("Seguimiento de la traza"));

    for (int i = 1; i <= 8; ++i) {
        auto* led = new diodoLED(camino);
        led->setObjectName(QStringLiteral("diodoLED%1").arg(i));
        led->setGeometry(CaminoDatos::posicionLampara(i));
        lamparas[size_t(i - 1)] = led;
    }

    derecha = new ColumnaDerecha(cliente);

    // The link item: a label nobody sees, as the peripherals' source item.
    etiquetaInOut = new QLabel(cliente);
    etiquetaInOut->setObjectName(QStringLiteral("inOut"));
    etiquetaInOut->hide();
    connect(&maquina.inOut, &ElementoEnlace::cambiado, etiquetaInOut, &QLabel::setText);
}

void VentanaPrincipal::enlazaMaquina()
{
    EstadoMaquina& estadoMaquina = maquina.estado;
    camino->connectTo(&estadoMaquina);
    maquina.fijaPantalla(derecha->gridpane1);

    // Flag lamps follow the flags, whoever writes them.
    const std::array<EstadoMaquina::Lectura, 4> banderas = {EstadoMaquina::I_FZ, EstadoMaquina::I_FC,
                                                            EstadoMaquina::I_FO, EstadoMaquina::I_FI};
    connect(&estadoMaquina, &EstadoMaquina::lecturaCambiada, this,
            [this, banderas](EstadoMaquina::Lectura l, const QString& texto) {
                for (size_t i = 0; i < banderas.size(); ++i)
                    if (banderas[i] == l) {
                        if (vistasDiferidas)
                            pendientes.banderas = true;
                        else
                            lamparas[i]->setEncendido(texto != QStringLiteral("0"));
                    }
            });

    // PC and FIN boxes.
    QLineEdit* pc = derecha->pc;
    QLineEdit* fin = derecha->fin;
    pc->setText(estadoMaquina.get_PC());
    fin->setText(estadoMaquina.get_FIN());
    connect(&estadoMaquina, &EstadoMaquina::PCCambiado, pc, [this, pc](const QString& t) {
        if (vistasDiferidas)
            pendientes.cajas = true;
        else if (pc->text() != t)
            pc->setText(t);
    });
    connect(pc, &QLineEdit::textEdited, &estadoMaquina, &EstadoMaquina::set_PC);
    connect(&estadoMaquina, &EstadoMaquina::FINCambiado, fin, [this, fin](const QString& t) {
        if (vistasDiferidas)
            pendientes.cajas = true;
        else
            fin->setText(t);
    });
    fin->installEventFilter(this);
    pc->installEventFilter(this);

    // Hand edits of the readouts.
    connect(camino, &CaminoDatos::edicionPedida, this, [this](EstadoMaquina::Lectura l) {
        if (const std::optional<Pregunta> pregunta = edicion.preguntaEdicion(l))
            dialogos.muestra(edicion.responde(l, dialogos.pregunta(*pregunta)).aviso);
    });

    // Machine controls.
    connect(&mandosMaquina, &MandosMaquina::fallo, this, [this](const QString& mensaje) {
        dialogos.muestra(Generico::avisoError(mensaje));
    });
    mandosMaquina.fijaProcesaEventos([this](int espera) { procesaEventos(espera); });
    connect(&mandosMaquina, &MandosMaquina::ejecucionIniciada, this, &VentanaPrincipal::alEmpezarEjecucion);
    connect(&mandosMaquina, &MandosMaquina::ejecucionTerminada, this, &VentanaPrincipal::alTerminarEjecucion);
    connect(derecha->command1, &Rimlight::Click, &mandosMaquina, &MandosMaquina::pasoAPaso);
    // The run starts once the button has finished its click.
    connect(derecha->command2, &Rimlight::Click, this, &VentanaPrincipal::ejecutar, Qt::QueuedConnection);
    connect(derecha->command7, &Rimlight::Click, &mandosMaquina, &MandosMaquina::pideDetener);
    connect(derecha->rimlight1, &Rimlight::Click, this, &VentanaPrincipal::RESET);
}

bool VentanaPrincipal::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == derecha->fin && evento->type() == QEvent::MouseButtonRelease) {
        dialogos.muestra(mandosMaquina.respondeFin(dialogos.pregunta(mandosMaquina.preguntaFin())));
        return true;
    }
    if (objeto == derecha->pc) {
        // A click asks for the start address; a released key closes the
        // trace root, so the next instruction opens a new one.
        if (evento->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
            dialogos.muestra(
                edicion.respondePosicionInicial(dialogos.pregunta(edicion.preguntaPosicionInicial())).aviso);
        else if (evento->type() == QEvent::KeyRelease)
            edicion.teclaLiberadaEnPC();
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void VentanaPrincipal::enlazaProgramas()
{
    QComboBox* lista = derecha->listaProgramas;
    lista->setModel(&tabla);
    connect(&tabla, &TablaProgramas::cambiado, this, &VentanaPrincipal::muestraProgramas);
    connect(lista, &QComboBox::activated, this, [this, lista](int indice) {
        tabla.fijaTextoMostrado(lista->itemText(indice));
        tabla.actualizaDatosProgramaActual();
    });
    connect(derecha->rimlight2, &Rimlight::Click, &tabla, &TablaProgramas::eliminaSeleccionado);
    connect(derecha->rimlight3, &Rimlight::Click, &tabla, &TablaProgramas::eliminaTodos);
    muestraProgramas();
}

void VentanaPrincipal::muestraProgramas()
{
    // The entries come from the table through the list's model; this shows
    // the selection, the enabled states and the panels.
    QComboBox* lista = derecha->listaProgramas;
    const QSignalBlocker bloqueo(lista);
    lista->setCurrentIndex(int(tabla.entradas().indexOf(tabla.textoMostrado())));
    lista->setEnabled(tabla.listaHabilitada());
    derecha->rimlight2->setEnabled(tabla.botonesHabilitados());
    derecha->rimlight3->setEnabled(tabla.botonesHabilitados());
    for (int p = 0; p < 4; ++p)
        derecha->direcciones[p]->setText(tabla.panel(TablaProgramas::Panel(p)));
}

void VentanaPrincipal::enlazaTraza()
{
    seguimiento->connectTo(&traza.grid());

    ModeloTraza& arbol = traza.traza();
    proxyTraza.setSourceModel(&arbol);
    arbolVisible.setSourceModel(&proxyTraza);
    QTreeView* vista = derecha->traza;
    vista->setModel(&arbolVisible);
    // Roots are shown expanded.
    connect(&arbolVisible, &ModeloDiferido::filasPublicadas, vista, [vista, this](int primera, int ultima) {
        for (int f = primera; f <= ultima; ++f)
            vista->expand(arbolVisible.index(f, 0));
    });

    QCheckBox* deshabilitado = derecha->deshabilitado;
    QCheckBox* estados = derecha->estados;
    connect(deshabilitado, &QCheckBox::toggled, &arbol, &ModeloTraza::setDeshabilitado);
    connect(estados, &QCheckBox::toggled, &arbol, &ModeloTraza::setEstados);
    connect(&arbol, &ModeloTraza::deshabilitadoCambiado, this, [deshabilitado, estados, &arbol](bool d) {
        deshabilitado->setChecked(d);
        estados->setEnabled(arbol.estadosHabilitado());
        deshabilitado->setToolTip(d ? QStringLiteral("Habilita el seguimiento de la traza")
                                    : QStringLiteral("Deshabilita el seguimiento de la traza"));
    });
    connect(&arbol, &ModeloTraza::estadosCambiado, estados, &QCheckBox::setChecked);
    connect(derecha->command8, &Rimlight::Click, &traza, &TrazaEjecucion::borraTraza);

    SiguienteInstruccion& siguiente = traza.siguiente();
    connect(&siguiente, &SiguienteInstruccion::cambiada, this, [this] {
        if (vistasDiferidas)
            pendientes.siguiente = true;
        else
            muestraSiguiente();
    });
}

// ---- commands -------------------------------------------------------------

void VentanaPrincipal::registraComandos()
{
    connect(menu, &Botonera::herramientaPulsada, this, &VentanaPrincipal::botonera_herramientaPulsada);
    // Every entry waits for its command.
    for (const QString& id : menu->ids())
        menu->habilita(id, false);
    for (Rimlight* b : franja->botones())
        b->setEnabled(false);
    derecha->command3->setEnabled(false);
    derecha->rimlight4->setEnabled(false);
    seguimiento->botonImprimir()->setEnabled(false);

    registraHerramienta(QStringLiteral("cargar"), [this] { abreCargar(); });
    registraHerramienta(QStringLiteral("salvar"), [this] { abreSalvar(); });
    registraHerramienta(QStringLiteral("salir"), [this] { salir(); });
    registraHerramienta(QStringLiteral("reset"), [this] { RESET(); });
    registraHerramienta(QStringLiteral("retardo"), [this] {
        dialogos.muestra(mandosMaquina.respondeRetardo(dialogos.pregunta(mandosMaquina.preguntaRetardo())));
    });
    registraHerramienta(QStringLiteral("longitudBuses"),
                        [this] { verLongitudBuses(menu->marcada(QStringLiteral("longitudBuses"))); });
    registraHerramienta(QStringLiteral("colorBUS"), [this] { cambiaColorBusesControl(); });
    registraHerramienta(QStringLiteral("ID_Imprimir"), [this] { imprimeTraza(); });
    registraHerramienta(QStringLiteral("ensamblador"), [this] { abreEnsamblador(); });
    registraHerramienta(QStringLiteral("ID_Desensamblar"), [this] { abreDesensamblar(); });
    registraHerramienta(QStringLiteral("acercaDe"), [this] { AcercaDe::muestra(this, temporizadoresReales); });
    registraHerramienta(QStringLiteral("contenido"), [this] { muestraAyuda(); });
    registraHerramienta(QStringLiteral("Rimlight19"), [this] { muestraAyuda(); });

    connect(camino, &CaminoDatos::memoriaPedida, this, [this] {
        QCoreApplication::processEvents();
        botonera_herramientaPulsada(QStringLiteral("memoria"));
    });
}

namespace {

// The buttons of the window that give the same command as a tool ID.
QString botonDeHerramienta(const QString& id)
{
    static const QHash<QString, QString> botones = {
        {QStringLiteral("cargar"), QStringLiteral("icono_cargar")},
        {QStringLiteral("salvar"), QStringLiteral("guardar")},
        {QStringLiteral("ensamblador"), QStringLiteral("nuevo")},
        {QStringLiteral("ID_Desensamblar"), QStringLiteral("desensambla")},
        {QStringLiteral("conexion"), QStringLiteral("conexion")},
        {QStringLiteral("memoria"), QStringLiteral("verMem")},
        {QStringLiteral("verFraccionMemoria"), QStringLiteral("command3")},
        {QStringLiteral("ID_Imprimir"), QStringLiteral("Rimlight17")},
        // The help button starts the viewer its own way: its own ID.
        {QStringLiteral("Rimlight19"), QStringLiteral("Rimlight19")},
    };
    return botones.value(id);
}

} // namespace

void VentanaPrincipal::registraHerramienta(const QString& id, std::function<void()> accion)
{
    herramientas.insert(id, std::move(accion));
    menu->habilita(id, true);
    const QString nombreBoton = botonDeHerramienta(id);
    if (Rimlight* boton = nombreBoton.isEmpty() ? nullptr : findChild<Rimlight*>(nombreBoton)) {
        boton->setEnabled(true);
        disconnect(boton, &Rimlight::Click, this, nullptr);
        // "MEMO" lets pending events run first.
        const bool procesaAntes = id == QStringLiteral("memoria");
        connect(boton, &Rimlight::Click, this, [this, id, procesaAntes] {
            if (procesaAntes)
                QCoreApplication::processEvents();
            botonera_herramientaPulsada(id);
        }, Qt::QueuedConnection);
    }
}

void VentanaPrincipal::botonera_herramientaPulsada(const QString& id)
{
    const auto it = herramientas.constFind(id);
    if (it != herramientas.constEnd() && *it)
        (*it)();
}

void VentanaPrincipal::abreCargar()
{
    VentanaCargar cargar(generico, dialogos, maquina, tabla, selector, this);
    if (cargar.exec() != QDialog::Accepted || !cargar.programa())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    VentanaTransfiriendo transfiriendo(dialogos, maquina, tabla, generico.ficheroPrograma, *cargar.programa(),
                                       fotogramaTransferencia, temporizadoresReales, this);
    transfiriendo.exec();
    // The transfer restores the pointer; a window closed before it ran must too.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void VentanaPrincipal::abreSalvar()
{
    VentanaSalvar salvar(generico, dialogos, maquina, selector, this);
    salvar.exec();
}

void VentanaPrincipal::abreEnsamblador()
{
    if (!editor) {
        editor = new Ensamblador(generico.rutaAplicacion, generico.traspaso, dialogos, this);
        editor->setAttribute(Qt::WA_DeleteOnClose);
        if (abridorAyuda)
            editor->fijaAbridorAyuda(abridorAyuda);
    }
    editor->show();
    editor->raise();
    editor->activateWindow();
}

bool VentanaPrincipal::salir()
{
    // The assembler editor offers its modified program for saving first, as
    // closing the window does; a save that fails keeps the program running.
    if (editor && !editor->close())
        return false;
    // Then the program ends at once, without the unload sequence.
    descargada = true;
    mandosMaquina.abandona();
    if (finPrograma)
        finPrograma();
    else
        QCoreApplication::exit(0);
    return true;
}

void VentanaPrincipal::abreDesensamblar()
{
    Desensamblar d(
        [this](quint16 a) -> quint8 { return maquina.baseDatosMemoria.lee(a); },
        generico.traspaso, dialogos, this);
    d.abre([this] { abreEnsamblador(); });
}

void VentanaPrincipal::muestraAyuda()
{
    const QString error = VisorAyuda(ayuda, abridorAyuda).muestra();
    if (!error.isEmpty())
        dialogos.muestra(Generico::avisoError(error));
}

void VentanaPrincipal::vinculaPerifericos(ConexionPerifericos& conexiones)
{
    new ListaPerifericos(conexiones, dialogos, derecha->perConnects, derecha->rimlight4, this);
    derecha->rimlight4->setEnabled(true);
}

void VentanaPrincipal::cambiaColorBusesControl()
{
    // The dialog's colour counts whether the user confirms it or not.
    QColorDialog dialogo(camino->colorControl(), this);
    dialogo.exec();
    camino->fijaColorControl(dialogo.currentColor());
}

void VentanaPrincipal::imprimeTraza()
{
    const QPrinterInfo predeterminada = QPrinterInfo::defaultPrinter();
    if (predeterminada.isNull()) {
        dialogos.mensaje(QStringLiteral("No hay ninguna impresora instalada: no se puede imprimir la traza."),
                         IconoMensaje::Exclamacion, QStringLiteral("Vescora"));
        return;
    }
    QPrinter impresora(predeterminada);
    impresora.setDocName(QStringLiteral("Traza de Vescora"));
    // Every row is as high as the grid's header row.
    QTableView* grid = seguimiento->grid();
    const int altoFila = int(Twips::desdePixeles(grid->horizontalHeader()->height()));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool bien = ImpresionTraza::imprime(traza.grid(), grid->font(), altoFila, impresora);
    QApplication::restoreOverrideCursor();
    if (!bien)
        dialogos.mensaje(QStringLiteral("La impresora %1 no acepta el trabajo: no se puede imprimir la traza.")
                             .arg(predeterminada.printerName()),
                         IconoMensaje::Exclamacion, QStringLiteral("Vescora"));
}

// ---- machine --------------------------------------------------------------

void VentanaPrincipal::RESET()
{
    mandosMaquina.RESET();
    for (int i = 0; i < 3; ++i)
        lamparas[size_t(i)]->setEncendido(false);
    lamparas[3]->setEncendido(true);
}

void VentanaPrincipal::ejecutar()
{
    if (mandosMaquina.enEjecucion())
        return;
    mandosMaquina.ejecutar();
}

void VentanaPrincipal::muestraSiguiente()
{
    const SiguienteInstruccion& siguiente = traza.siguiente();
    derecha->ssPanel4->setText(siguiente.texto());
    derecha->image1->setPixmap(imagenes.imagen(siguiente.clase()));
}

void VentanaPrincipal::difiereVistas(bool diferir)
{
    vistasDiferidas = diferir;
    camino->setDiferido(diferir);
    if (!diferir)
        publicaVistas();
}

void VentanaPrincipal::publicaVistas()
{
    camino->publica();
    const Pendientes hechos = std::exchange(pendientes, Pendientes{});
    const EstadoMaquina& estado = maquina.estado;
    if (hechos.banderas) {
        const std::array<EstadoMaquina::Lectura, 4> banderas = {EstadoMaquina::I_FZ, EstadoMaquina::I_FC,
                                                                EstadoMaquina::I_FO, EstadoMaquina::I_FI};
        for (size_t i = 0; i < banderas.size(); ++i)
            lamparas[i]->setEncendido(estado.texto(banderas[i]) != QStringLiteral("0"));
    }
    if (hechos.cajas) {
        if (derecha->pc->text() != estado.get_PC())
            derecha->pc->setText(estado.get_PC());
        if (derecha->fin->text() != estado.get_FIN())
            derecha->fin->setText(estado.get_FIN());
    }
    if (hechos.siguiente)
        muestraSiguiente();
}

void VentanaPrincipal::procesaEventos(int esperaMaximaMs)
{
    // A run at no delay asks for two passes per instruction, and a full pass
    // of the window system (its queue, timers, sockets and the display
    // connection) costs many times an instruction. So a pass delivers at
    // once what the program itself posted (queued calls, Stop and RESET
    // through them, a modal window's start), which costs next to nothing
    // when nothing is there; the full pass comes when the last one is
    // `intervaloPasadaNs` old, or a paint is due. A click or a peripheral's
    // reply is then handled between two instructions within that bound.
    const bool enEjecucion = mandosMaquina.enEjecucion();
    if (enEjecucion && esperaMaximaMs <= 0 && relojPasada.isValid()
        && relojPasada.nsecsElapsed() < intervaloPasadaNs && relojPintado.elapsed() < intervaloPintado) {
        QCoreApplication::sendPostedEvents();
        return;
    }
    relojPasada.start();

    // During a run the window is painted a few times a second, not after
    // every instruction: a run then goes as fast as the machine allows and
    // still shows each state that lasts long enough to be seen. Between
    // paints updates stay off, so the readouts' changes cost no painting.
    const bool pinta = enEjecucion && relojPintado.elapsed() >= intervaloPintado;
    QElapsedTimer duracion;
    qint64 costePintado = 0;
    if (pinta) {
        duracion.start();
        // A trace tree that cannot be seen (its container folded) keeps its
        // rows until it can, or until the run ends.
        if (!derecha->traza->visibleRegion().isEmpty())
            arbolVisible.publica();
        seguimiento->publica();
        publicaVistas();
        setUpdatesEnabled(true);
        costePintado = duracion.elapsed();
    }
    if (esperaMaximaMs <= 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else {
        // Sleeps until an event arrives or the wait is over, so that a long
        // delay does not spin.
        QTimer despertador;
        despertador.setSingleShot(true);
        despertador.start(esperaMaximaMs);
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    if (pinta && mandosMaquina.enEjecucion()) {
        // Painted here and now: the update that turning updates on asks for
        // is served by a later pass of the event loop, by which time updates
        // are off again, so waiting for it would leave the window frozen.
        duracion.restart();
        repaint();
        costePintado += duracion.elapsed();
        setUpdatesEnabled(false);
        // A costly paint spaces the next one out, so painting takes no more
        // than about a quarter of the run; but never further apart than the
        // upper bound, whatever one pass cost, so every run stays visible.
        intervaloPintado = std::clamp<qint64>(3 * costePintado, intervaloPintadoMs, intervaloPintadoMaximoMs);
        relojPintado.restart();
    }
}

bool VentanaPrincipal::event(QEvent* evento)
{
    // A modal window opened during a run holds the run; meanwhile this
    // window paints as usual.
    if (mandosMaquina.enEjecucion()) {
        if (evento->type() == QEvent::WindowBlocked) {
            difiereVistas(false);
            setUpdatesEnabled(true);
        } else if (evento->type() == QEvent::WindowUnblocked) {
            setUpdatesEnabled(false);
            difiereVistas(true);
        }
    }
    return QMainWindow::event(evento);
}

void VentanaPrincipal::alEmpezarEjecucion()
{
    camino->cajaMemoria()->setEnabled(false);
    derecha->command7->setPresionado(true);
    derecha->command7->show();
    derecha->command2->hide();
    derecha->command1->setEnabled(false);
    // Painted once now, then at intervals (procesaEventos).
    relojPintado.start();
    intervaloPintado = intervaloPintadoMs;
    arbolVisible.setDiferido(true);
    seguimiento->setDiferido(true);
    repaint();
    setUpdatesEnabled(false);
    difiereVistas(true);
}

void VentanaPrincipal::alTerminarEjecucion()
{
    arbolVisible.setDiferido(false);
    seguimiento->setDiferido(false);
    difiereVistas(false);
    setUpdatesEnabled(true);
    camino->cajaMemoria()->setEnabled(true);
    derecha->command7->hide();
    derecha->command2->setPresionado(false);
    derecha->command2->show();
    derecha->command1->setEnabled(true);
    // The window was closed during the run: close it now that the run is over.
    if (mandosMaquina.abandonado() && !descargada)
        QTimer::singleShot(0, this, &QWidget::close);
}

void VentanaPrincipal::restauraGrid()
{
    seguimiento->restauraGrid();
}

void VentanaPrincipal::actualizaDatosProgramaActual()
{
    tabla.actualizaDatosProgramaActual();
}

void VentanaPrincipal::verLongitudBuses(bool mostrar)
{
    camino->verLongitudBuses(mostrar);
}

// ---- load, layout, unload -------------------------------------------------

bool VentanaPrincipal::carga(const QString& rutaAplicacion)
{
    ayuda = QDir(rutaAplicacion).filePath(QStringLiteral("Vescora.html"));
    const QString error = EstadoInicial::aplica(generico, maquina, tabla, traza, rutaAplicacion);
    if (!error.isEmpty()) {
        dialogos.muestraFinal(Generico::avisoError(error));
        return false;
    }
    // The window shows that state: the FI lamp, the trace toggles of the
    // grid's default columns, no bus marks.
    lamparas[3]->setEncendido(true);
    for (const char* nombre : {"Rimlight7", "Rimlight8", "Rimlight9", "Rimlight10", "Rimlight11", "Rimlight16",
                               "Rimlight12"})
        seguimiento->findChild<Rimlight*>(QString::fromLatin1(nombre))->setPresionado(true);
    restauraGrid();
    verLongitudBuses(false);
    return true;
}

void VentanaPrincipal::resizeEvent(QResizeEvent* evento)
{
    QMainWindow::resizeEvent(evento);
    aplicaDisposicion();
}

void VentanaPrincipal::aplicaDisposicion()
{
    if (!cliente)
        return;
    // The rules work on the outer size as the design measured it.
    const int w = int(Twips::desdePixeles(cliente->width())) + margenAncho;
    const int h = int(Twips::desdePixeles(cliente->height())) + margenAlto;
    const DisposicionMain d = DisposicionMain::calcula(w, h);
    derecha->foldstack1->setLeftTwips(d.foldstackLeft);
    derecha->foldstack1->setHeightTwips(d.foldstackHeight);
    pestanas->resize(px(d.tabWidth), px(d.tabHeight));
    camino->resize(px(d.pictureWidth), px(d.pictureHeight));
    panelLogo->move(px(d.panel1Left), panelLogo->y());
    franja->resize(px(d.panel5Width), franja->height());
}

void VentanaPrincipal::closeEvent(QCloseEvent* evento)
{
    if (mandosMaquina.enEjecucion()) {
        // The run ends first; the window closes as it ends.
        mandosMaquina.abandona();
        evento->ignore();
        return;
    }
    // The assembler editor offers its modified program for saving first.
    if (editor && !editor->close()) {
        evento->ignore();
        return;
    }
    descarga();
    evento->accept();
    QCoreApplication::quit();
}

void VentanaPrincipal::descarga()
{
    if (descargada)
        return;
    descargada = true;
    maquina.baseDatosMemoria.cierra();
}
