/*
 * Builds Kinemar's main window and ties its controls to the robot, its motion and its protocol.
 * The constructor builds four widget groups, applies the JSON data, computes icon and caption
 * offsets, prepares the optional video, resets the robot to its initial lengths and zero angles,
 * and binds the kinematics boxes to the robot's texts in both directions. Robot signals refresh
 * the destination labels, the state, the 4x4 matrix labels and the view. Protocol notices appear
 * as message boxes. A pending-recompute flag, set at start-up and before the dimensions dialog, is
 * consumed on the next activation by recalcula(). The file also defines small widget factories,
 * two icon layouts and a scoped filter for debug messages.
 */
#include "peripherals/kinemar/VentanaKinemar.h"

#include "peripherals/kinemar/DibujosKinemar.h"
#include "peripherals/kinemar/EstiloKinemar.h"
#include "peripherals/ventanas/RectanguloTwips.h"
#include "peripherals/ventanas/IconosPeriferico.h"
#include "peripherals/kinemar/LeyendaEjes.h"
#include "peripherals/kinemar/logica/MovimientoKinemar.h"
#include "peripherals/kinemar/logica/NumerosKinemar.h"
#include "peripherals/kinemar/logica/ProtocoloKinemar.h"
#include "controls/Rimlight/Rimlight.h"
#include "platform/ServicioDialogos.h"
#include "peripherals/kinemar/VentanaAlcance.h"
#include "peripherals/kinemar/VentanaAutor.h"
#include "peripherals/kinemar/VentanaAyuda.h"
#include "peripherals/kinemar/VentanaDimensiones.h"
#include "peripherals/kinemar/VentanaFotos.h"
#include "controls/Ticklamp/option32.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMediaPlayer>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

// Joined to the application folder in preparaVideo; the file's presence alone decides whether a
// player is created.
const QString VentanaKinemar::nombreVideo = QStringLiteral("IRB 4400 pequeño.avi");

namespace {

/// The window's inside, in twips.
constexpr int anchoVentana = 8640;
constexpr int altoVentana = 7860;

/// The scroll bar's range: 5 degrees a step, a whole turn either way.
constexpr int giroMaximo = 72;

// Creates a Rimlight child with an object name and a geometry, so the JSON data can find it by
// name.
Rimlight* boton(QWidget* padre, const char* nombre, ServiciosControl* servicios, QRect lugar)
{
    auto* b = new Rimlight(padre, servicios);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setGeometry(lugar);
    return b;
}

// Leaves the palette alone when the colour is the default, invalid QColor.
QLabel* etiqueta(QWidget* padre, const QString& texto, QRect lugar, const QColor& color = QColor())
{
    auto* e = new QLabel(texto, padre);
    e->setGeometry(lugar);
    if (color.isValid()) {
        QPalette p = e->palette();
        p.setColor(QPalette::WindowText, color);
        e->setPalette(p);
    }
    return e;
}

QGroupBox* marco(QWidget* padre, const QString& titulo, QRect lugar)
{
    auto* m = new QGroupBox(titulo, padre);
    m->setGeometry(lugar);
    return m;
}

/// The picture centred at the top and the caption centred below it.
void iconoEncima(Rimlight* b, const QPixmap& imagen)
{
    b->setPicture(imagen);
    // Centres the picture horizontally in twips. With a 65-pixel button, a 32-pixel picture and 15
    // twips per pixel, the left offset is (65 - 32) * 15 / 2 = 247.
    b->setImageLeft(qint32((b->width() - imagen.width()) * Twips::porPixel / 2));
    b->setImageTop(75);
    b->setLabelLeft(qint32((b->width() * Twips::porPixel - b->rectEtiqueta().width()) / 2));
    // The caption starts 30 twips below the picture, which itself starts 75 twips from the top.
    b->setLabelTop(qint32(75 + imagen.height() * Twips::porPixel + 30));
}

/// A 16-pixel picture at the left and the caption centred in the rest.
void iconoIzquierda(Rimlight* b, const QPixmap& imagen)
{
    b->setPicture(imagen);
    const double ancho = b->width() * Twips::porPixel, alto = b->height() * Twips::porPixel;
    b->setImageLeft(120);
    // Treats the picture as 240 twips tall and centres it vertically.
    b->setImageTop(qint32((alto - 240) / 2));
    const double resto = ancho - 360;
    // The caption is centred in the width left after 360 twips (a 120 margin plus 240 for the
    // picture). For a 2640-twip button and a 1000-twip caption, the left offset is 360 + (2280 -
    // 1000) / 2 = 1000.
    b->setLabelLeft(qint32(360 + (resto - b->rectEtiqueta().width()) / 2));
    b->setLabelTop(qint32((alto - b->rectEtiqueta().height()) / 2));
}

// While it lives, debug messages are dropped; everything else goes on to the
// handler that was installed before.
class SinDepuracion
{
public:
    // Installs filtra and keeps the handler it replaces, which the destructor restores. Copying is
    // deleted so that restore happens once.
    SinDepuracion() { anterior = qInstallMessageHandler(filtra); }
    ~SinDepuracion() { qInstallMessageHandler(anterior); }
    SinDepuracion(const SinDepuracion&) = delete;
    SinDepuracion& operator=(const SinDepuracion&) = delete;

private:
    static void filtra(QtMsgType tipo, const QMessageLogContext& contexto, const QString& mensaje)
    {
        // Passes every non-debug message to the saved handler.
        if (tipo != QtDebugMsg && anterior)
            anterior(tipo, contexto, mensaje);
    }
    // Static because a message handler is a plain function pointer with no object to reach.
    static inline QtMessageHandler anterior = nullptr;
};

} // namespace

