/*
 * Draws a processor's data path as fixed geometry painted in `paintEvent`, with child
 * `EtiquetaLectura` labels for each `EstadoMaquina` readout, held in `lecturas` by `Lectura`.
 * `connectTo` fills the labels from a state and then follows its `lecturaCambiada` through
 * `muestra`. While `diferido` is set, a change only sets a bit in `pendientes`; `publica` later
 * refreshes just those labels from the state. Clicks on labels emit `edicionPedida` or
 * `memoriaPedida`. The view options recolour the control lines and show bus-width marks.
 */
#include "panel/CaminoDatos.h"

#include "panel/EtiquetaLectura.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

using L = EstadoMaquina::Lectura;

// Bus colours and widths.
const QColor colorBus16(0, 0, 128);
const QColor colorBus8(0, 112, 0);
const QColor colorBus1(0, 0, 0);
constexpr int anchoBus16 = 5;
constexpr int anchoBus8 = 3;

// Heights of the two buses and the control rail.
constexpr int yDirecciones = 16;
constexpr int yDatos = 170;
constexpr int yRail = 150;

// Boxes of the drawing.
const QRect rMemoria(6, 44, 80, 86);
const QRect rPC(104, 50, 70, 44);
const QRect rSP(188, 50, 92, 44);
const QRect rLatch(294, 50, 92, 44);
const QRect rRI(404, 56, 60, 40);
const QRect rBanderas(380, 190, 120, 50);
const QRect rUC(6, 262, 360, 22);
// Registers are 44 wide and 48 apart: A spans x 6 to 49 and E spans 198 to 241, each from y 192 to
// 231.
QRect rRegistro(int i) { return QRect(6 + i * 48, 192, 44, 40); }

// The ALU's outline: two inputs on top, the output below.
QPolygon poligonoALU()
{
    // Wide at the top (x 262 to 362), where the two data inputs arrive at x 287 and 337. Narrow at
    // the bottom (x 282 to 342), where the output leaves from x 312.
    return QPolygon({QPoint(262, 192), QPoint(362, 192), QPoint(342, 240), QPoint(282, 240)});
}

// A bus-width mark: a short slash across a link, with its number beside it.
struct Marca {
    QPoint centro;
    bool horizontal; // the link it crosses runs left to right
};
// `numeroMarca` picks the number by array index and the label for mark i takes its position from
// entry i, so reordering entries changes which number sits where.
const Marca marcas[CaminoDatos::numMarcas] = {
    {{368, 218}, true},                                                        // 0: ALU to flags, 2 bits
    {{46, 32}, false},   {{139, 34}, false}, {{234, 34}, false}, {{340, 34}, false}, // 1-4: to the address bus
    {{46, 152}, false},  {{234, 134}, false}, {{340, 134}, false}, {{440, 134}, false}, // 5-8
    {{28, 182}, false},  {{76, 182}, false},  {{124, 182}, false}, {{172, 182}, false}, // 9-12: A to D
    {{220, 182}, false}, {{287, 182}, false}, {{337, 182}, false}, {{256, 200}, false}, // 13-16
    {{260, yDirecciones}, true},                                                // 17: the address bus
};

QFont fuente(int puntos, bool negrita = false, bool fija = false)
{
    // The style hint lets Qt fall back to a font of the same kind when the named family is not
    // installed.
    QFont f(fija ? QStringLiteral("DejaVu Sans Mono") : QStringLiteral("DejaVu Sans"));
    f.setStyleHint(fija ? QFont::TypeWriter : QFont::SansSerif);
    f.setPointSize(puntos);
    f.setBold(negrita);
    return f;
}

} // namespace

