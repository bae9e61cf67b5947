#pragma once

#include "MarcadorLineas.h"
#include "ensamblador_Vescora.h"

#include <type_traits>

/// The editor's calls into its text control's language, colouring and
/// line-marking members, gathered here. A control type that lacks one of
/// them (an editing surface without a language) gets nothing from the call.
namespace EnlaceLumora {

/// Loads the assembly language's token definitions into the control.
template <class Control>
void cargaLenguaje(Control& texto)
{
    if constexpr (requires { texto.SetER(QString(), QString(), true, 0, QString(), 0, 0); })
        ensamblador_Vescora::CargaLenguaje(texto);
}

/// Colours the control's whole text by its tokens.
template <class Control>
void coloreaTodo(Control& texto)
{
    if constexpr (requires { texto.ColoreaTodo(); })
        texto.ColoreaTodo();
}

/// The control as the translator's line marker, or null.
template <class Control>
MarcadorLineas* marcador(Control& texto)
{
    if constexpr (std::is_base_of_v<MarcadorLineas, Control>)
        return &texto;
    else
        return nullptr;
}

} // namespace EnlaceLumora
