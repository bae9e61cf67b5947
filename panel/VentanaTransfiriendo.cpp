/*
 * Builds the transfer progress window and drives it through three states: waiting for its first
 * show, transferring, and ended. The first showEvent posts transferir through a zero-delay timer.
 * transferir runs a Transferencia with a callback that calls processEvents, so the animation timer
 * and the bar's repaints get through while the copy runs. The transfiriendo flag blocks closing,
 * Escape and a second start during that time. transferenciaTerminada stops the animation and turns
 * the window into the byte-count summary, or the window is rejected after the error is shown.
 */
#include "panel/VentanaTransfiriendo.h"

#include "core/Generico.h"
#include "panel/IconosPanel.h"
#include "controls/Ratiobar/Porcentaje.h"
#include "controls/ControlBase/Temporizador.h"
#include "panel/logica/Transferencia.h"
#include "platform/ServicioDialogos.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

VentanaTransfiriendo::VentanaTransfiriendo(ServicioDialogos& dialogos, Maquina& maquina, TablaProgramas& tabla,
                                           const QString& nombre, ProgramaEjecutable programa, int& fotograma,
                                           bool temporizadorReal, QWidget* padre)
    : QDialog(padre), dialogos(dialogos), maquina(maquina), tabla(tabla), nombre(nombre), programa(std::move(programa)),
      fotograma(fotograma)
{
    setObjectName(QStringLiteral("Transfiriendo"));
    setWindowTitle(QStringLiteral("Transferir a Memoria"));
    setModal(true);

    imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setFixedSize(64, 32);
    // A counter of 0 means no picture has been shown yet, so picture 1 is drawn; any other value
    // resumes the animation at the caller's last picture.
    imagen->setPixmap(QPixmap::fromImage(IconosPanel::animacion(fotograma == 0 ? 1 : fotograma)));
    etiqueta1 = new QLabel(this);
    etiqueta1->setObjectName(QStringLiteral("Label1"));
    etiqueta4 = new QLabel(QStringLiteral("Espere, por favor"), this);
    etiqueta4->setObjectName(QStringLiteral("Label4"));
    etiqueta2 = new QLabel(QStringLiteral("nº de bytes transferidos"), this);
    etiqueta2->setObjectName(QStringLiteral("Label2"));
    etiqueta3 = new QLabel(this);
    etiqueta3->setObjectName(QStringLiteral("Label3"));
    ratiobar = new porcentaje(this);
    ratiobar->setObjectName(QStringLiteral("Ratiobar"));
    ratiobar->setMinimumSize(240, 22);
    ratiobar->setColor1(0x008000);
    ratiobar->setColor2(0x00FF80);
    aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("command1"));

    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(imagen, 0, 0, 2, 1);
    rejilla->addWidget(etiqueta1, 0, 1);
    rejilla->addWidget(etiqueta4, 1, 1);
    rejilla->addWidget(etiqueta2, 2, 1);
    rejilla->addWidget(etiqueta3, 3, 1);
    rejilla->addWidget(ratiobar, 4, 0, 1, 2);
    rejilla->addWidget(aceptar, 5, 1, Qt::AlignRight);
    setMinimumWidth(300);

    etiqueta2->hide();
    etiqueta3->hide();
    aceptar->hide();

    timer1 = new Temporizador(150, temporizadorReal, this);
    connect(timer1, &Temporizador::disparo, this, &VentanaTransfiriendo::tick);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);

    // Load: the first caption and both flags.
    etiqueta1->setText(QStringLiteral("Transfiriendo ..."));
    primeraActivacion = false;
    transferenciaTerminada = false;
    // The timer runs from construction onwards; tick draws nothing once the transfer has ended.
    timer1->setActivo(true);
}

VentanaTransfiriendo::~VentanaTransfiriendo() = default;

void VentanaTransfiriendo::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // showEvent arrives on every show, so this flag confines the transfer to the first one.
    if (primeraActivacion)
        return;
    primeraActivacion = true;
    // After the window has been painted.
    QTimer::singleShot(0, this, &VentanaTransfiriendo::transferir);
}

void VentanaTransfiriendo::tick()
{
    if (transferenciaTerminada)
        return;
    // Cycles through 1 to numFotogramas. For a count of 8, picture 8 gives 8 % 8 + 1 = 1, and
    // picture 3 gives 4. The value is written through the reference, so the caller's counter
    // advances too.
    fotograma = fotograma % IconosPanel::numFotogramas + 1;
    imagen->setPixmap(QPixmap::fromImage(IconosPanel::animacion(fotograma)));
}

void VentanaTransfiriendo::transferir()
{
    // processEvents inside the transfer can deliver further events, including another call here. A
    // call made while transfiriendo is set, or any call after the end, returns at once.
    if (transfiriendo || transferenciaTerminada)
        return;
    transfiriendo = true;
    // The Transferencia lives only for this call, and the progress connection goes with it. The
    // callback lets queued events run during the copy.
    Transferencia t(maquina, tabla, [] { QCoreApplication::processEvents(); });
    connect(&t, &Transferencia::progreso, ratiobar, [this](double v) { ratiobar->setValor(float(v)); });
    QString error;
    const bool bien = t.transfiere(nombre, programa, error);
    transfiriendo = false;
    transferenciaTerminada = true;
    // Undoes one override cursor if one is still in place when the transfer returns.
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // On failure the error is shown first and the window then closes with reject, so the caller
    // sees a rejected dialog and no byte count.
    if (!bien) {
        dialogos.muestra(Generico::avisoError(error));
        reject();
        return;
    }
    ratiobar->hide();
    etiqueta1->setText(QStringLiteral("Transferencia completada"));
    etiqueta2->show();
    // The count covers code and data bytes together; for example, 20 code bytes and 12 data bytes
    // give 32.
    etiqueta3->setText(Transferencia::textoCuenta(programa.numCodigo + programa.numDatos));
    etiqueta3->show();
    etiqueta4->hide();
    aceptar->show();
    aceptar->setDefault(true);
    aceptar->setFocus();
}

void VentanaTransfiriendo::closeEvent(QCloseEvent* evento)
{
    if (transfiriendo) {
        // Ignoring the close keeps the window alive while transferir is still inside the copy,
        // since it uses the labels and the bar again when the copy returns.
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void VentanaTransfiriendo::keyPressEvent(QKeyEvent* evento)
{
    // Escape would reject the dialog. It is swallowed only while the transfer runs, so afterwards
    // Escape closes the window as usual.
    if (transfiriendo && evento->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(evento);
}