// The order matters. Widgets exist and are named before aplicaDatos, and colocaContenidos runs
// after it because the icon offsets are computed from each button's final size and caption
// rectangle. enlazaRobot runs after the robot is reset, so the boxes start from those values.
VentanaKinemar::VentanaKinemar(RobotKinemar& robot, ProtocoloKinemar& protocolo, MovimientoKinemar& movimiento,
                               ClientePeriferico& cliente, ServicioDialogos& dialogos, const QString& carpetaAplicacion,
                               ServiciosControl* servicios, VistaKinemar::Superficie superficie, QWidget* padre)
    : VentanaPeriferico(cliente, DibujosKinemar::icono(), anchoVentana, altoVentana, Colocacion::Centrada, padre)
    , robot(robot)
    , protocolo(protocolo)
    , movimiento(movimiento)
    , dialogos(dialogos)
    , servicios(servicios)
{
    Q_INIT_RESOURCE(kinemar);
    setFont(EstiloKinemar::verdana());
    construyeBarra(servicios);
    construyeCinematica(servicios);
    construyePanelVista(servicios, superficie);
    construyeCalculos(servicios);
    aplicaDatos(QStringLiteral(":/kinemar/VentanaKinemar.json"));
    colocaContenidos();

    // Load: the video, the initial lengths and angles, axis X, no command
    // half received.
    preparaVideo(carpetaAplicacion);
    // Default Longitudes are the initial lengths, so each start discards lengths set earlier.
    robot.fijaLongitudes(CinematicaKinemar::Longitudes());
    for (int i = 0; i < RobotKinemar::numArticulaciones; ++i)
        robot.fijaAnguloActual(i, 0);
    eligeEje(0);
    protocolo.anulaOrden();
    robot.fijaTituloPrograma(cliente.tituloAplicacion());

    enlazaRobot();
    // Draws once at start-up; later redraws come from signals and ticks.
    gl->gl_Dibujar();
}

VentanaKinemar::~VentanaKinemar() = default;