CaminoDatos::CaminoDatos(QWidget* padre)
    : QWidget(padre)
{
    setObjectName(QStringLiteral("Picture1"));
    // Auto-fill paints the palette's Window colour first, giving the cream background beneath
    // everything `paintEvent` draws.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 240));
    setPalette(p);

    // The memory box with its labels and readout.
    memoria = new QWidget(this);
    memoria->setObjectName(QStringLiteral("Picture3"));
    memoria->setGeometry(rMemoria);
    // The memory box is a plain widget, so the filter is what turns a double click on its empty
    // area into `memoriaPedida`.
    memoria->installEventFilter(this);
    label17 = new EtiquetaLectura(QStringLiteral("Label17"), memoria);
    label17->setText(QStringLiteral("MEM"));
    label17->setFont(fuente(9, true));
    label17->setGeometry(0, 8, rMemoria.width(), 18);
    // This label's parent is the memory box, so its rectangle is in the box's coordinates.
    creaLectura(L::I_MEM, QRect(20, 34, 40, 16), memoria);
    label18 = new EtiquetaLectura(QStringLiteral("Label18"), memoria);
    label18->setText(QStringLiteral("64K x 8"));
    label18->setFont(fuente(7));
    label18->setGeometry(0, 60, rMemoria.width(), 16);
    connect(label17, &EtiquetaLectura::doblePulsada, this, &CaminoDatos::memoriaPedida);
    connect(label18, &EtiquetaLectura::pulsada, this, &CaminoDatos::memoriaPedida);

    // Address bus readout, at the bus's right end.
    creaTexto(QStringLiteral("BUS de"), QRect(420, 0, 84, 11), 7, true);
    creaTexto(QStringLiteral("DIRECCIONES"), QRect(420, 10, 84, 11), 7, true);
    creaLectura(L::I_BUS_DIRECCIONES, QRect(434, 23, 56, 16), this);

    // Data bus readout.
    creaTexto(QStringLiteral("BUS de DATOS"), QRect(380, 173, 76, 14), 7, true);
    creaLectura(L::I_BUS_DATOS, QRect(458, 173, 40, 15), this);

    // Upper row: PC, SP, latch, instruction register.
    creaTexto(QStringLiteral("PC"), QRect(rPC.left(), rPC.top() + 3, rPC.width(), 12), 8, true);
    creaLectura(L::I_PC, QRect(rPC.left() + 7, rPC.top() + 20, 56, 16), this);
    creaTexto(QStringLiteral("SP"), QRect(rSP.left(), rSP.top() + 3, rSP.width(), 12), 8, true);
    // SP is shown as two byte readouts, high then low, side by side in one box.
    creaLectura(L::I_SPH, QRect(rSP.left() + 6, rSP.top() + 20, 38, 16), this);
    creaLectura(L::I_SPL, QRect(rSP.left() + 48, rSP.top() + 20, 38, 16), this);
    creaTexto(QStringLiteral("LH"), QRect(rLatch.left() + 6, rLatch.top() + 3, 38, 12), 8, true);
    creaTexto(QStringLiteral("LL"), QRect(rLatch.left() + 48, rLatch.top() + 3, 38, 12), 8, true);
    creaLectura(L::I_LH, QRect(rLatch.left() + 6, rLatch.top() + 20, 38, 16), this);
    creaLectura(L::I_LL, QRect(rLatch.left() + 48, rLatch.top() + 20, 38, 16), this);
    creaTexto(QStringLiteral("RI"), QRect(rRI.left(), rRI.top() + 3, rRI.width(), 12), 8, true);
    creaLectura(L::I_RI, QRect(rRI.left() + 11, rRI.top() + 19, 38, 16), this);

    // Registers A to E.
    const L registros[] = {L::I_A, L::I_B, L::I_C, L::I_D, L::I_E};
    for (int i = 0; i < 5; ++i) {
        const QRect r = rRegistro(i);
        // Gives the letters A to E for i from 0 to 4.
        creaTexto(QString(QChar(u'A' + i)), QRect(r.left(), r.top() + 3, r.width(), 12), 8, true);
        creaLectura(registros[i], QRect(r.left() + 4, r.top() + 19, r.width() - 8, 16), this);
    }

    // The ALU.
    creaTexto(QStringLiteral("A.L.U."), QRect(282, 196, 60, 12), 8, true);
    creaLectura(L::I_ALU, QRect(292, 212, 40, 16), this);

    // Flags, with their name labels.
    const L banderas[] = {L::I_FZ, L::I_FC, L::I_FO, L::I_FI};
    const char* nombres[] = {"L_FZ", "L_FC", "L_FO", "L_FI"};
    const char* letras[] = {"Z", "C", "O", "I"};
    for (int j = 0; j < 4; ++j) {
        const int x = rBanderas.left() + 6 + j * 28;
        auto* nombre = new EtiquetaLectura(QString::fromLatin1(nombres[j]), this);
        nombre->setText(QString::fromLatin1(letras[j]));
        nombre->setFont(fuente(8, true));
        nombre->setGeometry(x, rBanderas.top() + 4, 24, 14);
        // Flag name labels live apart from `lecturas`, so `connectTo` and `publica` never
        // overwrite their letters.
        nombresBanderas.insert(banderas[j], nombre);
        creaLectura(banderas[j], QRect(x, rBanderas.top() + 22, 24, 16), this);
    }

    creaTexto(QStringLiteral("UNIDAD DE CONTROL"), rUC, 8, true);

    // Names of some control lines.
    creaTexto(QStringLiteral("RD/WR"), QRect(88, 84, 30, 10), 6);
    creaTexto(QStringLiteral("INC"), QRect(162, 104, 24, 10), 6);
    creaTexto(QStringLiteral("+1/-1"), QRect(246, 100, 30, 10), 6);
    creaTexto(QStringLiteral("OP"), QRect(314, 242, 14, 10), 6);

    // Legend.
    creaTexto(QStringLiteral("BUS de control"), QRect(48, 298, 110, 12), 7)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    creaTexto(QStringLiteral("BUS de 8 bits"), QRect(48, 318, 110, 12), 7)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    creaTexto(QStringLiteral("BUS de 16 bits"), QRect(208, 298, 110, 12), 7)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    creaTexto(QStringLiteral("BUS de 1 bit"), QRect(208, 318, 110, 12), 7)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Bus-width numbers, hidden until asked for.
    for (int i = 0; i < numMarcas; ++i) {
        const Marca& m = marcas[i];
        // A number sits above the slash on a horizontal link and to its right on a vertical one.
        // Mark 17 at (260, 16) gets its label at (254, 0).
        const QPoint p = m.horizontal ? m.centro + QPoint(-6, -16) : m.centro + QPoint(5, -6);
        QLabel* numero = creaTexto(numeroMarca(i), QRect(p, QSize(14, 11)), 6, true);
        numero->setObjectName(QStringLiteral("numLongitud%1").arg(i));
        numero->setVisible(false);
        // `numLongitud[i]` corresponds to `marcas[i]`.
        numLongitud << numero;
    }

    // Hand edits: a single click on the low latch byte, a double click on
    // every other editable readout and on the flags' name labels. I_MEM and
    // I_ALU have no dialog.
    for (auto it = lecturas.cbegin(); it != lecturas.cend(); ++it) {
        const L l = it.key();
        if (l == L::I_MEM || l == L::I_ALU)
            continue;
        // The low latch byte is the only readout edited with a single click.
        if (l == L::I_LL)
            connect(it.value(), &EtiquetaLectura::pulsada, this, [this, l] { Q_EMIT edicionPedida(l); });
        else
            connect(it.value(), &EtiquetaLectura::doblePulsada, this, [this, l] { Q_EMIT edicionPedida(l); });
    }
    for (auto it = nombresBanderas.cbegin(); it != nombresBanderas.cend(); ++it) {
        const L l = it.key();
        connect(it.value(), &EtiquetaLectura::doblePulsada, this, [this, l] { Q_EMIT edicionPedida(l); });
    }

    construyeLineas();
    setMinimumSize(0, 0);
}

