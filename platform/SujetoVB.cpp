#include "platform/SujetoVB.h"

namespace {

/// Index of the first surrogate of texto, or its size when there is none.
/// Branch-free over blocks so that the common case (none) runs fast.
qsizetype primerSurrogado(QStringView texto)
{
    const char16_t* datos = texto.utf16();
    const qsizetype n = texto.size();
    constexpr qsizetype bloque = 64;
    qsizetype i = 0;
    for (; i + bloque <= n; i += bloque) {
        unsigned hay = 0;
        for (qsizetype k = 0; k < bloque; ++k)
            hay |= unsigned((datos[i + k] & 0xF800) == 0xD800);
        if (hay)
            break;
    }
    for (; i < n; ++i) {
        if ((datos[i] & 0xF800) == 0xD800)
            return i;
    }
    return n;
}

} // namespace

SujetoVB::SujetoVB(QStringView texto) : original(texto)
{
    const qsizetype n = texto.size();
    qsizetype i = primerSurrogado(texto);
    // Pairs are fine; only a surrogate without its partner needs the copy.
    for (; i < n; ++i) {
        const QChar c = texto[i];
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < n && texto[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (limpio.isNull())
            limpio = texto.toString();
        limpio[i] = QChar::ReplacementCharacter;
    }
}
