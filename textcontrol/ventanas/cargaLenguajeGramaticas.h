#pragma once

class Lumora;

/// Installs the grammar-definition language into a text control through
/// its public members, as an ordinary language of that control: its rules,
/// its token definitions (with the control's case flag), then its table
/// through GeneraCompilador. It clears nothing first: call it once per
/// control.
void cargaLenguajeGramaticas(Lumora& control);
