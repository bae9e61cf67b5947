/*
 * Lays out the main window's top strip. There is one `Rimlight` per table entry, placed side by
 * side at fixed twip positions, and a sunken vertical separator follows the last one. `boton`
 * finds a button by object name. `terminaBotones` later gives out pictures and captions. It walks
 * `lista` by index into the same table, so `lista` must keep the table's order.
 */
#include "panel/FranjaSuperior.h"

#include "panel/IconosPanel.h"
#include "controls/Rimlight/Rimlight.h"
#include "controls/ControlBase/Twips.h"

namespace {

struct Boton {
    const char* nombre;
    const char* tooltip;
    QImage (*imagen)();
};

// The order here is both the strip order and the index that `terminaBotones` uses to pick each
// button's picture.
const Boton botonesFranja[] = {
    {"icono_cargar", "Cargar Software en memoria", &IconosPanel::cargar},
    {"guardar", "Salvar Software desde memoria", &IconosPanel::salvar},
    {"nuevo", "Carga el editor del ensamblador", &IconosPanel::ensamblador},
    {"desensambla", "Desensamblar un programa", &IconosPanel::desensamblar},
    {"conexion", "Conecta un periférico a Vescora", &IconosPanel::conexiones},
    {"verMem", "Visualiza la memoria", &IconosPanel::memo},
    {"Rimlight19", "Muestra ayuda", &IconosPanel::ayuda},
};

// Button places in twips inside the strip.
constexpr int izquierdaPrimero = 60;
constexpr int anchoBoton = 1335;
constexpr int arribaBoton = 30;
constexpr int altoBoton = 795;
// Where the caption stands under the picture.
constexpr int arribaEtiqueta = 540;

// Every place below is written in twips and turned into pixels only when a geometry is set.
int px(int twips) { return Twips::aPixeles(twips); }

} // namespace

FranjaSuperior::FranjaSuperior(QWidget* padre)
    : QFrame(padre)
{
    setObjectName(QStringLiteral("SSPanel5"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);

    // Each button starts where the previous one ends. With 60 and 1335, the seventh starts at 60 +
    // 6·1335 = 8070 twips. The loop leaves `x` at 9405, so the separator sits 30 twips later, at
    // 9435, and is 2 pixels wide.
    int x = izquierdaPrimero;
    for (const Boton& b : botonesFranja) {
        auto* r = new Rimlight(this);
        r->setObjectName(QString::fromLatin1(b.nombre));
        r->setToolTip(QString::fromUtf8(b.tooltip));
        r->setGeometry(px(x), px(arribaBoton), px(anchoBoton), px(altoBoton));
        lista << r;
        x += anchoBoton;
    }
    auto* separador = new QFrame(this);
    separador->setObjectName(QStringLiteral("SSPanel2"));
    separador->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    separador->setGeometry(px(x + 30), px(arribaBoton), 2, px(altoBoton));
}

// This is a linear search over the seven buttons. It returns null for a name not in the table.
Rimlight* FranjaSuperior::boton(const QString& nombre) const
{
    for (Rimlight* r : lista)
        if (r->objectName() == nombre)
            return r;
    return nullptr;
}

void FranjaSuperior::terminaBotones()
{
    for (int i = 0; i < lista.size(); ++i) {
        Rimlight* r = lista[i];
        // Index `i` of `lista` matches entry `i` of `botonesFranja`, because the constructor
        // appended the buttons in table order.
        r->setPicture(QPixmap::fromImage(botonesFranja[i].imagen()));
        // Centre the caption across the button, under the picture.
        r->centraLabel();
        r->setLabelLeft(r->LabelLeft());
        r->setLabelTop(arribaEtiqueta);
    }
}
