/*
 * Each of the eight font attributes gets its stored key here, and one attribute at a time can be
 * compared with another font or copied from it. The font converts to a Qt font, and sizes are
 * rounded to four decimals. Copying Bold also sets Weight, and copying Weight also sets Bold, so
 * the two never disagree after a copy.
 */
#include "textcontrol/logica/FuenteLumora.h"

#include <QFont>

#include <algorithm>
#include <cmath>

QString FuenteLumora::clave(Atributo atributo)
{
    switch (atributo) {
    case Bold: return QStringLiteral("FontBold");
    case Charset: return QStringLiteral("FontCharset");
    case Italic: return QStringLiteral("FontItalic");
    case Name: return QStringLiteral("FontName");
    case Size: return QStringLiteral("FontSize");
    case Strikethrough: return QStringLiteral("FontStrikethrough");
    case Underline: return QStringLiteral("FontUnderline");
    case Weight: return QStringLiteral("FontWeight");
    }
    // Reached only by a value outside the enum, which has no key.
    return QString();
}

bool FuenteLumora::igualEn(Atributo atributo, const FuenteLumora& otra) const
{
    switch (atributo) {
    case Bold: return negrita == otra.negrita;
    case Charset: return juego == otra.juego;
    case Italic: return cursiva == otra.cursiva;
    case Name: return nombre == otra.nombre;
    case Size: return tamanio == otra.tamanio;
    case Strikethrough: return tachada == otra.tachada;
    case Underline: return subrayada == otra.subrayada;
    case Weight: return peso == otra.peso;
    }
    // A value outside the enum counts as equal, so nothing gets copied for it.
    return true;
}

void FuenteLumora::copiaDe(Atributo atributo, const FuenteLumora& otra)
{
    switch (atributo) {
    case Bold:
        negrita = otra.negrita;
        // Bold true gives 700 and false gives 400, even when the weight was 600 before.
        peso = negrita ? 700 : 400;
        break;
    case Charset: juego = otra.juego; break;
    case Italic: cursiva = otra.cursiva; break;
    case Name: nombre = otra.nombre; break;
    // Rounded again, so the size keeps four decimals even when otra's size was set without
    // rounding.
    case Size: tamanio = redondeaTamanio(otra.tamanio); break;
    case Strikethrough: tachada = otra.tachada; break;
    case Underline: subrayada = otra.subrayada; break;
    case Weight:
        peso = otra.peso;
        // A weight of 650 is not bold; 700 or 900 is.
        negrita = peso >= 700;
        break;
    }
}

QFont FuenteLumora::aQFont() const
{
    QFont fuente;
    fuente.setFamily(nombre);
    if (tamanio > 0)
        fuente.setPointSizeF(tamanio);
    // Qt's weight range is 1 to 1000: a stored 0 becomes 1 and 1200 becomes 1000.
    fuente.setWeight(QFont::Weight(std::clamp<int>(peso, 1, 1000)));
    fuente.setItalic(cursiva);
    fuente.setUnderline(subrayada);
    fuente.setStrikeOut(tachada);
    return fuente;
}

double FuenteLumora::redondeaTamanio(double puntos)
{
    // For example, 10.123456 becomes 101234.56, rounds to 101235 and gives 10.1235.
    return std::round(puntos * 10000.0) / 10000.0;
}
