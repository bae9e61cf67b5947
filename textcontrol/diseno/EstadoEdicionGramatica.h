#pragma once

#include "textcontrol/diseno/FuncionLumora.h"

#include <QString>

/// The grammar of one text control while the design-time windows work on
/// it. A control exports its grammar source, test code, functions and
/// edited flag here when a property page starts on it, the grammar editor
/// and the test window read and write only these fields, and the control
/// takes them back when the page closes. One copy serves the whole library,
/// so it holds one control's grammar at a time.
struct EstadoEdicionGramatica
{
    QString contenidoGEdicion;    ///< grammar source
    QString codigoPruebaEdicion;  ///< test code
    ListaFunciones funcionesEdicion; ///< the control's functions; null when none was handed over
    bool pendienteGuardarEdicion = false; ///< the grammar source was edited and not saved
};
