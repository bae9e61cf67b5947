#pragma once

#include <QString>
#include <QtGlobal>

/// One undo snapshot: the state of the text right after a recorded change.
/// The text is implicitly shared, so snapshots of an unchanged text share it.
class UndoElement
{
public:
    qint32 SelStart = 0; ///< selection start of the text box after the change
    qint32 TextLen = 0;  ///< length of the text after the change (line ends count two)
    QString Text;        ///< the whole text after the change
};
