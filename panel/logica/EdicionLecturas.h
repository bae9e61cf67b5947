#pragma once

#include "core/EstadoMaquina.h"

#include <QString>

class ModeloTraza;
class ServicioDialogos;

/// The front panel's hand edits of the machine state, without the window:
/// the byte, word and flag dialogs of the readouts and the start-address
/// dialog of the PC box. An empty answer or Cancel changes nothing; an
/// answer that is not of the readout's form gets a message and changes
/// nothing either. An edit changes only the readout's text.
class EdicionLecturas
{
public:
    /// How a readout is edited.
    enum class Tipo {
        Ninguno, ///< no dialog (I_MEM, I_ALU, the boxes)
        Byte,    ///< two hex digits and "h"
        Palabra, ///< four hex digits and "h"
        Bandera, ///< "0" or "1"
    };

    /// A key in the PC box closes the open root of `traza` (none: no trace).
    EdicionLecturas(ServicioDialogos& dialogos, EstadoMaquina& estado, ModeloTraza* traza = nullptr);

    static Tipo tipo(EstadoMaquina::Lectura lectura);
    /// The dialog's prompt for a readout; empty when it has no dialog.
    static QString pregunta(EstadoMaquina::Lectura lectura);

    /// Runs the readout's dialog (none for a readout without one). For I_PC
    /// the PC box takes the new address too. Returns true when the readout
    /// changed its text.
    bool edita(EstadoMaquina::Lectura lectura);
    /// The start-address dialog of the PC box: a 16-bit hex address, or the
    /// message "Error en la imputación de la posición inicial".
    bool dialogoPosicionInicial();
    /// A key was released in the PC box: the next instruction opens a new
    /// trace root.
    void teclaLiberadaEnPC();

private:
    bool editaByte(EstadoMaquina::Lectura lectura);
    bool editaPalabra(EstadoMaquina::Lectura lectura);
    bool editaBandera(EstadoMaquina::Lectura lectura);
    void avisa(const QString& texto);

    ServicioDialogos& dialogos;
    EstadoMaquina& estado;
    ModeloTraza* traza;
};