void VentanaKinemar::construyeBarra(ServiciosControl* servicios)
{
    auto* barra = new QFrame(this);
    barra->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // Every bar button is 975 twips wide. Rimlight1 spans 60 to 1035 and Rimlight6 spans 1050 to
    // 2025, then a separator at 2070 splits off the next group.
    barra->setGeometry(RectanguloTwips::rect(0, 0, anchoVentana, 855));
    const auto enBarra = [&](const char* nombre, int izquierda) {
        return boton(barra, nombre, servicios, RectanguloTwips::rect(izquierda, 60, 975, 735));
    };
    const auto separador = [&](int izquierda) {
        auto* s = new QFrame(barra);
        s->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        s->setGeometry(RectanguloTwips::rect(izquierda, 90, 30, 675));
    };
    Rimlight1 = enBarra("Rimlight1", 60);
    Rimlight6 = enBarra("Rimlight6", 1050);
    separador(2070);
    Rimlight11 = enBarra("Rimlight11", 2130);
    separador(3150);
    Rimlight13 = enBarra("Rimlight13", 3210);
    Rimlight8 = enBarra("Rimlight8", 4200);

    connect(Rimlight1, &Rimlight::Click, this, &VentanaKinemar::abreDimensiones);
    connect(Rimlight6, &Rimlight::Click, this, &VentanaKinemar::abreAlcance);
    connect(Rimlight11, &Rimlight::Click, this, &VentanaKinemar::abreFotos);
    connect(Rimlight13, &Rimlight::Click, this, &VentanaKinemar::abreAyuda);
    connect(Rimlight8, &Rimlight::Click, this, &VentanaKinemar::abreAutor);
}

void VentanaKinemar::construyeCinematica(ServiciosControl* servicios)
{
    // Builds one kinematics group: three labelled boxes plus a clear button and a move button,
    // which it returns as a pair.
    const auto frameCajas = [&](const QString& titulo, int arriba, const QString (&nombres)[3], int primera,
                                const char* vaciar, const char* mover) {
        QGroupBox* m = marco(this, titulo, RectanguloTwips::rect(60, arriba, 3000, 1680));
        for (int i = 0; i < 3; ++i) {
            etiqueta(m, nombres[i], RectanguloTwips::rect(180, 300 + i * 315, 330, 285));
            auto* caja = new QLineEdit(m);
            // Names and slots follow primera, so direct boxes Text1 to Text3 go to cajas 0 to 2
            // and inverse boxes Text4 to Text6 go to cajas 3 to 5, matching RobotKinemar::Caja(i)
            // in enlazaRobot.
            caja->setObjectName(QStringLiteral("Text%1").arg(primera + i + 1));
            caja->setAlignment(Qt::AlignCenter);
            // Rows sit 315 twips apart; row 2 is at 285 + 630 = 915.
            caja->setGeometry(RectanguloTwips::rect(540, 285 + i * 315, 1500, 300));
            cajas[size_t(primera + i)] = caja;
        }
        Rimlight* b1 = boton(m, vaciar, servicios, RectanguloTwips::rect(2220, 285, 375, 375));
        Rimlight* b2 = boton(m, mover, servicios, RectanguloTwips::rect(180, 1260, 2640, 345));
        return std::pair {b1, b2};
    };
    const QString articulares[3] = {QStringLiteral("q1"), QStringLiteral("q2"), QStringLiteral("q3")};
    const QString cartesianas[3] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    std::tie(Rimlight9, Rimlight2) =
        frameCajas(QStringLiteral("Cinemática Directa"), 915, articulares, 0, "Rimlight9", "Rimlight2");
    std::tie(Rimlight10, Rimlight4) =
        frameCajas(QStringLiteral("Cinemática Inversa"), 2655, cartesianas, 3, "Rimlight10", "Rimlight4");

    QGroupBox* modelo = marco(this, QStringLiteral("Modelo 3D"), RectanguloTwips::rect(60, 4395, 3000, 1335));
    option321 = new option32(modelo, servicios);
    option321->setObjectName(QStringLiteral("option321"));
    option321->setGeometry(RectanguloTwips::rect(180, 270, 2640, 285));
    option322 = new option32(modelo, servicios);
    option322->setObjectName(QStringLiteral("option322"));
    option322->setGeometry(RectanguloTwips::rect(180, 600, 2640, 285));
    Rimlight3 = boton(modelo, "Rimlight3", servicios, RectanguloTwips::rect(180, 930, 2640, 345));

    // Clears the robot's texts rather than the widgets; the boxes empty through the textoCambiado
    // connection in enlazaRobot.
    connect(Rimlight9, &Rimlight::Click, this, [this] {
        for (auto c : {RobotKinemar::Text1, RobotKinemar::Text2, RobotKinemar::Text3})
            robot.fijaTexto(c, QString());
    });
    connect(Rimlight10, &Rimlight::Click, this, [this] {
        for (auto c : {RobotKinemar::Text4, RobotKinemar::Text5, RobotKinemar::Text6})
            robot.fijaTexto(c, QString());
    });
    // Both moves may return a notice, which is shown only when present.
    connect(Rimlight2, &Rimlight::Click, this, [this] { muestraAviso(robot.muevePorAngulo()); });
    connect(Rimlight4, &Rimlight::Click, this, [this] { muestraAviso(robot.cinematicaInversa()); });
    connect(option321, &option32::Click, this, [this] {
        // The systems option also drives the legend, so the two always change together.
        gl->fijaSistemas(option321->valor());
        leyenda->setVisible(option321->valor());
        gl->gl_Dibujar();
    });
    connect(option322, &option32::Click, this, [this] {
        gl->fijaAlambre(option322->valor());
        gl->gl_Dibujar();
    });
    connect(Rimlight3, &Rimlight::Click, this, [this] {
        reiniciaVista();
        gl->gl_Dibujar();
    });
}

