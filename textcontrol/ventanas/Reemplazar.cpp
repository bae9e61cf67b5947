/*
 * Lays out the replace dialog. Three editable combo boxes (search text, replacement and direction)
 * sit on a grid with their labels, and the two option checkboxes and the Búsqueda radio frame sit
 * below them. A column of buttons runs down the right side. The header's accessors hand out the
 * three combos, and the cancel button closes the dialog through reject.
 */
#include "textcontrol/ventanas/Reemplazar.h"

#include "textcontrol/diseno/EstadoBusqueda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Reemplazar::Reemplazar(QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Reemplazar"));
    setWindowTitle(QStringLiteral("Reemplazar"));
    // Each combo accepts typed text, but NoInsert keeps a typed entry out of its drop-down list
    // when Enter is pressed.
    const auto combo = [this](const char* nombre) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(nombre));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(220);
        return c;
    };
    textoBuscado = combo("Combo1");
    textoNuevo = combo("Combo3");
    direccion = combo("Combo2");
    direccion->addItems(EstadoBusqueda::direcciones());
    auto* palabras = new QCheckBox(QStringLiteral("Sólo palabras completas"), this);
    palabras->setObjectName(QStringLiteral("Check1"));
    auto* mayusculas = new QCheckBox(QStringLiteral("Coincidir mayúsculas y minúsculas"), this);
    mayusculas->setObjectName(QStringLiteral("Check2"));
    auto* marco = new QGroupBox(QStringLiteral("Búsqueda"), this);
    auto* opciones = new QVBoxLayout(marco);
    for (const char* opcion : {"Texto seleccionado", "Todo del texto", "Texto no selecciona."})
        opciones->addWidget(new QRadioButton(QString::fromUtf8(opcion), marco));

    auto* rejilla = new QGridLayout;
    int fila = 0;
    for (auto [texto, caja] : {std::pair{"Buscar :", textoBuscado}, std::pair{"Reemplazar con :", textoNuevo},
                               std::pair{"&Dirección :", direccion}}) {
        auto* etiqueta = new QLabel(QString::fromUtf8(texto), this);
        // The buddy lets the ampersand in "&Dirección :" move the focus to its combo with Alt+D.
        etiqueta->setBuddy(caja);
        rejilla->addWidget(etiqueta, fila, 0);
        rejilla->addWidget(caja, fila, 1);
        ++fila;
    }
    // After the three label rows, the checkboxes and the frame each take a row of their own
    // spanning both grid columns.
    rejilla->addWidget(palabras, fila++, 0, 1, 2);
    rejilla->addWidget(mayusculas, fila++, 0, 1, 2);
    rejilla->addWidget(marco, fila, 0, 1, 2);

    auto* botones = new QVBoxLayout;
    const auto boton = [&](const char* texto, const char* nombre) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QLatin1String(nombre));
        // With auto-default off, a button that has the focus does not become the one that Enter
        // presses.
        b->setAutoDefault(false);
        botones->addWidget(b);
        return b;
    };
    boton("Buscar &siguiente", "Command1");
    boton("&Reemplazar", "Command3");
    boton("Reemplazar &todo", "Command4");
    QPushButton* cancelar = boton("&Cancelar", "Command2");
    botones->addStretch();
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* principal = new QHBoxLayout(this);
    principal->addLayout(rejilla);
    principal->addLayout(botones);
    // A fixed dialog border.
    principal->setSizeConstraint(QLayout::SetFixedSize);
    // Load: the direction box shows its first entry.
    direccion->setCurrentText(EstadoBusqueda::direcciones().first());
}
