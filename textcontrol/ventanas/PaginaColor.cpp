/*
 * Edits the control's nine colour properties through one list, a swatch, a 16-colour palette and
 * the colour dialog. Row i of the list, actuales[i], editados[i] and propiedadesColor[i] all
 * describe the same property, so the table's order fixes every index. SelectionChanged loads the
 * first control's values and drops pending edits, picks only fill editados, and ApplyChanges
 * writes the held ones through the member pointers and reads the result back. Colours stay as
 * Windows values throughout and become QColor only for display.
 */
#include "textcontrol/ventanas/PaginaColor.h"

#include "controls/ControlBase/ColorWindows.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/ventanas/LibreriaLumora.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>

namespace {

/// A colour property of the control: its name and its read and write members.
struct PropiedadColor
{
    const char* nombre;
    // Member pointers, called as (c->*lee)() and (c->*escribe)(v) on the selected control.
    qint32 (Lumora::*lee)() const;
    void (Lumora::*escribe)(qint32);
};

// In the order of the control's interface.
const PropiedadColor propiedadesColor[] = {
    {"ColorPR", &Lumora::ColorPR, &Lumora::setColorPR},
    {"ColorNumeros", &Lumora::ColorNumeros, &Lumora::setColorNumeros},
    {"ColorOperadores", &Lumora::ColorOperadores, &Lumora::setColorOperadores},
    {"ColorError", &Lumora::ColorError, &Lumora::setColorError},
    {"ColorComentarios", &Lumora::ColorComentarios, &Lumora::setColorComentarios},
    {"ColorEtiquetas", &Lumora::ColorEtiquetas, &Lumora::setColorEtiquetas},
    {"ColorFechas", &Lumora::ColorFechas, &Lumora::setColorFechas},
    {"ColorCadena", &Lumora::ColorCadena, &Lumora::setColorCadena},
    {"ColorCaracter", &Lumora::ColorCaracter, &Lumora::setColorCaracter},
};
// Nine, the count of propiedadesColor; it sizes actuales and editados and bounds every loop over
// them.
constexpr int numPropiedades = int(std::size(propiedadesColor));

/// A basic colour of the palette: Windows value (0x00BBGGRR) and name.
struct ColorBasico
{
    // Stored as 0x00BBGGRR, so red is 0x0000FF and blue 0xFF0000.
    qint32 valor;
    const char* nombre;
};

// Two rows of eight, each dark colour above its light one.
const ColorBasico basicos[] = {
    {0x000000, "Negro"}, {0x808080, "Gris"}, {0x000080, "Granate"}, {0x008080, "Aceituna"},
    {0x008000, "Verde"}, {0x808000, "Verde azulado"}, {0x800000, "Azul marino"}, {0x800080, "Púrpura"},
    {0xFFFFFF, "Blanco"}, {0xC0C0C0, "Plata"}, {0x0000FF, "Rojo"}, {0x00FFFF, "Amarillo"},
    {0x00FF00, "Lima"}, {0xFFFF00, "Aguamarina"}, {0xFF0000, "Azul"}, {0xFF00FF, "Fucsia"},
};
// With 16 colours this gives two rows: colour i goes to row i / 8, column i % 8, so i = 10 lands
// at row 1, column 2.
constexpr int columnasPaleta = 8;

/// A small square of a colour with a dark edge, for the list and the palette.
QIcon cuadro(const QColor& color, int lado)
{
    QPixmap p(lado, lado);
    p.fill(color);
    QPainter pintor(&p);
    pintor.setPen(QColor(64, 64, 64));
    // Using lado - 1 keeps the one-pixel edge inside a lado-pixel square.
    pintor.drawRect(0, 0, lado - 1, lado - 1);
    return QIcon(p);
}

/// A palette square; checked, it gets a black and white ring that shows on
/// any colour.
QIcon cuadroPaleta(const QColor& color, int lado)
{
    // The plain square is the Off image; the ringed one below is added as the On image, which a
    // checked button shows.
    QIcon icono = cuadro(color, lado);
    QPixmap p(lado, lado);
    p.fill(color);
    QPainter pintor(&p);
    pintor.setPen(Qt::black);
    pintor.drawRect(0, 0, lado - 1, lado - 1);
    pintor.setPen(Qt::white);
    pintor.drawRect(1, 1, lado - 3, lado - 3);
    pintor.setPen(Qt::black);
    pintor.drawRect(2, 2, lado - 5, lado - 5);
    icono.addPixmap(p, QIcon::Normal, QIcon::On);
    return icono;
}

/// A Windows colour value as a property browser writes it: "&H00800000&".
QString escrituraWindows(qint32 valor)
{
    // Formats the 32 bits as eight upper-case hex digits: 0x800000 gives "&H00800000&", and -1
    // gives "&HFFFFFFFF&".
    return QStringLiteral("&H%1&").arg(quint32(valor), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// actuales starts at zero and editados with nothing held, one entry per property.
PaginaColor::PaginaColor(LibreriaLumora& libreria, QWidget* padre)
    : PaginaPropiedades(padre)
    , libreria(libreria)
    , actuales(numPropiedades, 0)
    , editados(numPropiedades)
{
    setObjectName(QStringLiteral("PaginaColor"));

    lista = new QListWidget(this);
    lista->setObjectName(QStringLiteral("listaPropiedades"));
    lista->addItems(propiedades());
    lista->setIconSize(QSize(12, 12));
    auto* etiquetaLista = new QLabel(QStringLiteral("&Propiedades:"), this);
    etiquetaLista->setBuddy(lista);

    muestra = new QLabel(this);
    muestra->setObjectName(QStringLiteral("muestraColor"));
    muestra->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    muestra->setAutoFillBackground(true);
    muestra->setFixedSize(72, 40);
    textoValor = new QLabel(this);
    textoValor->setObjectName(QStringLiteral("valorColor"));
    textoValor->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* rejillaPaleta = new QGridLayout;
    rejillaPaleta->setSpacing(2);
    for (int i = 0; i < int(std::size(basicos)); ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("paleta%1").arg(i));
        b->setCheckable(true);
        // Before any selection there is no control, so the palette squares are coloured through
        // ColorWindows with the page's palette.
        b->setIcon(cuadroPaleta(ColorWindows::aQColor(quint32(basicos[i].valor), palette()), 16));
        b->setIconSize(QSize(16, 16));
        b->setFixedSize(24, 24);
        b->setToolTip(QString::fromUtf8(basicos[i].nombre));
        const qint32 valor = basicos[i].valor;
        // Each button captures its own Windows value and holds it for the chosen property.
        connect(b, &QToolButton::clicked, this, [this, valor] { eligeColor(valor); });
        rejillaPaleta->addWidget(b, i / columnasPaleta, i % columnasPaleta);
        paleta.append(b);
    }
    editar = new QPushButton(QStringLiteral("&Otro color..."), this);
    editar->setObjectName(QStringLiteral("botonEditar"));
    connect(editar, &QPushButton::clicked, this, &PaginaColor::editaColor);

    auto* capaMuestra = new QHBoxLayout;
    capaMuestra->addWidget(muestra);
    capaMuestra->addWidget(textoValor);
    capaMuestra->addStretch();
    auto* capaBoton = new QHBoxLayout;
    capaBoton->addWidget(editar);
    capaBoton->addStretch();
    auto* derecha = new QVBoxLayout;
    derecha->addWidget(new QLabel(QStringLiteral("Color:"), this));
    derecha->addLayout(capaMuestra);
    derecha->addSpacing(8);
    derecha->addWidget(new QLabel(QStringLiteral("Paleta:"), this));
    derecha->addLayout(rejillaPaleta);
    derecha->addSpacing(8);
    derecha->addLayout(capaBoton);
    derecha->addStretch();
    auto* izquierda = new QVBoxLayout;
    izquierda->addWidget(etiquetaLista);
    izquierda->addWidget(lista);
    auto* capa = new QHBoxLayout(this);
    capa->addLayout(izquierda, 1);
    capa->addSpacing(8);
    capa->addLayout(derecha);

    connect(lista, &QListWidget::currentRowChanged, this, &PaginaColor::muestraElegida);
    // Set after the connection so that the row change from -1 to 0 runs muestraElegida and fills
    // the swatch.
    lista->setCurrentRow(0);
}

QStringList PaginaColor::propiedades()
{
    QStringList nombres;
    for (const PropiedadColor& p : propiedadesColor)
        nombres << QLatin1String(p.nombre);
    return nombres;
}

QList<qint32> PaginaColor::coloresBasicos()
{
    QList<qint32> valores;
    for (const ColorBasico& b : basicos)
        valores << b.valor;
    return valores;
}

void PaginaColor::SelectionChanged()
{
    // A new selection drops what was picked for the last one.
    Lumora* c = primero();
    // With no control every value becomes 0; editados is cleared either way, and each row's icon
    // is redrawn.
    for (int i = 0; i < numPropiedades; ++i) {
        actuales[i] = c ? (c->*propiedadesColor[i].lee)() : 0;
        editados[i].reset();
        lista->item(i)->setIcon(cuadro(aColor(actuales[i]), 12));
    }
    muestraElegida();
}

bool PaginaColor::ApplyChanges()
{
    Lumora* c = primero();
    // With no control the held edits stay and the page still reports success.
    if (!c)
        return true;
    for (int i = 0; i < numPropiedades; ++i) {
        // Only properties picked since the last apply or selection are written.
        if (!editados[i])
            continue;
        (c->*propiedadesColor[i].escribe)(*editados[i]);
        // Read back rather than kept from the edit, so actuales holds whatever value the control
        // stored.
        actuales[i] = (c->*propiedadesColor[i].lee)();
        editados[i].reset();
    }
    return true;
}

qint32 PaginaColor::valor(int i) const
{
    // The edit wins over the control's value; i must be a valid row, 0 to 8.
    return editados.at(i).value_or(actuales.at(i));
}

void PaginaColor::eligeColor(qint32 color)
{
    const int i = lista->currentRow();
    // -1 means no row is current; the colour is then dropped.
    if (i < 0)
        return;
    editados[i] = color;
    lista->item(i)->setIcon(cuadro(aColor(color), 12));
    setChanged(true);
    muestraElegida();
}

void PaginaColor::editaColor()
{
    const int i = lista->currentRow();
    if (i < 0)
        return;
    QColorDialog dialogo(aColor(valor(i)), this);
    dialogo.setObjectName(QStringLiteral("dialogoColor"));
    if (libreria.muestraModal(dialogo) == QDialog::Accepted)
        eligeColor(qint32(ColorWindows::desdeQColor(dialogo.currentColor())));
}

QColor PaginaColor::colorMostrado() const
{
    return muestra->palette().color(QPalette::Window);
}

void PaginaColor::muestraElegida()
{
    const int i = lista->currentRow();
    const bool hay = i >= 0;
    editar->setEnabled(hay);
    const qint32 v = hay ? valor(i) : 0;
    QPalette p = muestra->palette();
    // With no row the swatch falls back to the page's own window colour and the value text is
    // cleared.
    p.setColor(QPalette::Window, hay ? aColor(v) : palette().color(QPalette::Window));
    muestra->setPalette(p);
    textoValor->setText(hay ? escrituraWindows(v) : QString());
    // The palette shows the chosen colour when it is one of its own.
    for (int k = 0; k < paleta.size(); ++k) {
        paleta[k]->setEnabled(hay);
        // Exact match only: a value outside the 16 leaves every palette button unchecked.
        paleta[k]->setChecked(hay && basicos[k].valor == v);
    }
}

QColor PaginaColor::aColor(qint32 valor) const
{
    // A selected control converts the value with colorDe; without one ColorWindows does it against
    // the page's palette.
    if (Lumora* c = primero())
        return c->colorDe(valor);
    return ColorWindows::aQColor(quint32(valor), palette());
}
