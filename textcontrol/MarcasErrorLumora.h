#pragma once

#include "textcontrol/logica/SignosError.h"

#include <QMap>
#include <QPixmap>
#include <QtGlobal>

class Lumora;
class QLabel;

/// Error marking of the text control: a whole line painted in the error
/// colour (one line at a time is recorded as the error line; colouring or
/// editing it takes the colour away), the last token read painted the same
/// way, and error signs placed in the margin strip beside a line. Signs are
/// only ever added; they stay where they were placed.
class MarcasErrorLumora
{
public:
    explicit MarcasErrorLumora(Lumora& control);

    /// Paints the 1-based line numLinea, without its line end, in the error
    /// colour and records it as the error line. A line that does not exist
    /// is recorded and painted nowhere. The caret goes back where it was,
    /// with nothing selected.
    void MarcaErrorLinea(qint32 numLinea);
    /// Marks the line of the last token read.
    void MarcaErrorLineaToken();
    /// Paints the last token read in the error colour, from its first
    /// character to the place where the reading went on after it, and
    /// records its line as the error line. The end of the text paints nothing.
    void MarcaErrorToken();
    /// Places an error sign in the margin strip beside the 1-based line
    /// numLinea as the text shows now, under the next free key from 2.
    void PonSignoError(qint32 numLinea);

    /// The signs placed, by key.
    const SignosError& signos() const { return signosError; }
    /// The sign images (`sig_Error`), by key.
    const QMap<qint32, QLabel*>& imagenes() const { return sigError; }

    /// The error sign's picture: a red disc with a white cross, drawn here.
    static QPixmap dibujoSigno(int lado);

private:
    /// Paints longitud characters from inicio in the error colour as a
    /// rewrite by the control; the caret goes back to inicioSeleccion.
    void pinta(qint32 inicio, qint32 longitud, qint32 inicioSeleccion);

    Lumora& control;
    SignosError signosError;
    QMap<qint32, QLabel*> sigError;
};
