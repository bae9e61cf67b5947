#pragma once

#include <QString>

/// Checks an address typed into an input box: one to four hexadecimal
/// digits, either case, blanks around them allowed. Anything else (other
/// characters, more than four digits) is refused, so that only a valid
/// address ever reaches the machine state.
class RespuestaDireccion
{
public:
    /// True when the answer is an address; direccion then holds its four
    /// upper-case digits.
    static bool valida(const QString& respuesta, QString& direccion);
};