void VentanaKinemar::construyePanelVista(ServiciosControl* servicios, VistaKinemar::Superficie superficie)
{
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panelVista"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(RectanguloTwips::rect(3180, 915, 5400, 4500));
    EstiloKinemar::fondoNegro(panel);

    gl = new VistaKinemar(robot, superficie, panel);
    gl->setGeometry(RectanguloTwips::rect(30, 30, 5340, 3690));

    // The name stands over the view, the coordinates under it.
    auto* nombre = EstiloKinemar::texto(panel, QStringLiteral("IRB 4400 de ABB"), Qt::white, EstiloKinemar::verdana(12));
    nombre->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    nombre->setGeometry(RectanguloTwips::rect(2520, 90, 2760, 375));
    EstiloKinemar::texto(panel, QStringLiteral("Coord. Cartesianas:"), EstiloKinemar::amarilloPalido)
        ->setGeometry(RectanguloTwips::rect(120, 3810, 1800, 255));
    coordenadas = EstiloKinemar::texto(panel, QStringLiteral("0, 0, 0"), Qt::white);
    coordenadas->setObjectName(QStringLiteral("coordenadas"));
    coordenadas->setGeometry(RectanguloTwips::rect(1920, 3810, 2400, 255));
    EstiloKinemar::texto(panel, QStringLiteral("Coord. Articulares:"), EstiloKinemar::amarilloPalido)
        ->setGeometry(RectanguloTwips::rect(120, 4110, 1800, 255));
    angulos = EstiloKinemar::texto(panel, QStringLiteral("0, 0, 0"), Qt::white);
    angulos->setObjectName(QStringLiteral("angulos"));
    angulos->setGeometry(RectanguloTwips::rect(1920, 4110, 2400, 255));
    leyenda = new LeyendaEjes(panel);
    leyenda->setGeometry(RectanguloTwips::rect(4380, 2820, 900, 840));
    leyenda->hide();

    // The bar's value goes straight to desplaza, from -72 at the far left to 72 at the far right.
    // A page step of 1 makes a click on the trough move one step.
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setGeometry(RectanguloTwips::rect(3180, 5475, 4410, 255));
    HScroll1->setRange(-giroMaximo, giroMaximo);
    HScroll1->setPageStep(1);
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int valor) {
        gl->puntoVista().desplaza(valor);
        gl->gl_Dibujar();
    });
    for (int i = 0; i < 3; ++i) {
        Rimlight5[size_t(i)] = new Rimlight(this, servicios);
        Rimlight5[size_t(i)]->setObjectName(QStringLiteral("Rimlight5(%1)").arg(i));
        // The axis buttons sit 300 twips apart; the third is at 7710 + 600 = 8310.
        Rimlight5[size_t(i)]->setGeometry(RectanguloTwips::rect(7710 + i * 300, 5475, 255, 255));
        connect(Rimlight5[size_t(i)], &Rimlight::Click, this, [this, i] { eligeEje(i); });
    }
    // The view reports its own coordinate texts, and the labels copy them on each change.
    connect(gl, &VistaKinemar::textosCambiados, this, [this] {
        coordenadas->setText(gl->coordenadas());
        angulos->setText(gl->angulos());
    });
}

