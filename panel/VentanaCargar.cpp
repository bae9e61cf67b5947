/*
 * Builds the modal load dialog, with a prompt, a file row with a browse button, and Load and
 * Cancel buttons. Browsing fills the row from the file selector. Load refuses an empty name with a
 * notice and asks Transferencia to prepare the program from that name. On failure it shows the
 * error and stays open; on success it keeps the program, records the name in generico and accepts.
 */
#include "panel/VentanaCargar.h"

#include "panel/Formulario.h"
#include "core/Generico.h"
#include "controls/Rimlight/Rimlight.h"
#include "panel/logica/SalvadoPrograma.h"
#include "panel/SelectorFicheros.h"
#include "platform/ServicioDialogos.h"
#include "panel/logica/Transferencia.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VentanaCargar::VentanaCargar(Generico& generico, ServicioDialogos& dialogos, const Maquina& maquina,
                             const TablaProgramas& tabla, SelectorFicheros& selector, QWidget* padre)
    : QDialog(padre), generico(generico), dialogos(dialogos), maquina(maquina), tabla(tabla), selector(selector)
{
    setObjectName(QStringLiteral("Cargar"));
    setWindowTitle(QStringLiteral("Cargar SoftWare"));
    setModal(true);

    auto* texto = new QLabel(QStringLiteral("Introduzca el nombre del programa que desea cargar en la memoria:"), this);
    filaNombre = new FilaFichero(this, QStringLiteral("Buscar un programa"));
    cargarPrograma = new QPushButton(QStringLiteral("&Cargar"), this);
    cargarPrograma->setObjectName(QStringLiteral("cargarPrograma"));
    cargarPrograma->setDefault(true);
    command3 = new QPushButton(QStringLiteral("&Cancelar"), this);
    command3->setObjectName(QStringLiteral("command3"));

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cargarPrograma);
    botones->addWidget(command3);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(texto);
    columna->addLayout(filaNombre);
    columna->addSpacing(8);
    columna->addLayout(botones);

    // Applied once every widget exists, keyed by the object name set above.
    Formulario::aplica(this, objectName());
    filaNombre->dibujaBoton();

    connect(filaNombre->boton(), &Rimlight::Click, this, &VentanaCargar::examina);
    connect(cargarPrograma, &QPushButton::clicked, this, &VentanaCargar::carga);
    connect(command3, &QPushButton::clicked, this, &QDialog::reject);
}

VentanaCargar::~VentanaCargar() = default;

void VentanaCargar::examina()
{
    filaNombre->adopta(selector.abre(this, windowTitle(), QDir::currentPath()));
}

void VentanaCargar::carga()
{
    const QString nombre = filaNombre->caja()->text();
    if (nombre.isEmpty()) {
        dialogos.mensaje(SalvadoPrograma::mensajeNombreVacio, IconoMensaje::Informacion, QStringLiteral("Atención"));
        return;
    }
    Transferencia::Preparada lectura =
        Transferencia::preparaCarga(maquina, tabla, QDir::current().filePath(nombre), nombre);
    if (!lectura) {
        // Nothing is stored on failure: preparado and generico.ficheroPrograma keep their earlier
        // values.
        dialogos.muestra(Generico::avisoError(lectura.error));
        return;
    }
    // Set before accept(), so a caller can read programa() as soon as exec() returns Accepted.
    preparado = std::move(lectura.programa);
    generico.ficheroPrograma = nombre;
    accept();
}
