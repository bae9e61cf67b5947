#pragma once

#include "panel/logica/PruebaColores.h"
#include "panel/VentanaCargando.h"

#include <QObject>
#include <QPointer>

#include <memory>

class Generico;
class Maquina;
class SelectorFicheros;
class ServicioDialogos;
class VentanaPrincipal;

/// How Vescora starts: the start-up window checks the display's colour
/// depth (anything but 16 bits per pixel is refused and the program ends
/// with no other window); on its first activation it loads the main window,
/// writes the banner on the character screen, closes itself and shows the
/// main window. When the memory image cannot be opened the user is told and
/// the program ends in order.
///
/// The hand-over may run before the event loop does (showing the start-up
/// window lets pending events run), so the outcome is kept, not only
/// signalled: `ejecuta` ends with a failure status however early it came.
class Arranque : public QObject
{
    Q_OBJECT

public:
    Arranque(Generico& generico, ServicioDialogos& dialogos, Maquina& maquina, SelectorFicheros& selector,
             PruebaColores::Fuente profundidad, QString rutaAplicacion, bool temporizadoresReales = true,
             QObject* padre = nullptr);
    ~Arranque() override;

    /// Creates the start-up window and checks the depth. False when the
    /// program must end (the refusal has been shown); otherwise the window
    /// is shown and the hand-over follows on its first activation.
    bool inicia();
    /// The hand-over; runs once, on the start-up window's first activation.
    void traspaso();
    /// The whole start-up and then the event loop. Returns the process's
    /// exit status: 1 when the start-up failed (the depth was refused or the
    /// main window could not load), otherwise what the event loop returns.
    int ejecuta();

    /// How the start-up stands.
    enum class Estado {
        EnCurso,   ///< not ended yet
        Terminado, ///< the main window is shown
        Fallido,   ///< the program must end with a failure status
    };
    Estado estado() const { return situacion; }

    VentanaCargando* cargando() const { return ventanaCargando; }
    VentanaPrincipal* principal() const { return ventanaPrincipal.get(); }

Q_SIGNALS:
    /// The start-up ended: the main window is shown (true), or the program
    /// must end (false).
    void terminado(bool bien);

private:
    Generico& generico;
    ServicioDialogos& dialogos;
    Maquina& maquina;
    SelectorFicheros& selector;
    PruebaColores::Fuente profundidad;
    QString rutaAplicacion;
    bool temporizadoresReales;
    QPointer<VentanaCargando> ventanaCargando;
    std::unique_ptr<VentanaPrincipal> ventanaPrincipal;
    bool traspasado = false;
    Estado situacion = Estado::EnCurso;
};
