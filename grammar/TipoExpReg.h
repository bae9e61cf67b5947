#pragma once

#include <QtGlobal>

/// The type of a token definition. The numbers are stored in definitions,
/// passed by hosts and written into language-loading modules; the type also
/// chooses the colour the lexer gives the definition.
enum TipoExpReg : qint16 {
    Lumora_ExpReg = 0,           ///< plain expression, not coloured
    Lumora_PalabraReservada = 1, ///< reserved word (ColorPR)
    Lumora_Operador = 2,         ///< operator (ColorOperadores)
    Lumora_ComentarioBloque = 3, ///< block comment (ColorComentarios)
    Lumora_ComentarioLinea = 4,  ///< line comment (ColorComentarios)
    Lumora_Cadena = 5,           ///< string (ColorCadena)
    Lumora_Caracter = 6,         ///< character (ColorCaracter)
    Lumora_Numero = 7,           ///< number (ColorNumeros)
    Lumora_Etiqueta = 8,         ///< label (ColorEtiquetas)
    Lumora_AutoExpReg = 9,       ///< fixed-spelling token, not coloured
    Lumora_Fecha = 10            ///< date (ColorFechas)
};
