/*
 * Builds a fixed-size dialog that moves the icon or the caption of a Rimlight one pixel per arrow
 * click, or centres it. Every action reads or moves only the first element of the selection. Two
 * boxed labels show that element's position in pixels. The radio buttons choose whether the image
 * or the label is shown and moved. refresca rewrites both boxes from the element's current
 * position; it runs when the selection is set, on each option click, after centring and on every
 * repaint.
 */
#include "controls/Rimlight/AjusteIcono.h"

#include "controls/ControlBase/ColorWindows.h"
#include "controls/Rimlight/Rimlight.h"
#include "controls/ControlBase/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

// A rectangle given in twips, in pixels.
QRect enPixeles(int izquierda, int arriba, int ancho, int alto)
{
    // Each of the four twips values is converted to pixels separately.
    return QRect(Twips::aPixeles(izquierda), Twips::aPixeles(arriba), Twips::aPixeles(ancho), Twips::aPixeles(alto));
}

// Twips to pixels as the boxes show them: rounded half away from zero.
int pixeles(qint32 twips)
{
    // For example, 23 twips is 1.53 pixels and shows as 2, and −23 shows as −2.
    return static_cast<int>(std::round(double(twips) / Twips::porPixel));
}

// The pointer shown over the arrow buttons: a four-way move cross.
QCursor cursorMovimiento()
{
    QPixmap dibujo(21, 21);
    dibujo.fill(Qt::transparent);
    QPainter pintor(&dibujo);
    pintor.setRenderHint(QPainter::Antialiasing);
    QPainterPath cruz;
    // A centre of 10.5 keeps the four arms symmetric in the 21-pixel picture.
    const QPointF c(10.5, 10.5);
    for (int giro = 0; giro < 4; ++giro) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(90 * giro);
        // One arm pointing up: a head from (−4, −6) to the tip (0, −10) and a shaft two pixels
        // wide down to −1. The four turns of 90° give the four arms.
        QPolygonF punta({{-4, -6}, {0, -10}, {4, -6}, {1, -6}, {1, -1}, {-1, -1}, {-1, -6}});
        cruz.addPolygon(t.map(punta));
        cruz.closeSubpath();
    }
    cruz.setFillRule(Qt::WindingFill);
    // The 2-pixel white stroke is drawn first and the black fill after it, so only the stroke's
    // outer half remains as a white rim.
    pintor.setPen(QPen(Qt::white, 2));
    pintor.drawPath(cruz);
    pintor.fillPath(cruz, Qt::black);
    pintor.end();
    // The hotspot (10, 10) sits at the cross's centre.
    return QCursor(dibujo, 10, 10);
}

} // namespace

AjusteIcono::AjusteIcono(const QList<Rimlight*>& seleccion, QWidget* padre)
    : QDialog(padre)
{
    setWindowTitle(QStringLiteral("Posición del icono"));
    // 4470 × 2190 twips is 298 × 146 pixels.
    setFixedSize(Twips::aPixeles(4470), Twips::aPixeles(2190));
    // The layout is measured for a small 8-point face.
    QFont letra(QStringLiteral("Arial"));
    letra.setPointSizeF(8.25);
    setFont(letra);

    auto* marco = new QGroupBox(QStringLiteral("Control de movimiento"), this);
    marco->setObjectName(QStringLiteral("Frame1"));
    marco->setGeometry(enPixeles(120, 120, 2055, 1935));

    const QCursor cursor = cursorMovimiento();
    auto flecha = [&](const char* nombre, const QString& texto, const QString& ayuda, int x, int y) {
        auto* boton = new QPushButton(texto, marco);
        boton->setObjectName(QLatin1String(nombre));
        boton->setToolTip(ayuda);
        boton->setGeometry(enPixeles(x, y, 375, 375));
        boton->setCursor(cursor);
        // With auto-default off, the Enter key does not press an arrow button.
        boton->setAutoDefault(false);
        return boton;
    };
    auto* arriba = flecha("Command5", QStringLiteral("\u2191"), QStringLiteral("Mover arriba"), 840, 360);
    auto* izquierda = flecha("Command1", QStringLiteral("\u2190"), QStringLiteral("Mover a la izquierda"), 360, 840);
    auto* derecha = flecha("Command6", QStringLiteral("\u2192"), QStringLiteral("Mover a la derecha"), 1320, 840);
    auto* abajo = flecha("Command4", QStringLiteral("\u2193"), QStringLiteral("Mover abajo"), 840, 1320);

    auto* centro = new QWidget(marco);
    centro->setObjectName(QStringLiteral("Shape1"));
    centro->setGeometry(enPixeles(840, 840, 375, 375));
    centro->setAutoFillBackground(true);
    QPalette paletaCentro = centro->palette();
    // The centre square takes the button-shadow colour, resolved against the dialog's palette.
    paletaCentro.setColor(QPalette::Window, ColorWindows::aQColor(ColorWindows::sombraBoton, palette()));
    centro->setPalette(paletaCentro);

    auto etiqueta = [&](const char* nombre, const QString& texto, QRect lugar, bool caja) {
        auto* l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        l->setGeometry(lugar);
        // Value boxes get a plain frame with centred text; caption labels stay unframed.
        if (caja) {
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            l->setAlignment(Qt::AlignCenter);
        }
        return l;
    };
    etiqueta("Label1", QStringLiteral("Coordenada X"), enPixeles(2280, 240, 1095, 255), false);
    cajaX = etiqueta("cX", QString(), enPixeles(3480, 240, 855, 255), true);
    etiqueta("Label2", QStringLiteral("Coordenada Y"), enPixeles(2280, 600, 1215, 255), false);
    cajaY = etiqueta("cY", QString(), enPixeles(3480, 600, 855, 255), true);

    opcionIcono = new QRadioButton(QStringLiteral("Ajustar posición Icono"), this);
    opcionIcono->setObjectName(QStringLiteral("icono"));
    opcionIcono->setGeometry(enPixeles(2280, 960, 2055, 255));
    // The icon option starts checked, so the boxes first show the image position.
    opcionIcono->setChecked(true);
    opcionCaption = new QRadioButton(QStringLiteral("Ajustar posición Caption"), this);
    opcionCaption->setObjectName(QStringLiteral("option2"));
    opcionCaption->setGeometry(enPixeles(2280, 1320, 2055, 255));

    auto* centrado = new QPushButton(QStringLiteral("Centrado"), this);
    centrado->setObjectName(QStringLiteral("Command2"));
    centrado->setGeometry(enPixeles(3120, 1680, 1215, 375));
    centrado->setAutoDefault(false);

    connect(izquierda, &QPushButton::clicked, this, [this] { mueve(-1, 0); });
    connect(derecha, &QPushButton::clicked, this, [this] { mueve(1, 0); });
    connect(arriba, &QPushButton::clicked, this, [this] { mueve(0, -1); });
    connect(abajo, &QPushButton::clicked, this, [this] { mueve(0, 1); });
    connect(centrado, &QPushButton::clicked, this, &AjusteIcono::centra);
    connect(opcionIcono, &QRadioButton::clicked, this, &AjusteIcono::refresca);
    connect(opcionCaption, &QRadioButton::clicked, this, &AjusteIcono::refresca);

    // Fills the boxes from the first element of the selection, or empties them when it is empty.
    setSeleccion(seleccion);
}

