/*
 * Builds the property-page dialog: three pages in tabs, each given the selection and then marked
 * unchanged, with Aceptar, Cancelar and Aplicar beneath them. Any page's cambiosPendientes enables
 * Aplicar. aplica applies the changed pages in tab order and disables Aplicar again once all of
 * them succeed. done terminates every page once before the dialog closes, whatever the result.
 */
#include "textcontrol/ventanas/DialogoPropiedades.h"

#include "textcontrol/ventanas/General.h"
#include "textcontrol/ventanas/PPControl.h"
#include "textcontrol/ventanas/PaginaColor.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

DialogoPropiedades::DialogoPropiedades(const QList<Lumora*>& seleccion, LibreriaLumora& libreria, QWidget* padre)
    : QDialog(padre)
{
    setObjectName(QStringLiteral("DialogoPropiedades"));
    setWindowTitle(QStringLiteral("Páginas de propiedades"));
    pestanas = new QTabWidget(this);
    general = new General(libreria);
    gramatica = new PPControl(libreria);
    color = new PaginaColor(libreria);
    for (PaginaPropiedades* p : todas()) {
        pestanas->addTab(p, p->caption());
        p->setSelectedControls(seleccion);
        // The flag is cleared after the selection is given, so what the page loads from the
        // controls does not count as an edit.
        p->setChanged(false);
    }
    aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setDefault(true);
    cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    aplicar = new QPushButton(QStringLiteral("&Aplicar"), this);
    aplicar->setEnabled(false);
    for (PaginaPropiedades* p : todas())
        connect(p, &PaginaPropiedades::cambiosPendientes, aplicar, [this] { aplicar->setEnabled(true); });
    // Aceptar closes only when every changed page applied. A page that fails keeps the dialog open
    // on that page's tab.
    connect(aceptar, &QPushButton::clicked, this, [this] {
        if (aplica())
            accept();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(aplicar, &QPushButton::clicked, this, &DialogoPropiedades::aplica);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    botones->addWidget(aplicar);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(pestanas);
    capa->addLayout(botones);
    resize(440, 420);
}

QList<PaginaPropiedades*> DialogoPropiedades::todas() const
{
    return {general, gramatica, color};
}

bool DialogoPropiedades::aplica()
{
    for (PaginaPropiedades* p : todas()) {
        if (!p->Changed())
            continue;
        // Stops at the first page that fails: the pages after it are not applied and Aplicar stays
        // enabled.
        if (!p->ApplyChanges()) {
            pestanas->setCurrentWidget(p);
            return false;
        }
        p->setChanged(false);
    }
    aplicar->setEnabled(false);
    return true;
}

void DialogoPropiedades::done(int resultado)
{
    // The flag keeps Terminate from running twice on a page if done is called again.
    if (!terminadas) {
        terminadas = true;
        for (PaginaPropiedades* p : todas())
            p->Terminate();
    }
    QDialog::done(resultado);
}
