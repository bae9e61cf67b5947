/*
 * Builds the main window's right column and keeps pointers to its widgets in public members, which
 * the main window binds later. A Foldstack placed in twips holds a Foldrail, and four Foldbox
 * containers are stacked on that rail. creaFoldbox makes each container, records it in `foldboxes`
 * and returns its inner frame, and each section's widgets are created in that frame at fixed pixel
 * places. The constructor fills the containers and wires nothing. terminaControles is a separate
 * later step that gives the two delete buttons their pictures.
 */
#include "panel/ColumnaDerecha.h"

#include "controls/Foldbox/Foldbox.h"
#include "controls/Foldrail/Foldrail.h"
#include "controls/Foldstack/Foldstack.h"
#include "controls/Gridpane/Gridpane.h"
#include "panel/IconosPanel.h"
#include "controls/Rimlight/Rimlight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTreeView>
#include <QTreeView>

namespace {

// The container's place in the main window and the stack's layout, twips.
constexpr int izquierdaColumna = 8100;
constexpr int arribaColumna = 855;
constexpr int anchoColumna = 3525;
constexpr int altoColumna = 5595;

// One container's top within the rail and its height, in twips. The tops follow from the heights
// with a 25-twip gap, for example 400 = 0 + 375 + 25, 3680 = 400 + 3255 + 25 and 5880 = 3680 +
// 2175 + 25.
struct Plegable {
    int arriba;
    int alto;
};
// Stacked unfolded heights with their gaps; folded ones are 375 high.
const Plegable plegables[4] = {{0, 375}, {400, 3255}, {3680, 2175}, {5880, 375}};

// A sunken panel label, named so it can be found by object name, placed in pixels and owned by
// `padre`.
QLabel* panel3D(const QString& nombre, QWidget* padre, const QRect& r)
{
    auto* p = new QLabel(padre);
    p->setObjectName(nombre);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setGeometry(r);
    return p;
}

// A Rimlight given only its parent, a name and a pixel rectangle; its picture or caption is set
// elsewhere.
Rimlight* boton(const QString& nombre, QWidget* padre, const QRect& r)
{
    auto* b = new Rimlight(padre);
    b->setObjectName(nombre);
    b->setGeometry(r);
    return b;
}

} // namespace

// The geometry is in twips and takes its width from `foldrail1`, so the rail must exist before the
// first call. Containers are appended in call order, so index 0 holds Foldbox1. The returned inner
// frame, not the Foldbox itself, must be the parent of the contents.
QWidget* ColumnaDerecha::creaFoldbox(int numero, int arriba, int alto)
{
    auto* f = new Foldbox(foldrail1);
    f->setObjectName(QStringLiteral("Foldbox%1").arg(numero));
    f->setGeometriaTwips(0, arriba, foldrail1->widthTwips(), alto);
    foldboxes << f;
    return f->marcoInterior();
}