void AjusteIcono::setSeleccion(const QList<Rimlight*>& seleccion)
{
    // Replaces any earlier selection before the boxes are refreshed.
    botones.clear();
    for (Rimlight* boton : seleccion)
        botones.append(boton);
    refresca();
}

Rimlight* AjusteIcono::primero() const
{
    return botones.isEmpty() ? nullptr : botones.first().data();
}

bool AjusteIcono::imagenElegida() const
{
    return opcionIcono->isChecked();
}

int AjusteIcono::situacionLabelX() const
{
    // With no element the position reads as 0.
    return primero() ? pixeles(primero()->LabelLeft()) : 0;
}

int AjusteIcono::situacionLabelY() const
{
    return primero() ? pixeles(primero()->LabelTop()) : 0;
}

int AjusteIcono::situacionX() const
{
    return primero() ? pixeles(primero()->ImageLeft()) : 0;
}

int AjusteIcono::situacionY() const
{
    return primero() ? pixeles(primero()->ImageTop()) : 0;
}

void AjusteIcono::refresca()
{
    if (!primero()) {
        cajaX->clear();
        cajaY->clear();
        return;
    }
    const bool imagen = imagenElegida();
    cajaX->setText(QString::number(imagen ? situacionX() : situacionLabelX()));
    cajaY->setText(QString::number(imagen ? situacionY() : situacionLabelY()));
}

void AjusteIcono::mueve(int dx, int dy)
{
    Rimlight* boton = primero();
    if (!boton)
        return;
    // One pixel in twips: mueve(−1, 0) with the icon chosen sets ImageLeft to ImageLeft − 15.
    const int paso = Twips::porPixel;
    if (imagenElegida()) {
        // A non-zero dx moves horizontally only; dy is used only when dx is 0.
        if (dx)
            boton->setImageLeft(boton->ImageLeft() + dx * paso);
        else
            boton->setImageTop(boton->ImageTop() + dy * paso);
    } else {
        if (dx)
            boton->setLabelLeft(boton->LabelLeft() + dx * paso);
        else
            boton->setLabelTop(boton->LabelTop() + dy * paso);
    }
    // Only the box of the moved axis is rewritten, read back from the element so it shows the
    // position the element now reports.
    if (dx)
        cajaX->setText(QString::number(imagenElegida() ? situacionX() : situacionLabelX()));
    else
        cajaY->setText(QString::number(imagenElegida() ? situacionY() : situacionLabelY()));
}

void AjusteIcono::centra()
{
    Rimlight* boton = primero();
    if (!boton)
        return;
    if (imagenElegida())
        boton->centraImagen();
    else
        boton->centraLabel();
    // Both boxes are rewritten, since centring can change both coordinates.
    refresca();
}

void AjusteIcono::paintEvent(QPaintEvent* evento)
{
    // Every repaint shows the element's current position.
    refresca();
    QDialog::paintEvent(evento);
}
