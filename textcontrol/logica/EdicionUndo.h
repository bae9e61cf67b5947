#pragma once

#include <QString>
#include <QtGlobal>

/// One edit of the text box that takes its text to the text of an undo
/// snapshot: at inicio, remove quitar characters and put in poner (black).
struct EdicionUndo
{
    qint32 inicio = 0;       ///< where the edit starts
    qint32 quitar = 0;       ///< characters removed from inicio
    QString poner;           ///< text put in at inicio
    bool selecciona = false; ///< leave poner selected (else the caret goes after it)
    bool pegado = false;     ///< poner is coloured at the next line change

    /// texto after the edit.
    QString aplicadaA(const QString& texto) const
    {
        return texto.left(inicio) + poner + texto.mid(qsizetype(inicio) + quitar);
    }
};
