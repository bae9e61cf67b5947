#include "panel/VentanaSalvar.h"

#include "panel/Formulario.h"
#include "core/Generico.h"
#include "controls/Rimlight/Rimlight.h"
#include "panel/logica/SalvadoPrograma.h"
#include "panel/SelectorFicheros.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

VentanaSalvar::VentanaSalvar(Generico& generico, const Maquina& maquina, SelectorFicheros& selector,
                             QWidget* padre)
    : QDialog(padre), generico(generico), maquina(maquina), selector(selector)
{
    setObjectName(QStringLiteral("Salvar"));
    setWindowTitle(QStringLiteral("Salvar Software"));
    setModal(true);

    auto* texto = new QLabel(QStringLiteral("Introduzca el nombre con el cual desea salvar los datos de memoria"), this);
    filaNombre = new FilaFichero(this, QStringLiteral("Elegir el fichero"));
    // The positions change only through their dialogs, which check them.
    auto caja = [this](const QString& nombre) {
        auto* c = new QLineEdit(QStringLiteral("0000"), this);
        c->setObjectName(nombre);
        c->setReadOnly(true);
        c->setFixedWidth(60);
        c->setCursor(Qt::PointingHandCursor);
        c->installEventFilter(this);
        return c;
    };
    inicio = caja(QStringLiteral("Text1"));
    final = caja(QStringLiteral("Text2"));
    command2 = new QPushButton(QStringLiteral("&Salvar"), this);
    command2->setObjectName(QStringLiteral("command2"));
    command2->setEnabled(false);
    command2->setDefault(true);
    command3 = new QPushButton(QStringLiteral("&Cancelar"), this);
    command3->setObjectName(QStringLiteral("command3"));

    auto* posiciones = new QGridLayout;
    posiciones->addWidget(new QLabel(QStringLiteral("Posición inicial de memoria"), this), 0, 0);
    posiciones->addWidget(inicio, 0, 1);
    posiciones->addWidget(new QLabel(QStringLiteral("Posición final de memoria"), this), 1, 0);
    posiciones->addWidget(final, 1, 1);
    posiciones->setColumnStretch(2, 1);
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
    connect(filaNombre->caja(), &QLineEdit::textChanged, this, [this](const QString& t) { command2->setEnabled(!t.isEmpty()); });
    connect(command2, &QPushButton::clicked, this, &VentanaSalvar::salva);
    connect(command3, &QPushButton::clicked, this, &QDialog::reject);
}

VentanaSalvar::~VentanaSalvar() = default;

bool VentanaSalvar::eventFilter(QObject* objeto, QEvent* evento)
{
    if ((objeto == inicio || objeto == final) && evento->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        cambiaPosicion(objeto == inicio);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void VentanaSalvar::examina()
{
    filaNombre->adopta(selector.guarda(this, windowTitle(), generico.rutaAplicacion));
}

void VentanaSalvar::cambiaPosicion(bool inicial)
{
    QLineEdit* caja = inicial ? inicio : final;
    QString texto = caja->text();
    if (SalvadoPrograma(generico, maquina).dialogoPosicion(inicial, texto))
        caja->setText(texto);
}

void VentanaSalvar::salva()
{
    const auto r = SalvadoPrograma(generico, maquina).salva(QDir::currentPath(), filaNombre->caja()->text(), inicio->text(),
                                                   final->text());
    if (r == SalvadoPrograma::Resultado::Salvado || r == SalvadoPrograma::Resultado::Fallo)
        accept();
}
