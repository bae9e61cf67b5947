#pragma once

#include <QString>

/// How a program ends when its X display cannot be opened, or goes away
/// while it runs: with one sentence of its own on standard error that names
/// the display, and the status 1.
///
/// Qt itself would end the first case in an abort, after lines that send the
/// user to reinstall the program, and the second after a question about the
/// X server; a display lost while Qt starts on it can end in an abort or a
/// crash, or in the X library's own lines. Each is told where it is reported,
/// so that nothing can come between a check and the failure: Qt's warning
/// that it could not connect to the display, followed by its fatal message
/// that no platform could start; its warning that the X connection broke;
/// the X library's handler of a lost connection; anything Qt says once its
/// connection has failed; and a crash while the display's server is gone.
/// Every write of a memory image is in its file when the call returns, so
/// the program ends at once and loses nothing.
///
/// The reason an X server gives for refusing a connection is written to
/// standard error by the X library itself, before Qt says anything. So what
/// reaches standard error while the application object is made is held
/// back: it gives the program's sentence its reason when the display could
/// not be opened, and goes out as it was otherwise.
class PantallaPerdida
{
public:
    /// Called before the application object is made, after MensajesQt's:
    /// the program's name for its sentences (`programa`, such as "Lampex")
    /// and its arguments, where "-display" may name the display.
    static void prepara(const QString& programa, int argc, char** argv);

    /// Called once the application object is made: what was held back goes
    /// out. The display is watched for as long as the program runs.
    static void abierta();
};
