/*
 * Builds the trace tab: a frame of register toggles laid out from a table, the clear and print
 * buttons, the trace on/off box, and a grid that shows a trace model through the `ModeloDiferido`
 * proxy `visibles`. Clicking a toggle rebuilds the model's columns from the pressed toggles, in
 * toggle order. `connectTo` swaps the model, syncs the check box with it both ways and re-fits the
 * instruction column after every reset. While the proxy holds rows back, following the newest row
 * waits for `publica`; otherwise it follows whenever the view is visible.
 */
#include "panel/PestanaTraza.h"

#include "core/JuegoInstrucciones.h"
#include "core/ModeloGridTraza.h"
#include "controls/Rimlight/Rimlight.h"
#include "controls/ControlBase/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct Conmutador {
    const char* nombre;
    const char* caption;
    // Width of the toggle, which also decides where the next toggle starts.
    int ancho; // pixels
};

// Column order of the trace grid.
const Conmutador conmutadoresTraza[] = {
    {"Rimlight12", "PC", 34}, {"Rimlight13", "SP", 34}, {"Rimlight7", "A", 30},
    {"Rimlight8", "B", 30},   {"Rimlight9", "C", 30},   {"Rimlight10", "D", 30},
    {"Rimlight11", "E", 30},  {"Rimlight15", "RF", 34}, {"Rimlight16", "Instrucción", 84},
};

} // namespace

