#pragma once

#include <QIcon>
#include <QPixmap>

/// The pictures of the peripheral programs, drawn here: the programs' window
/// icons and the small pictures on their buttons.
class IconosPeriferico
{
public:
    /// Lampex's window icon: a lit lamp.
    static QIcon lampex();
    /// Keyvex's window icon: a "1" key above a "0" key.
    static QIcon keyvex();
    /// 16 × 16: a circular arrow, for RESET.
    static QPixmap reset();
    /// 16 × 16: a tick, for Aceptar.
    static QPixmap aceptar();
    /// 16 × 16: a cross, for Cancelar.
    static QPixmap cancelar();
};