void VentanaKinemar::construyeCalculos(ServiciosControl* servicios)
{
    QGroupBox* m = marco(this, QStringLiteral("Cálculos internos del robot"), RectanguloTwips::rect(60, 5790, 8520, 2010));
    const auto fila = [&](const QString& titulo, int arriba, const char* nombre, const QString& inicial) {
        etiqueta(m, titulo, RectanguloTwips::rect(180, arriba, 2460, 255));
        QLabel* valor = etiqueta(m, inicial, RectanguloTwips::rect(2700, arriba, 1500, 255), EstiloKinemar::azulOscuro);
        valor->setObjectName(QString::fromLatin1(nombre));
        return valor;
    };
    coordenadasDestino = fila(QStringLiteral("Coord. Cartesianas destino:"), 330, "coordenadasDestino", QStringLiteral("0, 0, 0"));
    angulosDestino = fila(QStringLiteral("Coord. Articulares destino:"), 645, "angulosDestino", QStringLiteral("0, 0, 0"));
    estadoRobot = fila(QStringLiteral("Estado del robot:"), 960, "estadoRobot", RobotKinemar::textoReposo);

    // PAUSA only forwards its value to the motion; the robot state is not touched.
    PAUSA = new option32(m, servicios);
    PAUSA->setObjectName(QStringLiteral("PAUSA"));
    PAUSA->setGeometry(RectanguloTwips::rect(180, 1380, 1500, 285));
    Rimlight7 = boton(m, "Rimlight7", servicios, RectanguloTwips::rect(2040, 1320, 1440, 405));
    connect(PAUSA, &option32::Click, this, [this] { movimiento.fijaPausa(PAUSA->valor()); });
    connect(Rimlight7, &Rimlight::Click, this, [this] { robot.RESET(); });

    etiqueta(m, QStringLiteral("Matriz homogenea total:"), RectanguloTwips::rect(4260, 270, 3000, 255));
    auto* caja = new QFrame(m);
    caja->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    caja->setGeometry(RectanguloTwips::rect(4260, 570, 4140, 1350));
    EstiloKinemar::fondoNegro(caja);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            QLabel* t = etiqueta(caja, QStringLiteral("0"),
                                 RectanguloTwips::rect(60 + j * 1005, 60 + i * 315, 945, 285), Qt::white);
            // Named T11 to T44 by row and column. T23 (i = 1, j = 2) sits at left 60 + 2010 = 2070
            // and top 60 + 315 = 375.
            t->setObjectName(QStringLiteral("T%1%2").arg(i + 1).arg(j + 1));
            t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            T[size_t(i)][size_t(j)] = t;
        }
}

void VentanaKinemar::colocaContenidos()
{
    iconoEncima(Rimlight1, DibujosKinemar::dimensiones());
    iconoEncima(Rimlight6, DibujosKinemar::alcance());
    iconoEncima(Rimlight11, DibujosKinemar::fotos());
    iconoEncima(Rimlight13, DibujosKinemar::ayuda());
    iconoEncima(Rimlight8, DibujosKinemar::acercaDe());
    Rimlight9->setPicture(DibujosKinemar::vaciar());
    Rimlight10->setPicture(DibujosKinemar::vaciar());
    iconoIzquierda(Rimlight2, DibujosKinemar::desplazamiento());
    iconoIzquierda(Rimlight4, DibujosKinemar::desplazamiento());
    iconoIzquierda(Rimlight3, DibujosKinemar::vista());
    iconoIzquierda(Rimlight7, IconosPeriferico::reset());
}

