#pragma once

#include <QImage>

/// The program's icon and the pictures of the front panel's buttons, drawn here: the seven buttons
/// of the top strip, the two delete buttons of the program list, the browse
/// button of the program-file windows and the eight frames of the transfer
/// animation.
class IconosPanel
{
public:
    /// Top strip.
    static QImage cargar();       ///< a program going into a memory chip
    static QImage salvar();       ///< a diskette
    static QImage ensamblador();  ///< a page of source text
    static QImage desensamblar(); ///< a chip turning back into text
    static QImage conexiones();   ///< a plug and its socket
    static QImage memo();         ///< a memory chip
    static QImage ayuda();        ///< a question mark

    /// Program list.
    static QImage eliminaPrograma(); ///< one page crossed out
    static QImage eliminaTodos();    ///< a stack of pages crossed out

    /// Browse button of the load and save windows: an open folder.
    static QImage examinar();

    /// The program's own icon, for its windows: a white V on the dark blue
    /// of the logo, in a rounded square.
    static QImage aplicacion();

    /// Frame n (1 to 8) of the transfer animation: a byte travelling from a
    /// page into a memory chip.
    static QImage animacion(int n);
    static constexpr int numFotogramas = 8;
};
