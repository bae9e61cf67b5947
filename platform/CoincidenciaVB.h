#pragma once

#include <QString>
#include <QtGlobal>

/// One match of a regular expression, as the VBScript match object offers it.
struct CoincidenciaVB
{
    qint32 FirstIndex = 0; ///< 0-based offset of the match in the searched text
    qint32 Length = 0;     ///< number of UTF-16 code units matched
    QString Value;         ///< the matched text
};
