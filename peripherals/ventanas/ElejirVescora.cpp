/*
 * Shows the modal edition chooser that `ClientePeriferico` uses through `ElectorEdicion`. Two
 * `option32` items are kept exclusive by the click handlers, which set both values and remember
 * the edition name. Aceptar accepts, and Cancelar sets `cancelado` before rejecting. `elige`
 * resets the choice and the flag, runs the dialog, and returns the name unless `cancelado` was
 * set.
 */
#include "peripherals/ventanas/ElejirVescora.h"

#include "controls/ControlBase/DatosVentana.h"
#include "peripherals/ventanas/IconosPeriferico.h"
#include "controls/Rimlight/Rimlight.h"
#include "peripherals/ventanas/RectanguloTwips.h"
#include "controls/Ticklamp/option32.h"

#include <QLabel>

namespace {

// These are the two edition names that `elige` can return.
const QString vescora = QStringLiteral("Vescora");
const QString orvane = QStringLiteral("Vescora Orvane");

} // namespace

ElejirVescora::ElejirVescora(ServiciosControl* servicios, QWidget* padre)
    : QDialog(padre, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , edicion(vescora)
{
    Q_INIT_RESOURCE(ventanas);
    setWindowTitle(QStringLiteral("Atención"));
    // The size is fixed from twips: 3900 × 1290.
    setFixedSize(RectanguloTwips::rect(0, 0, 3900, 1290).size());

    auto* texto = new QLabel(QStringLiteral("Se ha detectado un conflicto a la hora de elegir el programa fuente. "
                                            "Selecciónelo usted mismo:"),
                             this);
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(8.25);
    texto->setFont(fuente);
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texto->setGeometry(RectanguloTwips::rect(120, 75, 2580, 630));

    option321 = new option32(this, servicios);
    option321->setObjectName(QStringLiteral("option321"));
    option321->setGeometry(RectanguloTwips::rect(120, 720, 2400, 255));
    option322 = new option32(this, servicios);
    option322->setObjectName(QStringLiteral("option322"));
    option322->setGeometry(RectanguloTwips::rect(120, 990, 2400, 255));

    Rimlight1 = new Rimlight(this, servicios);
    Rimlight1->setObjectName(QStringLiteral("Rimlight1"));
    Rimlight1->setGeometry(RectanguloTwips::rect(2760, 120, 1080, 420));
    Rimlight2 = new Rimlight(this, servicios);
    Rimlight2->setObjectName(QStringLiteral("Rimlight2"));
    Rimlight2->setGeometry(RectanguloTwips::rect(2760, 630, 1080, 420));

    // When the data resource cannot be read, the controls keep the geometry set above.
    if (const auto datos = DatosVentana::leeRecurso(QStringLiteral(":/ventanas/ElejirVescora.json")))
        DatosVentana::aplica(this, *datos);
    Rimlight1->setPicture(IconosPeriferico::aceptar());
    Rimlight2->setPicture(IconosPeriferico::cancelar());

    // The items are not grouped, so each handler sets both values itself to keep exactly one
    // selected.
    connect(option321, &option32::Click, this, &ElejirVescora::eligeVescora);
    connect(option322, &option32::Click, this, &ElejirVescora::eligeOrvane);
    connect(Rimlight1, &Rimlight::Click, this, &QDialog::accept);
    connect(Rimlight2, &Rimlight::Click, this, [this] {
        cancelado = true;
        reject();
    });
}

// Each call starts again with Vescora picked and the flag cleared, so a chooser shown twice does
// not keep the last answer.
std::optional<QString> ElejirVescora::elige()
{
    edicion = vescora;
    cancelado = false;
    option321->setValor(true);
    option322->setValor(false);
    exec();
    // Only Cancelar sets the flag. Closing by the title bar also rejects but still returns the
    // edition picked.
    if (cancelado)
        return std::nullopt;
    return edicion;
}

void ElejirVescora::eligeVescora()
{
    option321->setValor(true);
    option322->setValor(false);
    edicion = vescora;
}

void ElejirVescora::eligeOrvane()
{
    option321->setValor(false);
    option322->setValor(true);
    edicion = orvane;
}
