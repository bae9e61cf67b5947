#include "LenguajeLumora.h"

#include "Arbol.h"

LenguajeLumora::LenguajeLumora()
    : arbolSintactico(Arbol::crea())
{
    lexico.AutoNumero = true;
    lexico.ColorComentarios = 0x8000;
    lexico.ColorError = 0xFF;
    lexico.ColorNumeros = 0x808000;
    lexico.ColorOperadores = 0x80;
    lexico.ColorPR = 0x800000;
    lexico.ColorEtiquetas = 0xFF8080;
}

LenguajeLumora::~LenguajeLumora() = default;