ColumnaDerecha::ColumnaDerecha(QWidget* padre)
    : QObject(padre)
{
    // The stack sits directly on the main window's client area at the column's twip place, and the
    // rail is its child.
    foldstack1 = new Foldstack(padre);
    foldstack1->setObjectName(QStringLiteral("Foldstack1"));
    foldstack1->setGeometriaTwips(izquierdaColumna, arribaColumna, anchoColumna, altoColumna);
    foldrail1 = new Foldrail(foldstack1);
    foldrail1->setObjectName(QStringLiteral("Foldrail1"));

    // Visor de la traza.
    QWidget* f1 = creaFoldbox(1, plegables[0].arriba, 3615);
    // A read-only tree with no header and uniform row heights, which lets the view skip measuring
    // each row.
    traza = new QTreeView(f1);
    traza->setObjectName(QStringLiteral("traza"));
    traza->setGeometry(4, 24, 180, 132);
    traza->setHeaderHidden(true);
    traza->setUniformRowHeights(true);
    traza->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ssPanel4 = panel3D(QStringLiteral("SSPanel4"), f1, QRect(4, 160, 180, 24));
    // Image1 occupies x 4 to 20 inside the panel, so an indent of 24 starts the panel's text just
    // past the picture.
    ssPanel4->setIndent(24);
    image1 = new QLabel(ssPanel4);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(4, 4, 16, 16);
    deshabilitado = new QCheckBox(QStringLiteral("Deshabilitar"), f1);
    deshabilitado->setObjectName(QStringLiteral("deshabilitado"));
    deshabilitado->setToolTip(QStringLiteral("Deshabilita el seguimiento de la traza"));
    deshabilitado->setGeometry(4, 188, 116, 18);
    estados = new QCheckBox(QStringLiteral("Incluir estados"), f1);
    estados->setObjectName(QStringLiteral("estados"));
    estados->setToolTip(QStringLiteral("Incluye los estados de los registros en la traza"));
    estados->setGeometry(4, 208, 116, 18);
    // Placed to the right of both check boxes; its 196 to 218 span lies within their combined
    // rows, 188 to 226.
    command8 = boton(QStringLiteral("command8"), f1, QRect(124, 196, 60, 22));

    // DEBUGER.
    QWidget* f2 = creaFoldbox(2, plegables[1].arriba, plegables[1].alto);
    auto* ssPanel6 = panel3D(QStringLiteral("SSPanel6"), f2, QRect(4, 24, 180, 44));
    // Only moved, never resized here, so the grid keeps whatever size it gives itself inside
    // SSPanel6.
    gridpane1 = new Gridpane(ssPanel6);
    gridpane1->setObjectName(QStringLiteral("Gridpane1"));
    gridpane1->move(4, 4);
    command1 = boton(QStringLiteral("command1"), f2, QRect(4, 74, 88, 24));
    command2 = boton(QStringLiteral("command2"), f2, QRect(96, 74, 88, 24));
    // Occupies exactly command2's rectangle and starts hidden, so the two overlap if both are ever
    // shown.
    command7 = boton(QStringLiteral("command7"), f2, QRect(96, 74, 88, 24));
    command7->hide();
    command3 = boton(QStringLiteral("command3"), f2, QRect(4, 102, 88, 24));
    rimlight1 = boton(QStringLiteral("Rimlight1"), f2, QRect(96, 102, 88, 24));
    auto* ssPanel3 = panel3D(QStringLiteral("SSPanel3"), f2, QRect(4, 132, 180, 56));
    auto* tituloPC = new QLabel(QStringLiteral("PC"), ssPanel3);
    tituloPC->setGeometry(6, 4, 76, 14);
    tituloPC->setAlignment(Qt::AlignCenter);
    auto* tituloFin = new QLabel(QStringLiteral("STOP"), ssPanel3);
    tituloFin->setGeometry(96, 4, 76, 14);
    tituloFin->setAlignment(Qt::AlignCenter);
    // Accepts zero to four hex digits in either case, so an empty box also passes. The validator
    // is parented to the column object and is set only on `pc`, because `fin` is read-only.
    const auto validador = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,4}")), this);
    pc = new QLineEdit(ssPanel3);
    pc->setObjectName(QStringLiteral("PC"));
    pc->setGeometry(6, 22, 76, 24);
    pc->setValidator(validador);
    fin = new QLineEdit(ssPanel3);
    fin->setObjectName(QStringLiteral("FIN"));
    fin->setGeometry(96, 22, 76, 24);
    fin->setReadOnly(true);
    fin->setCursor(Qt::PointingHandCursor);
    // Both address boxes get a bold monospaced font and centred text, so every hex digit has the
    // same width.
    for (QLineEdit* caja : {pc, fin}) {
        QFont f = caja->font();
        f.setFamily(QStringLiteral("DejaVu Sans Mono"));
        f.setBold(true);
        caja->setFont(f);
        caja->setAlignment(Qt::AlignCenter);
    }

    // Gestión Software.
    QWidget* f3 = creaFoldbox(3, plegables[2].arriba, plegables[2].alto);
    listaProgramas = new QComboBox(f3);
    listaProgramas->setObjectName(QStringLiteral("listaProgramas"));
    listaProgramas->setGeometry(4, 26, 132, 22);
    rimlight2 = boton(QStringLiteral("Rimlight2"), f3, QRect(140, 26, 22, 22));
    rimlight2->setToolTip(QStringLiteral("Elimina el programa seleccionado"));
    rimlight3 = boton(QStringLiteral("Rimlight3"), f3, QRect(164, 26, 22, 22));
    rimlight3->setToolTip(QStringLiteral("Elimina todos los programas"));
    // The two arrays are read by the same index, so `direcciones` ends up in the order
    // DirINSTInicial, DirINSTFinal, DirDATOSInicial, DirDATOSFinal.
    const char* nombres[] = {"DirINSTInicial", "DirINSTFinal", "DirDATOSInicial", "DirDATOSFinal"};
    const char* titulos[] = {"Dirección inicial I", "Dirección final I", "Dirección inicial D", "Dirección final D"};
    for (int i = 0; i < 4; ++i) {
        // Four rows of 19 pixels a pixel apart, all inside the box's frame.
        const int y = 51 + i * 20;
        // For i = 3, y = 51 + 60 = 111, so the last row ends at 130. The title panel spans x 4 to
        // 116 and the value panel spans x 118 to 184.
        QLabel* titulo = panel3D(QStringLiteral("SSPanelTitulo%1").arg(i + 1), f3, QRect(4, y, 112, 19));
        titulo->setText(QString::fromUtf8(titulos[i]));
        titulo->setIndent(4);
        QLabel* valor = panel3D(QString::fromLatin1(nombres[i]), f3, QRect(118, y, 66, 19));
        valor->setAlignment(Qt::AlignCenter);
        // Every value panel starts out showing four zeros, until the main window writes real
        // addresses into it.
        valor->setText(QStringLiteral("0000"));
        direcciones << valor;
    }

    // Periféricos: a view over the peripheral connections, which also drive
    // the button.
    QWidget* f4 = creaFoldbox(4, plegables[3].arriba, 2535);
    // With no root decoration, the view shows its entries as a flat list.
    perConnects = new QTreeView(f4);
    perConnects->setObjectName(QStringLiteral("perConnects"));
    perConnects->setGeometry(4, 26, 180, 98);
    perConnects->setRootIsDecorated(false);
    rimlight4 = boton(QStringLiteral("Rimlight4"), f4, QRect(4, 128, 100, 24));
}

void ColumnaDerecha::terminaControles()
{
    // Each icon is converted from an image to a pixmap for the Rimlight.
    rimlight2->setPicture(QPixmap::fromImage(IconosPanel::eliminaPrograma()));
    rimlight3->setPicture(QPixmap::fromImage(IconosPanel::eliminaTodos()));
}