PestanaTraza::PestanaTraza(QWidget* padre)
    : QWidget(padre)
{
    frame2 = new QGroupBox(QStringLiteral("Opciones Seguimiento"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    frame2->setFixedHeight(86);
    auto* label37 = new QLabel(QStringLiteral("Registros a seguir:"), frame2);
    label37->setObjectName(QStringLiteral("Label37"));
    label37->setGeometry(10, 18, 200, 14);

    // Toggles sit in a row 2 px apart: PC at 10, SP at 46, A at 82, B at 114. After all nine, x is
    // 10 + 336 + 18 = 364, so CLEAR starts at 376 and "Imprimir" at 430.
    int x = 10;
    for (const Conmutador& c : conmutadoresTraza) {
        auto* r = new Rimlight(frame2);
        r->setObjectName(QString::fromLatin1(c.nombre));
        r->setGeometry(x, 34, c.ancho, 22);
        toggles << r;
        x += c.ancho + 2;
    }
    rimlight14 = new Rimlight(frame2);
    rimlight14->setObjectName(QStringLiteral("Rimlight14"));
    rimlight14->setToolTip(QStringLiteral("Borra la traza actual"));
    rimlight14->setGeometry(x + 12, 34, 52, 22);
    rimlight17 = new Rimlight(frame2);
    rimlight17->setObjectName(QStringLiteral("Rimlight17"));
    rimlight17->setToolTip(QStringLiteral("Imprime la traza actual"));
    rimlight17->setGeometry(x + 66, 34, 60, 22);
    casillaSeria = new QCheckBox(QStringLiteral("Deshabilitar traza"), frame2);
    casillaSeria->setObjectName(QStringLiteral("trazaSeria"));
    casillaSeria->setToolTip(QStringLiteral("Habilita/Deshabilita la traza"));
    casillaSeria->setGeometry(10, 60, 200, 20);

    vista = new QTableView(this);
    vista->setObjectName(QStringLiteral("grid"));
    vista->verticalHeader()->hide();
    vista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of 18 px and no row header.
    vista->verticalHeader()->setDefaultSectionSize(18);
    vista->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every column defaults to the model's column width, which is given in twips and converted to
    // pixels.
    vista->horizontalHeader()->setDefaultSectionSize(Twips::aPixeles(ModeloGridTraza::anchoColumna));
    vista->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    vista->horizontalHeader()->setHighlightSections(false);
    // The grid is display only: no selection and no editing.
    vista->setSelectionMode(QAbstractItemView::NoSelection);
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setWordWrap(false);

    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(6, 6, 6, 6);
    columna->addWidget(frame2);
    columna->addWidget(vista, 1);

    // Any toggle click rebuilds the columns from every toggle's current state, not just the one
    // clicked.
    for (Rimlight* r : toggles)
        connect(r, &Rimlight::Click, this, &PestanaTraza::restauraGrid);
    connect(rimlight14, &Rimlight::Click, this, [this] {
        // The model can be detached with `connectTo(nullptr)`, so every handler checks for it.
        if (modelo)
            modelo->borraFilas();
    });
    connect(casillaSeria, &QCheckBox::toggled, this, [this](bool marcada) {
        if (modelo)
            modelo->setTrazaSeria(marcada);
    });
}

QStringList PestanaTraza::pulsados() const
{
    // Follows the order of `toggles`, which is the column order.
    QStringList lista;
    for (const Rimlight* r : toggles)
        if (r->Presionado())
            lista << r->caption();
    return lista;
}

void PestanaTraza::restauraGrid()
{
    if (modelo)
        modelo->restauraGrid(pulsados());
}

void PestanaTraza::connectTo(ModeloGridTraza* nuevo)
{
    // Drops the old model's connections to this tab before the pointer is replaced.
    if (modelo)
        disconnect(modelo, nullptr, this, nullptr);
    modelo = nuevo;
    visibles.setSourceModel(modelo);
    // The proxy takes the new source before the view is given it; with no model, the view is left
    // with no model at all.
    vista->setModel(modelo ? &visibles : nullptr);
    if (!modelo)
        return;
    // After the view's own handling of a reset, which puts every column back
    // at the grid's width.
    connect(&visibles, &QAbstractItemModel::modelReset, this, &PestanaTraza::ajustaColumnaInstruccion,
            Qt::UniqueConnection);
    ajustaColumnaInstruccion();
    // Brings the check box in line with the model's current switch before following its changes.
    casillaSeria->setChecked(modelo->trazaSeria());
    connect(modelo, &ModeloGridTraza::trazaSeriaCambiada, casillaSeria, &QCheckBox::setChecked);
    connect(modelo, &ModeloGridTraza::filaSuperiorCambiada, this, &PestanaTraza::sigueFilaSuperior);
}

void PestanaTraza::ajustaColumnaInstruccion()
{
    // Every column is as wide as the grid's columns, but the instruction
    // column also fits the widest instruction text, so that none is cut.
    QHeaderView* cabecera = vista->horizontalHeader();
    // The column is found by its header text, because the toggles can remove columns and move its
    // index.
    for (int c = 0; c < visibles.columnCount(); ++c) {
        if (visibles.headerData(c, Qt::Horizontal).toString() != u"Instrucción")
            continue;
        const QFontMetrics medidas(vista->font());
        // Room for the focus frame on both sides plus 6 px of padding.
        const int margen = 2 * vista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vista) + 6;
        int ancho = cabecera->defaultSectionSize();
        // Measures the text of each of the 256 opcode values, with both operand bytes 0xFF. The
        // width stays at least the default width.
        for (int codigo = 0; codigo < 256; ++codigo)
            ancho = std::max(ancho, medidas.horizontalAdvance(JuegoInstrucciones::texto(quint8(codigo), 0xFF, 0xFF)) + margen);
        cabecera->resizeSection(c, ancho);
    }
}

void PestanaTraza::sigueFilaSuperior()
{
    // Only follow while the view is shown and the row is published; a
    // hidden tab catches up when it is shown again, a run when its rows are
    // published.
    if (!vista->isVisible() || visibles.diferido())
        return;
    muestraFilaSuperior();
}

void PestanaTraza::muestraFilaSuperior()
{
    // Invalid when the top row is not published yet, and then nothing is scrolled.
    const QModelIndex i = visibles.mapFromSource(modelo->indiceSuperior());
    if (i.isValid())
        vista->scrollTo(i, QAbstractItemView::PositionAtTop);
}

void PestanaTraza::setDiferido(bool diferido)
{
    visibles.setDiferido(diferido);
    // Leaving the held state publishes the backlog first, in the proxy's `setDiferido`, so the row
    // can then be followed.
    if (!diferido && modelo)
        sigueFilaSuperior();
}

void PestanaTraza::publica()
{
    visibles.publica();
    // Scrolls even while rows are held, because during a run this is the only point where new rows
    // appear.
    if (modelo && vista->isVisible())
        muestraFilaSuperior();
}

void PestanaTraza::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    // A tab that was hidden catches up with the newest row when it is shown, unless rows are still
    // held.
    if (modelo && !visibles.diferido())
        sigueFilaSuperior();
}
