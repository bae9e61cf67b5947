/*
 * Builds the save dialog and wires its controls. The browse button fills the name row, and the two
 * position buttons fill the start and end boxes through a question and answer. The save button
 * hands the name and both boxes, together with the current folder, to SalvadoPrograma, and the
 * dialog shows whatever warning comes back. The save button is usable only while the name box
 * holds text.
 */
#include "panel/VentanaSalvar.h"
#include "panel/FilasPosicion.h"

#include "panel/Formulario.h"
#include "core/Generico.h"
#include "controls/Rimlight/Rimlight.h"
#include "panel/logica/SalvadoPrograma.h"
#include "panel/SelectorFicheros.h"
#include "platform/ServicioDialogos.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VentanaSalvar::VentanaSalvar(Generico& generico, ServicioDialogos& dialogos, const Maquina& maquina,
                             SelectorFicheros& selector, QWidget* padre)
    : QDialog(padre), generico(generico), dialogos(dialogos), maquina(maquina), selector(selector)
{
    setObjectName(QStringLiteral("Salvar"));
    setWindowTitle(QStringLiteral("Salvar Software"));
    setModal(true);

    auto* texto = new QLabel(QStringLiteral("Introduzca el nombre con el cual desea salvar los datos de memoria"), this);
    filaNombre = new FilaFichero(this, QStringLiteral("Elegir el fichero"));
    auto* posiciones = new FilasPosicion(this);
    inicio = posiciones->inicio();
    final = posiciones->final();
    command2 = new QPushButton(QStringLiteral("&Salvar"), this);
    command2->setObjectName(QStringLiteral("command2"));
    // Set by hand because textChanged fires only on later edits, not for the box's starting
    // contents; from then on the connection below keeps the button enabled exactly while the name
    // is non-empty.
    command2->setEnabled(false);
    command2->setDefault(true);
    command3 = new QPushButton(QStringLiteral("&Cancelar"), this);
    command3->setObjectName(QStringLiteral("command3"));

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(command2);
    botones->addWidget(command3);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(texto);
    columna->addLayout(filaNombre);
    columna->addLayout(posiciones);
    columna->addSpacing(8);
    columna->addLayout(botones);

    Formulario::aplica(this, objectName());
    filaNombre->dibujaBoton();

    connect(filaNombre->boton(), &Rimlight::Click, this, &VentanaSalvar::examina);
    // An empty name disables the button again, so salva is never reached with an empty name from
    // the button.
    connect(filaNombre->caja(), &QLineEdit::textChanged, this, [this](const QString& t) { command2->setEnabled(!t.isEmpty()); });
    connect(posiciones, &FilasPosicion::pulsada, this, &VentanaSalvar::cambiaPosicion);
    connect(command2, &QPushButton::clicked, this, &VentanaSalvar::salva);
    connect(command3, &QPushButton::clicked, this, &QDialog::reject);
}

VentanaSalvar::~VentanaSalvar() = default;

void VentanaSalvar::examina()
{
    filaNombre->adopta(selector.guarda(this, windowTitle(), QDir::currentPath()));
}

void VentanaSalvar::cambiaPosicion(bool inicial)
{
    QLineEdit* caja = inicial ? inicio : final;
    // The question is built from the box's current text. The answer decides whether an address
    // comes back; when r.direccion is empty the box keeps its old text. The warning is shown in
    // both cases.
    const SalvadoPrograma::Posicion r = SalvadoPrograma::respondePosicion(
        inicial, dialogos.pregunta(SalvadoPrograma::preguntaPosicion(inicial, caja->text())));
    if (r.direccion)
        caja->setText(*r.direccion);
    dialogos.muestra(r.aviso);
}

void VentanaSalvar::salva()
{
    const SalvadoPrograma::Desenlace r =
        SalvadoPrograma(maquina).salva(QDir::currentPath(), filaNombre->caja()->text(), inicio->text(), final->text());
    dialogos.muestra(r.aviso);
    // Only a completed save or a failure ends the dialog with accept; any other outcome leaves it
    // open so the user can correct the name or the range.
    if (r.resultado == SalvadoPrograma::Resultado::Salvado || r.resultado == SalvadoPrograma::Resultado::Fallo)
        accept();
}
