/*
 * A non-modal window that shows a block of memory cells through a ModeloFraccionMemoria, in a
 * read-only grid of fixed size. carga asks for the start address until it gets a valid one or a
 * cancel. It then builds a new model, sizes the window to the grid and the title, and starts the
 * timer only when temporizadorReal is set. tick refreshes the model on each timeout and
 * rellenaCasillas refills it when asked. Both do nothing until carga has made a model.
 */
#include "panel/memoTmp.h"

#include "platform/AnchoTitulo.h"
#include "panel/logica/ModeloFraccionMemoria.h"
#include "platform/ServicioDialogos.h"
#include "controls/ControlBase/Twips.h"

#include <QHeaderView>
#include <QTableView>
#include <QTimer>

#include <algorithm>

memoTmp::memoTmp(ServicioDialogos& dialogos, Maquina& maquina, bool temporizadorReal, QWidget* padre)
    : QDialog(padre), dialogos(dialogos), maquina(maquina), temporizadorReal(temporizadorReal)
{
    setObjectName(QStringLiteral("memoTmp"));
    setModal(false);
    vista = new QTableView(this);
    vista->setObjectName(QStringLiteral("memo"));
    // The grid starts 100 twips from the top-left; ajustaTamanio later centres it across the
    // window's width.
    vista->move(Twips::aPixeles(100), Twips::aPixeles(100));
    vista->horizontalHeader()->hide();
    vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista->setSelectionMode(QAbstractItemView::NoSelection);
    vista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed sections of 480 by 255 twips let ajustaTamanio add up the column widths and row
    // heights to size the grid.
    vista->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vista->horizontalHeader()->setDefaultSectionSize(Twips::aPixeles(480));
    vista->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    vista->verticalHeader()->setDefaultSectionSize(Twips::aPixeles(255));
    vista->verticalHeader()->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
    timer1 = new QTimer(this);
    timer1->setObjectName(QStringLiteral("Timer1"));
    // The timer is created stopped; only carga starts it.
    timer1->setInterval(intervaloMs);
    connect(timer1, &QTimer::timeout, this, &memoTmp::tick);
}

memoTmp::~memoTmp() = default;

bool memoTmp::carga()
{
    quint16 inicio = 0;
    for (;;) {
        const std::optional<QString> respuesta = dialogos.entrada(
            QStringLiteral("Indique la posicion de memoria desde donde desea ver\r\nel contenido de la misma (24 celdillas)"),
            QStringLiteral("Ver posiciones de memoria"), QStringLiteral("0000"));
        // Cancel or an empty answer keeps the previous model and timer and returns false.
        if (!respuesta || respuesta->isEmpty())
            return false;
        if (ModeloFraccionMemoria::leeInicio(*respuesta, inicio))
            break;
        // A refused start shows the model's message and asks again, with "0000" as the default
        // each time.
        dialogos.mensaje(ModeloFraccionMemoria::mensajeInicio(*respuesta), IconoMensaje::Ninguno,
                         QStringLiteral("Atención"));
    }
    delete fraccion;
    fraccion = new ModeloFraccionMemoria(maquina, inicio, this);
    vista->setModel(fraccion);
    // The title is set before sizing because the window's width depends on it.
    setWindowTitle(fraccion->caption());
    ajustaTamanio();
    if (temporizadorReal)
        timer1->start();
    return true;
}

void memoTmp::ajustaTamanio()
{
    // The grid fits its cells; the window fits the grid.
    int ancho = vista->verticalHeader()->sizeHint().width() + 2 * vista->frameWidth();
    for (int c = 0; c < fraccion->columnCount(); ++c)
        ancho += vista->columnWidth(c);
    int alto = 2 * vista->frameWidth();
    for (int r = 0; r < fraccion->rowCount(); ++r)
        alto += vista->rowHeight(r);
    vista->resize(ancho, alto);
    // The grid stands 100 twips in, with the same margin on the right and
    // below; the window is wider, with the grid in the middle, when the
    // title bar needs more room for the whole caption.
    const int anchoVentana = std::max(ancho + Twips::aPixeles(200), AnchoTitulo::de(font(), windowTitle()));
    vista->move((anchoVentana - ancho) / 2, Twips::aPixeles(100));
    setFixedSize(anchoVentana, alto + Twips::aPixeles(200));
}

void memoTmp::rellenaCasillas()
{
    if (fraccion)
        fraccion->rellenaCasillas();
}

void memoTmp::tick()
{
    // Does nothing until carga has built a model.
    if (fraccion)
        fraccion->refresca();
}
