#pragma once

#include "core/Ejecutor.h"
#include "core/ElementoEnlace.h"
#include "core/EstadoMaquina.h"
#include "core/ImagenMemoria.h"
#include "core/ObservadorPantalla.h"

#include <QObject>
#include <QString>

#include <array>

class PantallaCaracteres;

/// The machine: its readouts, its memory image, the link item, the port
/// table, the ALU's remembered sign and the executor that works on them.
/// The main window, the tests and the benchmarks each hold one and hand it
/// to whoever needs it.
///
/// Memory is bytes from the executor down to the file: text becomes a byte
/// only where a person typed it (`escribeMemoria` with texts). The image
/// announces every change; the machine keeps the character screen in step
/// with it and notes `memoriaModificada`.
///
/// A reply in the link item (one to four hex digits) goes into register A
/// as soon as it arrives, whoever carries it to the item.
class Maquina : public QObject, private ImagenMemoria::Observador
{
    Q_OBJECT

public:
    static constexpr int numPuertos = 256;
    /// What a free port holds: "NULL".
    static const QString puertoLibre;

    explicit Maquina(QObject* padre = nullptr);
    ~Maquina() override;
    Maquina(const Maquina&) = delete;
    Maquina& operator=(const Maquina&) = delete;

    /// The readouts.
    EstadoMaquina estado;
    /// The working memory image; closed until one is opened.
    ImagenMemoria baseDatosMemoria;
    /// The link item "inOut".
    ElementoEnlace inOut;
    /// Peripheral name per port, "NULL" when free.
    std::array<QString, numPuertos> puertos;
    /// Bit 7 of the last arithmetic result, for the sign-change flag.
    int signoAnterior = 0;
    /// Memory changed since the fragment viewer last looked (every write
    /// and every clear sets it).
    bool memoriaModificada = false;
    /// Runs the instructions on all of the above.
    Ejecutor ejecutor;

    /// The state the main window's load gives the machine: every port free
    /// and the remembered sign 0. Readouts and memory are left alone.
    void iniciaEstado();

    // --- Memory ---------------------------------------------------------

    /// The cell at an address given as hex text (blanks, lower case and
    /// fewer than four digits allowed): two upper-case digits.
    /// Throws ErrorMemoria when no image is open or the address is not hex.
    QString leeMemoria(const QString& direccion) const;
    /// Stores a byte typed as one or two hex digits (one digit is stored as
    /// two) at an address typed as hex text. Anything else is refused with
    /// ErrorMemoria and nothing changes.
    void escribeMemoria(const QString& direccion, const QString& valor);
    /// Stores a byte.
    void escribeMemoria(quint16 direccion, quint8 valor) { baseDatosMemoria.escribe(direccion, valor); }
    /// Stores 00 in FFE2h to FFFFh, in one transaction, without drawing the
    /// screen (the caller writes the banner on it next).
    void borraDisplayMemoria();
    /// The message for a value that cannot be stored at an address.
    static QString valorNoValido(quint16 direccion, QStringView valor);

    // --- Character screen -------------------------------------------------

    /// The screen memory draws on; null for none.
    void fijaPantalla(PantallaCaracteres* pantalla) { observador.fijaPantalla(pantalla); }
    PantallaCaracteres* pantalla() const { return observador.pantalla(); }
    /// Draws both screen rows from the image now (throws ErrorMemoria when
    /// none is open and there is a screen).
    void redibujaPantalla() { observador.redibuja(); }

private:
    quint16 direccionDe(const QString& texto) const;
    /// Every change of memory marks it modified.
    void imagenCambiada(quint16 desde, quint16 hasta, ImagenMemoria::Cambio cambio) override;

    ObservadorPantalla observador;
};
