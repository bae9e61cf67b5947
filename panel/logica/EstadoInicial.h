#pragma once

#include <QString>

class Generico;
class Maquina;
class TablaProgramas;
class TrazaEjecucion;

/// The state the main window's load sets up, without the window: both trace
/// counters at 0, the application folder, the working memory image
/// "memoria.mdb" in it (created blank when missing, its user's alone) open
/// in the machine, an empty program table, every port free, the ALU's sign
/// at 0, the trace grid with its default columns and "Memoria.mdb" as the
/// image's name. The window then shows it (lamps, toggles, bus marks).
class EstadoInicial
{
public:
    /// The working image's file name in the application folder.
    static const QString nombreImagen; ///< "memoria.mdb"

    /// Sets everything up. When the memory image cannot be opened nothing
    /// else is touched, and the message for the user comes back (the
    /// program cannot go on); otherwise the message is empty.
    static QString aplica(Generico& generico, Maquina& maquina, TablaProgramas& tabla, TrazaEjecucion& traza,
                          const QString& rutaAplicacion);
};