QString CaminoDatos::numeroMarca(int i)
{
    // Mark 0 is the 2-bit ALU-to-flags link; marks 1 to 4 and 17 are on the 16-bit address side;
    // every other index gives "8".
    if (i == 0)
        return QStringLiteral("2");
    if (i <= 4 || i == 17)
        return QStringLiteral("16");
    return QStringLiteral("8");
}

QRect CaminoDatos::posicionLampara(int i)
{
    // Lamps count from 1, each 14 square and 15 apart. Lamp 1 sits at x 382 and lamp 4 at x 427,
    // with all tops at y 246.
    return QRect(rBanderas.left() + 2 + (i - 1) * 15, 246, 14, 14);
}

EtiquetaLectura* CaminoDatos::creaLectura(EstadoMaquina::Lectura l, const QRect& r, QWidget* padre)
{
    // The object name comes from `EstadoMaquina::nombre`. Creating a second label for the same
    // readout would replace the first in `lecturas`.
    auto* e = new EtiquetaLectura(EstadoMaquina::nombre(l), padre);
    e->setGeometry(r);
    e->setFont(fuente(8, true, true));
    e->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    e->setLineWidth(1);
    e->setAutoFillBackground(true);
    QPalette p = e->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, QColor(0, 0, 160));
    e->setPalette(p);
    lecturas.insert(l, e);
    return e;
}

QLabel* CaminoDatos::creaTexto(const QString& texto, const QRect& r, int puntos, bool negrita)
{
    auto* e = new QLabel(texto, this);
    e->setGeometry(r);
    e->setFont(fuente(puntos, negrita));
    e->setAlignment(Qt::AlignCenter);
    // Plain text lets mouse events pass through, so clicks reach this widget or the labels
    // beneath.
    e->setAttribute(Qt::WA_TransparentForMouseEvents);
    return e;
}

