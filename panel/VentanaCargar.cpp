#include "VentanaCargar.h"

#include "Formulario.h"
#include "Generico.h"
#include "IconosPanel.h"
#include "Rimlight.h"
#include "SalvadoPrograma.h"
#include "SelectorFicheros.h"
#include "ServicioDialogos.h"
#include "Transferencia.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

VentanaCargar::VentanaCargar(Generico& generico, const TablaProgramas& tabla, SelectorFicheros& selector,
                             QWidget* padre)
    : QDialog(padre), generico(generico), tabla(tabla), selector(selector)
{
    setObjectName(QStringLiteral("Cargar"));
    setWindowTitle(QStringLiteral("Cargar SoftWare"));
    setModal(true);

    auto* texto = new QLabel(QStringLiteral("Introduzca el nombre del programa que desea cargar en la memoria:"), this);
    cajaNombre = new QLineEdit(this);
    cajaNombre->setObjectName(QStringLiteral("nombre"));
    rimlight1 = new Rimlight(this);
    rimlight1->setObjectName(QStringLiteral("Rimlight1"));
    rimlight1->setFixedSize(36, 30);
    rimlight1->setToolTip(QStringLiteral("Buscar un programa"));
    cargarPrograma = new QPushButton(QStringLiteral("&Cargar"), this);
    cargarPrograma->setObjectName(QStringLiteral("cargarPrograma"));
    cargarPrograma->setDefault(true);
    command3 = new QPushButton(QStringLiteral("&Cancelar"), this);
    command3->setObjectName(QStringLiteral("command3"));

    auto* fila = new QHBoxLayout;
    fila->addWidget(cajaNombre, 1);
    fila->addWidget(rimlight1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cargarPrograma);
    botones->addWidget(command3);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(texto);
    columna->addLayout(fila);
    columna->addSpacing(8);
    columna->addLayout(botones);

    Formulario::aplica(this, objectName());
    rimlight1->setPicture(QPixmap::fromImage(IconosPanel::examinar()));

    connect(rimlight1, &Rimlight::Click, this, &VentanaCargar::examina);
    connect(cargarPrograma, &QPushButton::clicked, this, &VentanaCargar::carga);
    connect(command3, &QPushButton::clicked, this, &QDialog::reject);
}

VentanaCargar::~VentanaCargar() = default;

void VentanaCargar::examina()
{
    const auto ruta = selector.abre(this, windowTitle(), generico.rutaAplicacion);
    if (!ruta)
        return;
    const QFileInfo fichero(*ruta);
    QDir::setCurrent(fichero.absolutePath());
    cajaNombre->setText(fichero.fileName());
}

void VentanaCargar::carga()
{
    const QString nombre = cajaNombre->text();
    if (nombre.isEmpty()) {
        generico.dialogos.mensaje(SalvadoPrograma::mensajeNombreVacio, IconoMensaje::Informacion,
                                  QStringLiteral("Atención"));
        return;
    }
    preparado = Transferencia::preparaCarga(generico, tabla, QDir::current().filePath(nombre), nombre);
    if (!preparado)
        return;
    generico.ficheroPrograma = nombre;
    accept();
}
