/*
 * A row layout with a name text box that stretches and a fixed 36 by 30 browse button. adopta
 * takes a chosen file path and shows its file name.
 */
#include "panel/FilaFichero.h"

#include "panel/IconosPanel.h"
#include "controls/Rimlight/Rimlight.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

FilaFichero::FilaFichero(QWidget* ventana, const QString& consejo)
{
    cajaNombre = new QLineEdit(ventana);
    cajaNombre->setObjectName(QStringLiteral("nombre"));
    rimlight1 = new Rimlight(ventana);
    rimlight1->setObjectName(QStringLiteral("Rimlight1"));
    rimlight1->setFixedSize(36, 30);
    rimlight1->setToolTip(consejo);
    addWidget(cajaNombre, 1);
    addWidget(rimlight1);
}

void FilaFichero::dibujaBoton()
{
    rimlight1->setPicture(QPixmap::fromImage(IconosPanel::examinar()));
}

// No path leaves everything unchanged. Otherwise, the process's current directory moves to the
// file's folder and only the bare file name is shown, so that name resolves relative to that
// directory.
void FilaFichero::adopta(const std::optional<QString>& ruta)
{
    if (!ruta)
        return;
    const QFileInfo fichero(*ruta);
    QDir::setCurrent(fichero.absolutePath());
    cajaNombre->setText(fichero.fileName());
}
