#pragma once

#include "peripherals/kinemar/logica/RobotKinemar.h"
#include "peripherals/ventanas/VentanaPeriferico.h"
#include "peripherals/kinemar/VentanaAyuda.h"
#include "peripherals/kinemar/VistaKinemar.h"

#include <QPointer>

#include <array>

class ClientePeriferico;
class MovimientoKinemar;
class ProtocoloKinemar;
class QLabel;
class QLineEdit;
class QMediaPlayer;
class QScrollBar;
class QVideoWidget;
class Rimlight;
class ServicioDialogos;
class ServiciosControl;
class option32;

/// Kinemar's main window `periferico`: the tool bar of the windows, the
/// direct and inverse kinematics boxes, the 3-D view with its options and
/// its scroll bar, and the robot's internal calculations (destination,
/// state, pause, RESET and the total matrix). Its controls only bind to the
/// robot, its motion and its protocol.
///
/// The first activation after start-up, and the first after the dimensions
/// window, recompute everything: the matrices and labels, the destination
/// of the direct kinematics boxes, the view (reset), and the boxes from the
/// current angles.
class VentanaKinemar : public VentanaPeriferico
{
    Q_OBJECT

public:
    /// The video the view panel plays when it is in the application folder.
    static const QString nombreVideo; ///< "IRB 4400 pequeño.avi"

    VentanaKinemar(RobotKinemar& robot, ProtocoloKinemar& protocolo, MovimientoKinemar& movimiento,
                   ClientePeriferico& cliente, ServicioDialogos& dialogos, const QString& carpetaAplicacion,
                   ServiciosControl* servicios = nullptr,
                   VistaKinemar::Superficie superficie = VistaKinemar::Superficie::Automatica,
                   QWidget* padre = nullptr);
    ~VentanaKinemar() override;

    /// Asks for a recompute at the next activation.
    void fijaRecalculo() { recalculo = true; }
    bool recalculoPendiente() const { return recalculo; }
    /// The window became active: recomputes when asked to.
    void activada();

    /// One tick of the motion timer, as the timer makes it: a step of the
    /// arm and, when it moved, a redraw of the view.
    void tick();

    /// The windows of the tool bar. The dimensions, joint-ranges,
    /// photographs and about windows are modal; help is not.
    void abreDimensiones();
    void abreAlcance();
    void abreFotos();
    void abreAyuda();
    void abreAutor();
    /// The help window, once opened.
    VentanaAyuda* ayuda() const { return ventanaAyuda; }

    /// Resets the view (`reiniciaVista`): options off, legend hidden, scroll
    /// bar at 0, axis X.
    void reiniciaVista();

    VistaKinemar* vista() const { return gl; }
    /// The video file given to the player (the application folder and
    /// `nombreVideo`).
    const QString& archivoVideo() const { return video; }
    /// Whether a player was made (the video file exists).
    bool conReproductor() const { return reproductor != nullptr; }

protected:
    void changeEvent(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void construyeBarra(ServiciosControl* servicios);
    void construyeCinematica(ServiciosControl* servicios);
    void construyePanelVista(ServiciosControl* servicios, VistaKinemar::Superficie superficie);
    void construyeCalculos(ServiciosControl* servicios);
    void preparaVideo(const QString& carpetaAplicacion);
    void colocaContenidos();
    void enlazaRobot();
    void recalcula();
    void muestraAviso(const std::optional<AvisoKinemar>& aviso);
    void eligeEje(int i);
    void muestraEtiquetasT();
    void muestraDestinos();

    RobotKinemar& robot;
    ProtocoloKinemar& protocolo;
    MovimientoKinemar& movimiento;
    ServicioDialogos& dialogos;
    ServiciosControl* servicios;
    bool recalculo = false;
    QString video;

    Rimlight* Rimlight1 = nullptr;  ///< "Dimensiones"
    Rimlight* Rimlight6 = nullptr;  ///< "Alcance"
    Rimlight* Rimlight11 = nullptr; ///< "Fotos"
    Rimlight* Rimlight13 = nullptr; ///< "Ayuda"
    Rimlight* Rimlight8 = nullptr;  ///< "Acerca de..."
    std::array<QLineEdit*, RobotKinemar::numCajas> cajas {};
    Rimlight* Rimlight9 = nullptr;  ///< empties q1 to q3
    Rimlight* Rimlight2 = nullptr;  ///< direct kinematics "Desplazamiento"
    Rimlight* Rimlight10 = nullptr; ///< empties X, Y, Z
    Rimlight* Rimlight4 = nullptr;  ///< inverse kinematics "Desplazamiento"
    option32* option321 = nullptr;  ///< "Mostar Sistemas"
    option32* option322 = nullptr;  ///< "Modelo Alámbrico"
    Rimlight* Rimlight3 = nullptr;  ///< "Reiniciar pto. vista"
    VistaKinemar* gl = nullptr;
    QWidget* leyenda = nullptr;
    QLabel* coordenadas = nullptr;
    QLabel* angulos = nullptr;
    QVideoWidget* pantallaVideo = nullptr;
    QMediaPlayer* reproductor = nullptr;
    QScrollBar* HScroll1 = nullptr;
    std::array<Rimlight*, 3> Rimlight5 {}; ///< axis buttons X, Y, Z
    QLabel* coordenadasDestino = nullptr;
    QLabel* angulosDestino = nullptr;
    QLabel* estadoRobot = nullptr;
    option32* PAUSA = nullptr;
    Rimlight* Rimlight7 = nullptr; ///< "RESET"
    std::array<std::array<QLabel*, 4>, 4> T {};
    QPointer<VentanaAyuda> ventanaAyuda;
};
