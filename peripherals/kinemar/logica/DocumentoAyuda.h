#pragma once

#include <QList>
#include <QString>

/// The protocol document of the help window: runs of text, bold or plain,
/// in the order they are written. Line breaks are "\n".
class DocumentoAyuda
{
public:
    struct Tramo {
        bool negrita = false;
        QString texto;
    };

    static QList<Tramo> tramos();
    /// The whole text without its styles.
    static QString texto();
};