void VentanaKinemar::preparaVideo(const QString& carpetaAplicacion)
{
    // The path is kept even when the file is missing, so archivoVideo still reports it;
    // reproductor then stays null and conReproductor is false.
    video = QDir(carpetaAplicacion).filePath(nombreVideo);
    // Without the file there is nothing to play: the panel shows the view
    // alone.
    if (!QFileInfo(video).isFile())
        return;
    // The picture and the player are made only for a video: the media
    // back end loads with them, and it writes debug lines (its codec list)
    // to the terminal as it starts; those are dropped while it loads.
    // Made last, the picture lies over the view and its labels.
    SinDepuracion silencio;
    pantallaVideo = new QVideoWidget(gl->parentWidget());
    pantallaVideo->setObjectName(QStringLiteral("MediaPlayer1"));
    pantallaVideo->setGeometry(RectanguloTwips::rect(30, 30, 3585, 2685));
    // Hidden at first; the muestra lambda shows it only while a stream with video is playing.
    pantallaVideo->hide();
    reproductor = new QMediaPlayer(this);
    reproductor->setVideoOutput(pantallaVideo);
    // The picture shows over the view only while a video plays.
    const auto muestra = [this] {
        pantallaVideo->setVisible(reproductor->hasVideo()
                                  && reproductor->playbackState() == QMediaPlayer::PlayingState);
    };
    connect(reproductor, &QMediaPlayer::playbackStateChanged, this, muestra);
    connect(reproductor, &QMediaPlayer::hasVideoChanged, this, muestra);
    // On an error the picture hides at once, so the view behind it shows again.
    connect(reproductor, &QMediaPlayer::errorOccurred, pantallaVideo, &QWidget::hide);
    reproductor->setSource(QUrl::fromLocalFile(video));
    reproductor->play();
}

void VentanaKinemar::enlazaRobot()
{
    for (int i = 0; i < RobotKinemar::numCajas; ++i) {
        const auto c = RobotKinemar::Caja(i);
        cajas[size_t(i)]->setText(robot.texto(c));
        // textEdited fires only for user edits, not for setText, so a robot update cannot echo
        // back as an edit.
        connect(cajas[size_t(i)], &QLineEdit::textEdited, this, [this, c](const QString& texto) { robot.fijaTexto(c, texto); });
    }
    connect(&robot, &RobotKinemar::textoCambiado, this, [this](RobotKinemar::Caja c, const QString& texto) {
        // Skips equal texts so a box the user is typing in is not reset by the update its own edit
        // caused.
        if (cajas[size_t(c)]->text() != texto)
            cajas[size_t(c)]->setText(texto);
    });
    connect(&robot, &RobotKinemar::destinosCambiados, this, &VentanaKinemar::muestraDestinos);
    connect(&robot, &RobotKinemar::etiquetasTCambiadas, this, &VentanaKinemar::muestraEtiquetasT);
    connect(&robot, &RobotKinemar::estadoCambiado, this, [this] { estadoRobot->setText(robot.estadoRobot()); });
    // Each motion step redraws the view; tick() also redraws when a step moved the arm.
    connect(&movimiento, &MovimientoKinemar::paso, gl, &VistaKinemar::gl_Dibujar);
    connect(&protocolo, &ProtocoloKinemar::aviso, this, [this](const AvisoKinemar& aviso) { muestraAviso(aviso); });
    muestraDestinos();
    muestraEtiquetasT();
    estadoRobot->setText(robot.estadoRobot());
}

void VentanaKinemar::muestraDestinos()
{
    coordenadasDestino->setText(robot.coordenadasDestino());
    angulosDestino->setText(robot.angulosDestino());
}

void VentanaKinemar::muestraEtiquetasT()
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            T[size_t(i)][size_t(j)]->setText(robot.etiquetaT(i + 1, j + 1));
}

void VentanaKinemar::muestraAviso(const std::optional<AvisoKinemar>& aviso)
{
    // An empty optional shows nothing.
    if (aviso)
        dialogos.mensaje(aviso->texto, aviso->icono, aviso->titulo);
}

