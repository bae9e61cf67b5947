#pragma once

#include <QString>
#include <QStringView>

/// A text ready to be searched by ExpresionVB. PCRE2 refuses UTF-16 with
/// unpaired surrogates, so such a text is searched in a copy where each of
/// them is replaced by U+FFFD: the length and every offset stay the same.
/// Checking once here lets many expressions search one long text without
/// checking it again each time.
class SujetoVB
{
public:
    /// Checks texto, which must outlive this object.
    explicit SujetoVB(QStringView texto);

    /// The text to hand to the engine: texto itself, or the cleaned copy.
    QStringView vista() const { return limpio.isNull() ? original : QStringView(limpio); }

private:
    QStringView original;
    QString limpio;
};
