/*
 * Fills one contiguous char16_t buffer with every hex text back to back, then builds QStrings that
 * view slices of it without copying. The fill order must match the inicio offsets in the header,
 * which recover a value from where its text lies.
 */
#include "core/TablaTextos.h"

#include "platform/Hex.h"

TablaTextos::TablaTextos()
    : caracteres(total)
{
    char16_t* p = caracteres.data();
    for (quint32 v = 0; v < 256; ++v)
        bytesH[v] = formatea(p, v, 2, true);
    for (quint32 v = 0; v < 256; ++v)
        bytes[v] = formatea(p, v, 2, false);
    palabrasH.resize(65536);
    palabras.resize(65536);
    for (quint32 v = 0; v < 65536; ++v)
        palabrasH[v] = formatea(p, v, 4, true);
    for (quint32 v = 0; v < 65536; ++v)
        palabras[v] = formatea(p, v, 4, false);
    const char* const textosFijos[numFijos] = {"0", "1", "+", "-", "AND", "OR", "XOR", "NOT", "-1", "+1"};
    for (int i = 0; i < numFijos; ++i) {
        char16_t* inicio = p;
        for (const char* c = textosFijos[i]; *c; ++c) {
            // Checked before each fixed character, since these come after all the numeric texts.
            if (p == caracteres.data() + total)
                qFatal("TablaTextos: the fixed texts do not fit");
            *p++ = char16_t(*c);
        }
        fijos[size_t(i)] = QString::fromRawData(reinterpret_cast<const QChar*>(inicio), p - inicio);
    }
}

QString TablaTextos::formatea(char16_t*& p, quint32 valor, int cifras, bool conH)
{
    char16_t* inicio = p;
    // Digits are written from the right, one nibble each: 0x1A2 with 4 digits becomes "01A2".
    for (int i = cifras - 1; i >= 0; --i, valor >>= 4)
        inicio[i] = char16_t(Hex::digitos[valor & 15]);
    p += cifras;
    if (conH)
        *p++ = u'h';
    return QString::fromRawData(reinterpret_cast<const QChar*>(inicio), p - inicio);
}