void VentanaKinemar::tick()
{
    if (movimiento.tick())
        gl->gl_Dibujar();
}

void VentanaKinemar::eligeEje(int i)
{
    for (int k = 0; k < 3; ++k)
        Rimlight5[size_t(k)]->setPresionado(k == i);
    gl->puntoVista().fijaEje(PuntoVistaKinemar::Eje(i));
}

void VentanaKinemar::reiniciaVista()
{
    option321->setValor(false);
    option322->setValor(false);
    gl->reiniciaVista();
    leyenda->hide();
    {
        // Blocking signals stops the reset value from calling desplaza and causing an extra
        // redraw; the view was already reset by gl->reiniciaVista.
        const QSignalBlocker sinAviso(HScroll1);
        HScroll1->setValue(0);
    }
    eligeEje(0);
}

void VentanaKinemar::activada()
{
    // A no-op unless fijaRecalculo was called since the last recompute.
    if (recalculo)
        recalcula();
}

void VentanaKinemar::recalcula()
{
    // The flag goes first: a message below may re-activate the window.
    recalculo = false;
    // Matrices first: muestraT, muestraDestinos and matrizT below all read from them.
    robot.calculaMatrices();
    robot.muestraT();
    const std::optional<AvisoKinemar> aviso = robot.muestraDestinos();
    reiniciaVista();
    gl->gl_Dibujar();
    const RobotKinemar::Angulos& q = robot.anguloActual();
    for (int i = 0; i < RobotKinemar::numArticulaciones; ++i)
        robot.fijaTexto(RobotKinemar::Caja(RobotKinemar::Text1 + i), NumerosKinemar::corto(q[size_t(i)]));
    const Matriz4& matriz = robot.matrizT();
    // Boxes 4 to 6 get rows 1 to 3 of the matrix's column 4, formatted with 0.
    for (int i = 0; i < 3; ++i)
        robot.fijaTexto(RobotKinemar::Caja(RobotKinemar::Text4 + i), NumerosKinemar::formato(matriz(i + 1, 4), 0));
    // The notice is shown last, after every box and label is up to date.
    muestraAviso(aviso);
}

void VentanaKinemar::changeEvent(QEvent* evento)
{
    VentanaPeriferico::changeEvent(evento);
    // Only a change that leaves this window active counts.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow())
        activada();
}

void VentanaKinemar::closeEvent(QCloseEvent* evento)
{
    // The program ends with its main window; the help window goes with it.
    if (ventanaAyuda)
        ventanaAyuda->close();
    VentanaPeriferico::closeEvent(evento);
}

void VentanaKinemar::showEvent(QShowEvent* evento)
{
    VentanaPeriferico::showEvent(evento);
    // Not every window system activates a new window: the first showing
    // counts as an activation.
    QTimer::singleShot(0, this, &VentanaKinemar::activada);
}

void VentanaKinemar::abreDimensiones()
{
    VentanaDimensiones ventana(robot, servicios, this);
    // The flag is set before exec, so the activada call afterwards recomputes with the lengths
    // that the dialog's done() wrote.
    fijaRecalculo();
    ventana.exec();
    // Called directly because leaving a modal dialog may not re-activate this window; if it does,
    // the cleared flag prevents a second recompute.
    activada();
}

void VentanaKinemar::abreAlcance()
{
    VentanaAlcance ventana(robot, dialogos, servicios, this);
    ventana.exec();
    // Recomputes only when something set the flag while the dialog was open.
    activada();
}

void VentanaKinemar::abreFotos()
{
    VentanaFotos ventana(servicios, this);
    ventana.exec();
    activada();
}

void VentanaKinemar::abreAyuda()
{
    // Created once and reused. If it is destroyed, the QPointer becomes null and the next click
    // makes a new one.
    if (!ventanaAyuda)
        ventanaAyuda = new VentanaAyuda(this);
    ventanaAyuda->show();
    ventanaAyuda->raise();
    ventanaAyuda->activateWindow();
}

void VentanaKinemar::abreAutor()
{
    VentanaAutor ventana(servicios, this);
    ventana.exec();
    activada();
}
