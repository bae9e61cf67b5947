#pragma once

#include <QString>

/// Trimming as the system's texts are trimmed everywhere (addresses, hex
/// values, link frames and replies): only spaces count as blanks.
class Blancos
{
public:
    /// The text without leading and trailing spaces (tabs and line ends stay).
    static QString quita(const QString& texto);
};
