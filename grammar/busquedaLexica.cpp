/*
 * Builds a token definition's search from the matching engine its compiled expression holds.
 */
#include "grammar/busquedaLexica.h"

#include "platform/ExpresionVB.h"

busquedaLexica::busquedaLexica(const ExpresionVB& expresion) : motor(expresion.motor()) {}
