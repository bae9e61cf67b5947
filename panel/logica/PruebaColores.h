#pragma once

#include "platform/Aviso.h"

#include <QString>

#include <functional>

/// The start-up check of the display's colour depth: Vescora runs only on a
/// display of 16 bits per pixel (2^bits × planes between 65000 and 65540
/// colours) and refuses any other with a critical message, which the
/// start-up shows.
class PruebaColores
{
public:
    /// What the display reports.
    struct Profundidad {
        int bitsPorPixel = 0;
        int planos = 1;
    };
    /// Reads the display's depth; tests give their own.
    using Fuente = std::function<Profundidad()>;

    /// Outcome of the check.
    enum class Resultado {
        Aceptada, ///< exactly 16 bits per pixel
        Inferior, ///< fewer colours than 16 bits give
        Superior, ///< more colours than 16 bits give
    };

    /// The title of both refusal messages.
    static const QString titulo;
    /// The refusal message for a result (empty for Aceptada).
    static QString mensaje(Resultado resultado);
    /// The refusal's box: the message, the critical icon and the title.
    static Aviso aviso(Resultado resultado);
    /// 2 to the power of bits, times planes.
    static double colores(const Profundidad& p);

    /// Runs the check as the start-up window does: reads the depth, refuses
    /// too few colours; reads it again, refuses too many.
    static Resultado comprueba(const Fuente& fuente);
};
