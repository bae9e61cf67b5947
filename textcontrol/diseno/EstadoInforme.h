#pragma once

#include <QString>

class gramatica;
class pilaTokens;

/// The report window's state, one copy for the whole library: the grammar
/// on show with the lexer that came with it (both set only while the window
/// is open) and the folder last chosen in the folder window.
struct EstadoInforme
{
    /// The grammar the report window shows; null while none is open.
    gramatica* gramaticaInforme = nullptr;
    /// The lexer handed over with it.
    pilaTokens* tokensInforme = nullptr;
    /// The folder chosen in the folder window; "" when it was cancelled.
    QString dirDestinoElegido;
};