void CaminoDatos::construyeLineas()
{
    // Control lines, in the control colour: from the control unit up to each
    // register and the ALU, and along a rail under the upper row.
    lineaUC.clear();
    for (int i = 0; i < 5; ++i) {
        const QRect r = rRegistro(i);
        // Two lines per register, 12 px in from each side. For A they run at x 18 and 37, from the
        // control unit's top (262) up to just below the box (232).
        lineaUC << QLine(r.left() + 12, rUC.top(), r.left() + 12, r.bottom() + 1)
                << QLine(r.right() - 12, rUC.top(), r.right() - 12, r.bottom() + 1);
    }
    lineaUC << QLine(296, rUC.top(), 296, 240) << QLine(328, rUC.top(), 328, 240);
    // To the flags.
    lineaUC << QLine(rUC.right() + 1, 270, 392, 270) << QLine(392, 270, 392, rBanderas.bottom() + 1);
    // The rail and its feeder, which rises between registers B and C.
    lineaUC << QLine(100, rUC.top(), 100, yRail) << QLine(92, yRail, rRI.left() + 10, yRail);
    // Memory read and write.
    lineaUC << QLine(92, yRail, 92, 100) << QLine(92, 100, rMemoria.right() + 1, 100);
    lineaUC << QLine(96, yRail, 96, 116) << QLine(96, 116, rMemoria.right() + 1, 116);
    // PC, SP, latch and the instruction register.
    for (int x : {rPC.left() + 14, rPC.right() - 14, rSP.left() + 14, rSP.right() - 14, rLatch.left() + 14,
                  rLatch.right() - 14})
        lineaUC << QLine(x, yRail, x, rPC.bottom() + 1);
    lineaUC << QLine(rRI.left() + 10, yRail, rRI.left() + 10, rRI.bottom() + 1);
}

void CaminoDatos::fijaColorControl(const QColor& color)
{
    colorLineas = color;
    update();
}

void CaminoDatos::verLongitudBuses(bool mostrar)
{
    // The flag drives the slashes in `paintEvent`; the number labels are toggled here directly.
    marcasVisibles = mostrar;
    for (QLabel* n : numLongitud)
        n->setVisible(mostrar);
    update();
}

void CaminoDatos::connectTo(EstadoMaquina* nuevo)
{
    // Drops every connection from the old state to this widget, so a replaced state no longer
    // updates the labels.
    if (estado)
        disconnect(estado, nullptr, this, nullptr);
    estado = nuevo;
    if (!estado) {
        // With no state, every readout is blanked.
        for (EtiquetaLectura* e : std::as_const(lecturas))
            e->clear();
        return;
    }
    for (auto it = lecturas.cbegin(); it != lecturas.cend(); ++it)
        it.value()->setText(estado->texto(it.key()));
    connect(estado, &EstadoMaquina::lecturaCambiada, this, &CaminoDatos::muestra);
}

void CaminoDatos::muestra(EstadoMaquina::Lectura l, const QString& texto)
{
    if (diferido) {
        // One bit per `Lectura` value; the value 3, for example, sets bit 8. The text is
        // discarded, and `publica` reads the state's current text instead.
        pendientes |= 1u << l;
        return;
    }
    if (EtiquetaLectura* e = lecturas.value(l))
        e->setText(texto);
}

void CaminoDatos::setDiferido(bool valor)
{
    // Turning deferral off publishes at once; turning it on only starts collecting.
    diferido = valor;
    if (!diferido)
        publica();
}

void CaminoDatos::publica()
{
    static_assert(EstadoMaquina::numLecturas <= 32, "one bit per readout");
    // Bits are taken and cleared before the null check, so a state that has gone still leaves
    // nothing pending.
    const quint32 cambiadas = pendientes;
    pendientes = 0;
    if (!estado)
        return;
    for (int l = 0; l < EstadoMaquina::numLecturas; ++l)
        if (cambiadas & (1u << l))
            if (EtiquetaLectura* e = lecturas.value(EstadoMaquina::Lectura(l)))
                e->setText(estado->texto(EstadoMaquina::Lectura(l)));
}

bool CaminoDatos::eventFilter(QObject* objeto, QEvent* evento)
{
    // Only a left-button double click counts. The event is still passed on to the base filter's
    // handling.
    if (objeto == memoria && evento->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton)
        Q_EMIT memoriaPedida();
    return QWidget::eventFilter(objeto, evento);
}

