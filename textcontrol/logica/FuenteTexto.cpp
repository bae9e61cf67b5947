/*
 * The reference fields are bound to the fields of the shared description, so reading them shows
 * every later change. Each setter builds a copy of the font with one field changed. cambia then
 * copies just that attribute through copiaDe, so Bold and Weight stay paired, and it applies the
 * font only when the attribute really differs.
 */
#include "textcontrol/logica/FuenteTexto.h"

FuenteTexto::FuenteTexto(FuenteLumora& fuente, std::function<void()> aplica)
    : negrita(fuente.negrita)
    , juego(fuente.juego)
    , cursiva(fuente.cursiva)
    , nombre(fuente.nombre)
    , tamanio(fuente.tamanio)
    , tachada(fuente.tachada)
    , subrayada(fuente.subrayada)
    , peso(fuente.peso)
    , fuente(fuente)
    , aplica(std::move(aplica))
{
}

void FuenteTexto::cambia(FuenteLumora::Atributo atributo, const FuenteLumora& nueva)
{
    // An unchanged value copies nothing and does not call aplica.
    if (fuente.igualEn(atributo, nueva))
        return;
    fuente.copiaDe(atributo, nueva);
    // With an empty aplica the description still changes, but nothing is put on the text box.
    if (aplica)
        aplica();
}

namespace {

// The font with one field changed.
template <typename T>
FuenteLumora con(const FuenteLumora& fuente, T FuenteLumora::*campo, T valor)
{
    // The whole font is copied so that igualEn and copiaDe see only the chosen attribute changed.
    FuenteLumora nueva = fuente;
    nueva.*campo = std::move(valor);
    return nueva;
}

} // namespace

void FuenteTexto::setBold(bool negrita) { cambia(FuenteLumora::Bold, con(fuente, &FuenteLumora::negrita, negrita)); }
void FuenteTexto::setCharset(qint16 juego) { cambia(FuenteLumora::Charset, con(fuente, &FuenteLumora::juego, juego)); }
void FuenteTexto::setItalic(bool cursiva)
{
    cambia(FuenteLumora::Italic, con(fuente, &FuenteLumora::cursiva, cursiva));
}
void FuenteTexto::setName(const QString& nombre)
{
    cambia(FuenteLumora::Name, con(fuente, &FuenteLumora::nombre, nombre));
}
void FuenteTexto::setSize(double puntos)
{
    // Rounded before the comparison: setting 10.00001 on a 10-point font rounds to 10 and changes
    // nothing.
    cambia(FuenteLumora::Size, con(fuente, &FuenteLumora::tamanio, FuenteLumora::redondeaTamanio(puntos)));
}
void FuenteTexto::setStrikethrough(bool tachada)
{
    cambia(FuenteLumora::Strikethrough, con(fuente, &FuenteLumora::tachada, tachada));
}
void FuenteTexto::setUnderline(bool subrayada)
{
    cambia(FuenteLumora::Underline, con(fuente, &FuenteLumora::subrayada, subrayada));
}
void FuenteTexto::setWeight(qint16 peso) { cambia(FuenteLumora::Weight, con(fuente, &FuenteLumora::peso, peso)); }
