/*
 * Builds the peripheral connection window, whose labels, text boxes and buttons are placed at twip
 * coordinates that are converted to pixels. After every child exists, Formulario::aplica is run on
 * the window under the name "conectar". Aceptar, or Return in either text box, calls acepta.
 * acepta passes both texts to ConexionPerifericos and always shows the notice it returns through
 * ServicioDialogos, while Cancelar only rejects the window.
 */
#include "panel/Conectar.h"

#include "panel/logica/ConexionPerifericos.h"
#include "panel/Formulario.h"
#include "controls/Rimlight/Rimlight.h"
#include "controls/ControlBase/Twips.h"
#include "platform/ServicioDialogos.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Each of the four twip values is converted on its own, so the pixel rectangle's right edge comes
// from the converted width, not from a converted edge.
QRect enTwips(int izquierda, int arriba, int ancho, int alto)
{
    return QRect(Twips::aPixeles(izquierda), Twips::aPixeles(arriba), Twips::aPixeles(ancho), Twips::aPixeles(alto));
}

} // namespace

Conectar::Conectar(ConexionPerifericos& conexiones, ServicioDialogos& dialogos, ServiciosControl* servicios,
                   QWidget* padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , conexiones(conexiones)
    , dialogos(dialogos)
{
    setObjectName(QStringLiteral("conectar"));
    setWindowTitle(QStringLiteral("Conexión a periférico"));
    // The window's size is fixed at 4800 by 1230 twips. Only the size is kept, because the origin
    // is zero.
    setFixedSize(enTwips(0, 0, 4800, 1230).size());

    // Only the two captions get this font; the text boxes keep the default.
    QFont fuente(QStringLiteral("Arial"));
    fuente.setPointSizeF(8.25);
    auto* etiquetaNombre = new QLabel(QStringLiteral("Nombre"), this);
    etiquetaNombre->setFont(fuente);
    etiquetaNombre->setGeometry(enTwips(120, 225, 1620, 255));
    nombre = new QLineEdit(this);
    nombre->setObjectName(QStringLiteral("nombre"));
    nombre->setGeometry(enTwips(1770, 165, 1560, 330));
    auto* etiquetaPuerto = new QLabel(QStringLiteral("Numero de puerto"), this);
    etiquetaPuerto->setFont(fuente);
    etiquetaPuerto->setGeometry(enTwips(120, 735, 1620, 255));
    numPuerto = new QLineEdit(this);
    numPuerto->setObjectName(QStringLiteral("numPuerto"));
    numPuerto->setGeometry(enTwips(1770, 675, 1560, 330));

    // Both buttons are given `servicios`, which is passed through as received, including null.
    cmdOK = new Rimlight(this, servicios);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(enTwips(3480, 120, 1200, 420));
    Rimlight1 = new Rimlight(this, servicios);
    Rimlight1->setObjectName(QStringLiteral("Rimlight1"));
    Rimlight1->setGeometry(enTwips(3480, 630, 1200, 420));

    // Runs after all the children exist and uses the same name as the object name.
    Formulario::aplica(this, QStringLiteral("conectar"));

    connect(cmdOK, &Rimlight::Click, this, &Conectar::acepta);
    connect(Rimlight1, &Rimlight::Click, this, &QDialog::reject);
    connect(nombre, &QLineEdit::returnPressed, this, &Conectar::acepta);
    connect(numPuerto, &QLineEdit::returnPressed, this, &Conectar::acepta);
}

void Conectar::acepta()
{
    // A connection closes the window before the user is told; a refusal
    // keeps it open with what was typed.
    const ConexionPerifericos::Resultado r = conexiones.conecta(nombre->text(), numPuerto->text());
    // The notice is shown whether or not the connection succeeded, and only success closes the
    // window first.
    if (r.conectado)
        accept();
    dialogos.muestra(r.aviso);
}