void CaminoDatos::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Antialiasing is off so the 1-px control lines and box outlines fall on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);

    auto bus = [&](const QColor& c, int ancho) {
        QPen pen(c, ancho);
        // Flat caps end thick bus lines exactly at their end points instead of half a pen width
        // beyond them.
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
    };
    auto caja = [&](const QRect& r, const QColor& fondo) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(fondo);
        // A 1-px outline of a rectangle reaches one pixel past `right()` and `bottom()`; shrinking
        // by one keeps it inside the box.
        p.drawRect(r.adjusted(0, 0, -1, -1));
    };

    // Address bus and its links.
    bus(colorBus16, anchoBus16);
    // Links, buses and control lines are drawn before the boxes, so the boxes' fill covers any
    // line end that reaches into them.
    p.drawLine(46, yDirecciones, 430, yDirecciones);
    // The link at x 46 stops at the memory box top (y 44); the others stop at the upper row's top
    // (y 50).
    for (int x : {46, 139, 234, 340})
        p.drawLine(x, yDirecciones, x, x == 46 ? rMemoria.top() : rPC.top());

    // Data bus and its links.
    bus(colorBus8, anchoBus8);
    p.drawLine(14, yDatos, 496, yDatos);
    p.drawLine(46, rMemoria.bottom(), 46, yDatos);
    for (int x : {234, 340})
        p.drawLine(x, rSP.bottom(), x, yDatos);
    p.drawLine(440, rRI.bottom(), 440, yDatos);
    for (int i = 0; i < 5; ++i) {
        const int x = rRegistro(i).center().x();
        p.drawLine(x, yDatos, x, rRegistro(i).top());
    }
    p.drawLine(287, yDatos, 287, 192);
    p.drawLine(337, yDatos, 337, 192);
    // The ALU's output goes round and back to the data bus.
    QPainterPath salida;
    // The output leaves the ALU bottom at x 312, drops to y 252, runs left to x 256 and climbs
    // back to the data bus at y 170.
    salida.moveTo(312, 240);
    salida.lineTo(312, 252);
    salida.lineTo(256, 252);
    salida.lineTo(256, yDatos);
    p.drawPath(salida);

    // ALU to flags (two bits wide).
    bus(colorBus8, 2);
    p.drawLine(352, 216, rBanderas.left(), 216);

    // Flags to their lamps (one bit each).
    bus(colorBus1, 1);
    for (int j = 0; j < 4; ++j) {
        // Each flag wire drops 3 px below the flags box, runs across to its lamp's centre, then
        // down to the lamp top.
        const int x = rBanderas.left() + 18 + j * 28;
        const QRect lampara = posicionLampara(j + 1);
        p.drawLine(x, rBanderas.bottom() + 1, x, rBanderas.bottom() + 4);
        p.drawLine(x, rBanderas.bottom() + 4, lampara.center().x(), rBanderas.bottom() + 4);
        p.drawLine(lampara.center().x(), rBanderas.bottom() + 4, lampara.center().x(), lampara.top());
    }

    // Control lines.
    p.setPen(QPen(colorLineas, 1));
    for (const QLine& l : lineaUC)
        p.drawLine(l);

    // Boxes.
    caja(rMemoria, QColor(255, 255, 200));
    caja(rPC, QColor(220, 235, 255));
    caja(rSP, QColor(220, 235, 255));
    caja(rLatch, QColor(220, 235, 255));
    caja(rRI, QColor(255, 225, 225));
    for (int i = 0; i < 5; ++i)
        caja(rRegistro(i), QColor(225, 255, 225));
    caja(rBanderas, QColor(240, 240, 240));
    caja(rUC, QColor(255, 230, 200));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(235, 225, 255));
    p.drawPolygon(poligonoALU());

    // Legend samples.
    p.setPen(QPen(colorLineas, 1));
    p.drawLine(10, 304, 42, 304);
    bus(colorBus8, anchoBus8);
    p.drawLine(10, 324, 42, 324);
    bus(colorBus16, anchoBus16);
    p.drawLine(170, 304, 202, 304);
    bus(colorBus1, 1);
    p.drawLine(170, 324, 202, 324);

    // Bus-width marks.
    if (marcasVisibles) {
        p.setPen(QPen(Qt::black, 1));
        for (const Marca& m : marcas) {
            const QPoint c = m.centro;
            // A steep slash crosses a horizontal link and a shallow slash crosses a vertical one,
            // each 12 px long on its main axis.
            if (m.horizontal)
                p.drawLine(c + QPoint(-3, 6), c + QPoint(3, -6));
            else
                p.drawLine(c + QPoint(-6, 3), c + QPoint(6, -3));
        }
    }
}
