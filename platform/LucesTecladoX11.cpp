#include "platform/LucesTecladoX11.h"

#include <QGuiApplication>

// Xlib's headers define macros (None, Bool, KeyPress, ...) that clash with
// Qt's names: they come after every Qt header.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {

/// The state of the core keyboard's indicator with this name.
std::optional<bool> indicador(const char* nombre)
{
#if QT_CONFIG(xcb)
    if (!qGuiApp)
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* pantalla = x11 ? x11->display() : nullptr;
    if (!pantalla)
        return std::nullopt;
    // Only an atom the server already knows can name an indicator; Xlib
    // keeps interned atoms, so this asks the server once per name.
    const Atom atomo = XInternAtom(pantalla, nombre, True);
    if (atomo == None)
        return std::nullopt;
    int indice = 0;
    Bool encendido = False;
    Bool real = False;
    if (!XkbGetNamedIndicator(pantalla, atomo, &indice, &encendido, nullptr, &real))
        return std::nullopt;
    return encendido != False;
#else
    Q_UNUSED(nombre);
    return std::nullopt;
#endif
}

} // namespace

std::optional<bool> LucesTecladoX11::mayusculas() const
{
    return indicador("Caps Lock");
}

std::optional<bool> LucesTecladoX11::numerico() const
{
    return indicador("Num Lock");
}
