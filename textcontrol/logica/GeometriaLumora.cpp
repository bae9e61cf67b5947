#include "textcontrol/logica/GeometriaLumora.h"

void GeometriaLumora::colocaControles(const ParametrosGeometria& p, DisposicionLumora& d)
{
    const qint32 W = p.ancho;
    const qint32 H = p.alto;
    const qint32 P = p.p;
    const qint32 Q = p.q;
    const qint32 M = p.margen;

    const qint32 xSeparador = anchoFranja + (p.borde3D ? 2 * P : P);
    d.separador = {xSeparador, 0, xSeparador, H};

    d.bordeNegro = p.borde3D ? RectTwips{P, Q, W - 2 * P, H - 2 * Q} : RectTwips{0, 0, W, H};

    d.franja = p.borde3D ? RectTwips{2 * P, 2 * Q, 0, H - 4 * Q} : RectTwips{P, Q, 0, H - 2 * Q};
    d.franja.ancho = xSeparador - d.franja.izquierda;

    // The blank button needs room for at least two pixels of margin; when
    // shown, its bottom is level with the strip's. Hidden, it keeps its place.
    d.controlSpaceVisible = 2 * P <= M;
    if (d.controlSpaceVisible) {
        d.controlSpace.alto = altoControlSpace;
        d.controlSpace.arriba = d.franja.arriba + d.franja.alto - altoControlSpace;
    }
    if (p.franjaVisible) {
        d.texto.izquierda = xSeparador + P + M;
        if (d.controlSpaceVisible) {
            d.controlSpace.izquierda = d.franja.izquierda + d.franja.ancho + P;
            d.controlSpace.ancho = M;
        }
    } else {
        d.texto.izquierda = M + (p.borde3D ? 2 * P : P);
        if (d.controlSpaceVisible) {
            d.controlSpace.izquierda = d.franja.izquierda;
            d.controlSpace.ancho = d.texto.izquierda - d.franja.izquierda;
        }
    }

    if (p.borde3D) {
        d.texto.ancho = W - d.texto.izquierda - 2 * Q;
        d.texto.arriba = 2 * Q;
        d.texto.alto = H - 4 * Q;
    } else {
        d.texto.ancho = W - d.texto.izquierda - Q;
        d.texto.arriba = Q;
        d.texto.alto = H - 2 * Q;
    }
}

bool GeometriaLumora::redimensiona(const ParametrosGeometria& p, DisposicionLumora& d)
{
    if (p.ancho < tamanioMinimo || p.alto < tamanioMinimo)
        return false;
    colocaControles(p, d);

    const qint32 W = p.ancho;
    const qint32 H = p.alto;
    const qint32 P = p.p;
    const qint32 Q = p.q;
    // Dark top and left, light bottom and right: the sunken look.
    d.bordeOscuro1 = {0, 0, W - P, 0};
    d.bordeOscuro2 = {0, 0, 0, H - P};
    d.bordeClaro1 = {P, H - 2 * Q, W - P, H - 2 * Q};
    d.bordeClaro2 = {W - 2 * P, Q, W - 2 * P, H - Q};
    d.bordeClaroBase = {0, 0, W, H};
    // One pixel in whatever the border setting; a later full layout without
    // the 3-D border puts it back on the outer edge.
    d.bordeNegro = {P, Q, W - 2 * P, H - 2 * Q};
    return true;
}
