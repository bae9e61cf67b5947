#pragma once

#include <QString>
#include <Qt>
#include <QtGlobal>

/// The Windows codes the text control's events carry: virtual-key codes
/// (KeyCode), the Shift argument (1 Shift, 2 Ctrl, 4 Alt), the character
/// code of a key press (KeyAscii, in the Windows code page) and the mouse
/// buttons (1 left, 2 right, 4 middle).
class CodigosWindows
{
public:
    /// The code of a key that has none of its own in the table.
    static constexpr qint16 sinCodigo = 255;

    /// The virtual-key code of a Qt key; keypad keys have their own codes.
    static qint16 codigoTecla(int teclaQt, Qt::KeyboardModifiers modificadores);
    /// The Qt key for a virtual-key code; Qt::Key_unknown when there is none.
    static int teclaQt(qint16 codigo);
    /// The text a key types by itself: letters (upper case with Shift),
    /// digits and the space; empty for every other key.
    static QString textoDeTecla(qint16 codigo, qint16 shift);

    /// The Shift argument of a set of modifiers.
    static qint16 shift(Qt::KeyboardModifiers modificadores);
    /// The modifiers of a Shift argument.
    static Qt::KeyboardModifiers modificadores(qint16 shift);

    /// The character code a key press delivers, 0 when it delivers none:
    /// a printable character in the Windows code page ('?' outside it),
    /// 13 for Enter, 8 for Backspace, 27 for Escape, 1 to 26 for Ctrl with a letter.
    static qint16 codigoCaracter(int teclaQt, Qt::KeyboardModifiers modificadores, const QString& texto);

    /// The Button argument of a mouse press or release.
    static qint16 boton(Qt::MouseButton boton);
    /// The Button argument of a move: every button held.
    static qint16 botones(Qt::MouseButtons botones);
};
