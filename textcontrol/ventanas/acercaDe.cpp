/*
 * Builds the fixed-size about dialog on one grid. The library picture spans the first three rows
 * beside the title, product and version labels. Two sunken lines frame an empty gap, and the two
 * buttons sit in the right column below. Aceptar accepts the dialog, while the system-information
 * button only shows a message through the dialog service, which is held by reference and so must
 * outlive the dialog.
 */
#include "textcontrol/ventanas/acercaDe.h"

#include "textcontrol/ventanas/DibujoLumora.h"
#include "textcontrol/ventanas/LibreriaLumora.h"
#include "platform/ServicioDialogos.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QFrame* separador(QWidget* padre)
{
    // Each call makes a new sunken horizontal line, because a widget can occupy only one layout
    // cell and the two separators cannot share one.
    auto* linea = new QFrame(padre);
    linea->setFrameShape(QFrame::HLine);
    linea->setFrameShadow(QFrame::Sunken);
    return linea;
}

} // namespace

acercaDe::acercaDe(ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
    , dialogos(dialogos)
{
    setObjectName(QStringLiteral("acercaDe"));
    setWindowTitle(QStringLiteral("Acerca de..."));
    auto* icono = new QLabel(this);
    icono->setObjectName(QStringLiteral("picIcon"));
    icono->setPixmap(DibujoLumora::icono(48));
    auto* titulo = new QLabel(QStringLiteral("ActiveX Lumora"), this);
    titulo->setObjectName(QStringLiteral("lblTitle"));
    QFont grande = titulo->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    grande.setBold(true);
    titulo->setFont(grande);
    auto* producto = new QLabel(QStringLiteral("Lumora"), this);
    producto->setObjectName(QStringLiteral("lblVersion"));
    auto* version = new QLabel(QStringLiteral("Versión 1.0 alfa"), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, Aceptar answers Enter wherever the focus is. The other button has
    // auto-default off, so giving it the focus does not take that role away.
    aceptar->setDefault(true);
    informacion = new QPushButton(QStringLiteral("&Info. del sistema..."), this);
    informacion->setObjectName(QStringLiteral("cmdSysInfo"));
    informacion->setAutoDefault(false);

    auto* rejilla = new QGridLayout(this);
    rejilla->setHorizontalSpacing(16);
    rejilla->addWidget(icono, 0, 0, 3, 1, Qt::AlignTop);
    rejilla->addWidget(titulo, 0, 1, 1, 2);
    rejilla->addWidget(producto, 1, 1, 1, 2);
    rejilla->addWidget(version, 2, 1, 1, 2);
    rejilla->addWidget(separador(this), 3, 0, 1, 3);
    // Row 4 holds nothing; its 40-pixel minimum height is the gap between the two lines.
    rejilla->setRowMinimumHeight(4, 40);
    rejilla->addWidget(separador(this), 5, 0, 1, 3);
    rejilla->addWidget(aceptar, 6, 2);
    rejilla->addWidget(informacion, 7, 2);
    // Column 1 takes all extra width, which pushes the buttons in column 2 to the right edge.
    rejilla->setColumnStretch(1, 1);
    // A fixed dialog border.
    rejilla->setSizeConstraint(QLayout::SetFixedSize);

    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(informacion, &QPushButton::clicked, this, &acercaDe::StartSysInfo);
    setMinimumWidth(380);
}

void acercaDe::StartSysInfo()
{
    // No outside program is started on this platform.
    dialogos.mensaje(QStringLiteral("La información del sistema no está disponible en este momento"),
                     IconoMensaje::Ninguno, LibreriaLumora::titulo());
}
