/*
 * Translates between Qt key and mouse events and the Windows codes the control's events carry.
 * codigoTecla and teclaQt go both ways through one table, plus ranges for letters, digits and
 * keypad digits. shift and modificadores pack and unpack the modifier bits. codigoCaracter and
 * textoDeTecla give the character a key produces. boton and botones give mouse button bits.
 * Nothing here keeps state.
 */
#include "textcontrol/logica/CodigosWindows.h"

#include "platform/Windows1252.h"

#include <utility>

namespace {

// Qt keys whose virtual-key code is not their own value. Letters and digits
// share their codes with Qt; shifted digits of a US keyboard name their digit.
constexpr std::pair<int, qint16> tabla[] = {
    {Qt::Key_Backspace, 8},    {Qt::Key_Tab, 9},           {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},       {Qt::Key_Return, 13},       {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},       {Qt::Key_Control, 17},      {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},     {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},       {Qt::Key_PageUp, 33},       {Qt::Key_PageDown, 34},
    {Qt::Key_End, 35},         {Qt::Key_Home, 36},         {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},          {Qt::Key_Right, 39},        {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},       {Qt::Key_Delete, 46},
    {Qt::Key_Meta, 91},        {Qt::Key_Menu, 93},         {Qt::Key_F1, 112},
    {Qt::Key_F2, 113},         {Qt::Key_F3, 114},          {Qt::Key_F4, 115},
    {Qt::Key_F5, 116},         {Qt::Key_F6, 117},          {Qt::Key_F7, 118},
    {Qt::Key_F8, 119},         {Qt::Key_F9, 120},          {Qt::Key_F10, 121},
    {Qt::Key_F11, 122},        {Qt::Key_F12, 123},         {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145}, {Qt::Key_Semicolon, 186},   {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},      {Qt::Key_Plus, 187},        {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},       {Qt::Key_Minus, 189},       {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},     {Qt::Key_Greater, 190},     {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},   {Qt::Key_QuoteLeft, 192},   {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219}, {Qt::Key_BraceLeft, 219},  {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},        {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},    {Qt::Key_Exclam, 49},
    {Qt::Key_At, 50},          {Qt::Key_NumberSign, 51},   {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53},     {Qt::Key_AsciiCircum, 54},  {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},    {Qt::Key_ParenLeft, 57},    {Qt::Key_ParenRight, 48},
};

// Keypad keys (with the keypad modifier) and their own codes.
qint16 codigoTeclado(int tecla)
{
    if (tecla >= Qt::Key_0 && tecla <= Qt::Key_9)
        return qint16(96 + (tecla - Qt::Key_0));
    switch (tecla) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period:
    // The keypad's period and comma share one code.
    case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    // 0 means the key is not a keypad key, so codigoTecla falls back to the ordinary code.
    default: return 0;
    }
}

} // namespace

qint16 CodigosWindows::codigoTecla(int teclaQt, Qt::KeyboardModifiers modificadores)
{
    if (modificadores & Qt::KeypadModifier) {
        // Key_5 with the keypad modifier gives 101; without it, the key gives its own value.
        if (const qint16 c = codigoTeclado(teclaQt))
            return c;
    }
    if ((teclaQt >= Qt::Key_A && teclaQt <= Qt::Key_Z) || (teclaQt >= Qt::Key_0 && teclaQt <= Qt::Key_9))
        return qint16(teclaQt);
    // This is a linear scan where the first entry wins. Several Qt keys share a code, for example
    // Key_Tab and Key_Backtab both give 9.
    for (const auto& [qt, vk] : tabla) {
        if (qt == teclaQt)
            return vk;
    }
    return sinCodigo;
}

int CodigosWindows::teclaQt(qint16 codigo)
{
    if ((codigo >= 'A' && codigo <= 'Z') || (codigo >= '0' && codigo <= '9'))
        return codigo;
    if (codigo >= 96 && codigo <= 105)
        return Qt::Key_0 + (codigo - 96);
    for (const auto& [qt, vk] : tabla) {
        // The reverse lookup takes the first entry with that code: 9 gives Key_Tab and 186 gives
        // Key_Semicolon. The code 255 matches no entry and gives Key_unknown.
        if (vk == codigo)
            return qt;
    }
    return Qt::Key_unknown;
}

QString CodigosWindows::textoDeTecla(qint16 codigo, qint16 shift)
{
    if (codigo >= 'A' && codigo <= 'Z')
        return QString(QChar((shift & 1) ? codigo : codigo + ('a' - 'A')));
    if ((codigo >= '0' && codigo <= '9') || codigo == 32)
        return QString(QChar(codigo));
    // Keypad codes type their digit, so 99 gives "3".
    if (codigo >= 96 && codigo <= 105)
        return QString(QChar('0' + (codigo - 96)));
    return QString();
}

qint16 CodigosWindows::shift(Qt::KeyboardModifiers modificadores)
{
    // Ctrl with Alt gives 2 | 4 = 6.
    qint16 s = 0;
    if (modificadores & Qt::ShiftModifier)
        s |= 1;
    if (modificadores & Qt::ControlModifier)
        s |= 2;
    if (modificadores & Qt::AltModifier)
        s |= 4;
    return s;
}

Qt::KeyboardModifiers CodigosWindows::modificadores(qint16 shift)
{
    Qt::KeyboardModifiers m;
    // Bits other than 1, 2 and 4 are ignored.
    if (shift & 1)
        m |= Qt::ShiftModifier;
    if (shift & 2)
        m |= Qt::ControlModifier;
    if (shift & 4)
        m |= Qt::AltModifier;
    return m;
}

qint16 CodigosWindows::codigoCaracter(int teclaQt, Qt::KeyboardModifiers modificadores, const QString& texto)
{
    switch (teclaQt) {
    // These keys deliver their code whatever text the event carries.
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    if ((modificadores & Qt::ControlModifier) && teclaQt >= Qt::Key_A && teclaQt <= Qt::Key_Z)
        return qint16(teclaQt - Qt::Key_A + 1);
    // Empty or non-printable text delivers no character.
    if (texto.isEmpty() || !texto.at(0).isPrint())
        return 0;
    return qint16(Windows1252::aByte(texto.at(0)));
}

qint16 CodigosWindows::boton(Qt::MouseButton boton)
{
    switch (boton) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    // Any other button gives 0.
    default: return 0;
    }
}

qint16 CodigosWindows::botones(Qt::MouseButtons botones)
{
    // The bits match boton's, combined: left with middle gives 5.
    return qint16((botones & Qt::LeftButton ? 1 : 0) | (botones & Qt::RightButton ? 2 : 0)
                  | (botones & Qt::MiddleButton ? 4 : 0));
}
