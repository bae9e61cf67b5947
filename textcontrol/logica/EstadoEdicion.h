#pragma once

#include <QtGlobal>

/// The editing state of one text control: what the editing pipeline keeps
/// between the events of the text box. Lines here are counted as the fields
/// say (some 0-based, some 1-based), positions with line ends as two characters.
struct EstadoEdicion
{
    /// The control itself is rewriting colours or text; every event of the
    /// text box is ignored meanwhile.
    bool ocupado = false;
    /// The caret line was edited and painted plain since it was last coloured.
    bool lineaModificada = true;
    /// 1-based line painted in the error colour, -1 when none.
    qint32 lineaError = -1;
    /// Line count of the text box at the last change (0 before any).
    qint32 numLineas = 0;
    /// Line count at the change before.
    qint32 numLineasAnterior = 1;
    /// Shift+Insert was pressed since the last selection change.
    bool pegadoPendiente = false;
    /// 0-based caret line recorded at the last line change.
    qint32 lineaAnterior = 0;
    /// Selection start recorded at the last line change.
    qint32 inicioLineaAnterior = 0;
};
