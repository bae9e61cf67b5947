#pragma once

#include "core/ImagenMemoria.h"

#include <QObject>

class PantallaCaracteres;

/// Keeps the character screen in step with what is written to memory: the
/// 30 bytes from FFE2h to FFFFh are two rows of 15 characters (each byte the
/// character of that code in the Windows ANSI set, the lowest address at
/// the left). Whenever bytes written to those addresses are announced (or a
/// failed transaction puts bytes back), both rows are drawn again from the
/// image, whichever byte changed; changes below FFE2h never redraw. Clearing
/// pages does not draw: the screen shows what was last written to it until
/// the next write or run, as the panel always has.
class ObservadorPantalla : public QObject, private ImagenMemoria::Observador
{
    Q_OBJECT

public:
    /// The first screen address and the screen's shape.
    static constexpr quint16 primeraDireccion = 0xFFE2;
    static constexpr int numFilas = 2;
    static constexpr int numColumnas = 15;

    explicit ObservadorPantalla(const ImagenMemoria& imagen, QObject* padre = nullptr);
    ~ObservadorPantalla() override;

    /// The screen to draw on; null for none.
    void fijaPantalla(PantallaCaracteres* pantalla) { destino = pantalla; }
    PantallaCaracteres* pantalla() const { return destino; }

    /// Draws both rows from the image now. Throws ErrorMemoria when no image
    /// is open.
    void redibuja();

    /// While one of these lives, changes are not drawn (the caller draws
    /// the screen itself right after).
    class Pausa
    {
    public:
        explicit Pausa(ObservadorPantalla& o) : observador(o), antes(o.pausado) { o.pausado = true; }
        ~Pausa() { observador.pausado = antes; }
        Pausa(const Pausa&) = delete;
        Pausa& operator=(const Pausa&) = delete;

    private:
        ObservadorPantalla& observador;
        bool antes;
    };

private:
    void imagenCambiada(quint16 desde, quint16 hasta, ImagenMemoria::Cambio cambio) override;

    const ImagenMemoria& imagen;
    PantallaCaracteres* destino = nullptr;
    bool pausado = false;
};
