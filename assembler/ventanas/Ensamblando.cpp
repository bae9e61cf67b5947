/*
 * Runs one translation of the editor's document inside a modal dialog and reports how it ended.
 * The first show queues `traducir`, which makes a `Traductor` whose callback pumps the event loop,
 * so the bar and the status label repaint while it works. The result lands in `res`, and `informa`
 * then accepts or rejects, shows the message, and marks the line. The flags `activada`,
 * `traduciendo` and `hecho` keep the translation to a single run, while `cursorEspera` pairs the
 * wait cursor with exactly one restore in `done` or the destructor.
 */
#include "assembler/ventanas/Ensamblando.h"

#include "assembler/DocumentoEnsamblador.h"
#include "platform/MarcadorLineas.h"
#include "controls/Ratiobar/Porcentaje.h"
#include "platform/ServicioDialogos.h"
#include "assembler/Traductor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

// The document is held by reference, so it must outlive the dialog.
Ensamblando::Ensamblando(const DocumentoEnsamblador& documento, bool formatoIntel, ServicioDialogos& dialogos,
                         MarcadorLineas* marcador, QWidget* padre)
    : QDialog(padre), documento(documento), formatoIntel(formatoIntel), dialogos(dialogos), marcador(marcador)
{
    setObjectName(QStringLiteral("Ensamblando"));
    setWindowTitle(QStringLiteral("Ensamblando"));
    setModal(true);

    icono = new QLabel(this);
    icono->setObjectName(QStringLiteral("iconoAnimado"));
    icono->setPixmap(QPixmap::fromImage(dibujoIcono()));
    // The label is fixed to the size of the 40 by 40 picture.
    icono->setFixedSize(icono->pixmap().size());
    etiqueta1 = new QLabel(QStringLiteral("Ensamblando el código ..."), this);
    etiqueta1->setObjectName(QStringLiteral("Label1"));
    etiqueta2 = new QLabel(QStringLiteral("Espere, por favor"), this);
    etiqueta2->setObjectName(QStringLiteral("Label2"));
    estado = new QLabel(this);
    estado->setObjectName(QStringLiteral("numPal"));
    ratiobar = new porcentaje(this);
    ratiobar->setObjectName(QStringLiteral("Ratiobar"));
    ratiobar->setMinimumSize(260, 22);
    ratiobar->setColor1(0xFF0000); // blue
    ratiobar->setColor2(0xFFFF00); // cyan

    // The icon spans rows 0 and 1 of column 0, beside the two labels; the status text and the bar
    // span both columns in rows 2 and 3.
    auto* rejilla = new QGridLayout(this);
    rejilla->addWidget(icono, 0, 0, 2, 1);
    rejilla->addWidget(etiqueta1, 0, 1);
    rejilla->addWidget(etiqueta2, 1, 1);
    rejilla->addWidget(estado, 2, 0, 1, 2);
    rejilla->addWidget(ratiobar, 3, 0, 1, 2);
    setMinimumWidth(300);
}

Ensamblando::~Ensamblando()
{
    // Override cursors stack in Qt, so this undoes the one `traducir` set when the dialog goes
    // away without passing through `done`.
    if (cursorEspera)
        QApplication::restoreOverrideCursor();
}

QImage Ensamblando::dibujoIcono()
{
    QImage imagen(40, 40, QImage::Format_ARGB32_Premultiplied);
    imagen.fill(Qt::transparent);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    // A page with a folded corner and lines of code.
    QPainterPath hoja;
    // The top-right corner is cut from (22,2) to (28,8); the two lines drawn after the path are
    // the fold's edges.
    hoja.moveTo(4, 2);
    hoja.lineTo(22, 2);
    hoja.lineTo(28, 8);
    hoja.lineTo(28, 34);
    hoja.lineTo(4, 34);
    hoja.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(hoja);
    p.drawLine(QPointF(22, 2), QPointF(22, 8));
    p.drawLine(QPointF(22, 8), QPointF(28, 8));
    p.setPen(QPen(QColor(0, 0, 160), 2));
    // Five code lines at y = 12, 16, 20, 24 and 28, ending alternately at x = 24 (even i) and x =
    // 18 (odd i).
    for (int y = 12, i = 0; y <= 28; y += 4, ++i)
        p.drawLine(QPointF(8, y), QPointF(i % 2 ? 18 : 24, y));
    // A gear over the page's corner: the translation at work.
    const QPointF centro(29, 29);
    QPainterPath rueda;
    // Sixteen vertices 22.5 degrees apart, alternating between radius 10 and 7.5, make eight
    // teeth; at most 29 + 10 = 39, still inside the 40-pixel image.
    for (int k = 0; k < 16; ++k) {
        const double a = k * M_PI / 8;
        const double r = (k % 2) ? 7.5 : 10.0;
        const QPointF punto = centro + QPointF(r * std::cos(a), r * std::sin(a));
        if (k == 0)
            rueda.moveTo(punto);
        else
            rueda.lineTo(punto);
    }
    rueda.closeSubpath();
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(150, 150, 170));
    p.drawPath(rueda);
    p.setBrush(Qt::white);
    p.drawEllipse(centro, 3.0, 3.0);
    return imagen;
}

void Ensamblando::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // Only the first show schedules a translation; later shows of the same dialog do nothing.
    if (activada)
        return;
    activada = true;
    // After the window has been painted.
    QTimer::singleShot(0, this, &Ensamblando::traducir);
}

void Ensamblando::traducir()
{
    // `traducir` pumps events while it runs, so a second call can arrive during or after a
    // translation; both cases return at once.
    if (traduciendo || hecho)
        return;
    traduciendo = true;
    // A direct call also counts as the activation, so a show that comes later will not queue
    // another run.
    activada = true;
    if (!cursorEspera) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorEspera = true;
    }
    estado->setText(QStringLiteral("Comprobando sintaxis y etiquetas ..."));

    // Pumping events here is what lets a close or an Escape arrive mid-translation, which is why
    // `closeEvent` and `keyPressEvent` check `traduciendo`.
    Traductor traductor([] { QCoreApplication::processEvents(); });
    // The bar keeps whole percentages: it is redrawn only when that changes.
    connect(&traductor, &Traductor::progreso, ratiobar, [this](double v) {
        // Example: progress values of 41.3 and then 41.4 both round to 41, so while the bar
        // already holds 41 neither one redraws it.
        if (std::nearbyint(v) != ratiobar->Valor())
            ratiobar->setValor(float(v));
    });
    // The status text changes on every line; it is shown at most every
    // 40 ms (redrawing the label for each line would slow a long program
    // down many times over), and the last text always.
    QString ultimoEstado;
    QElapsedTimer reloj;
    reloj.start();
    connect(&traductor, &Traductor::estado, estado, [&](const QString& texto) {
        ultimoEstado = texto;
        if (reloj.elapsed() >= 40) {
            estado->setText(texto);
            reloj.restart();
        }
    });
    res = traductor.traduce(documento, formatoIntel);
    // The throttle can hold back the last texts it received, so the final one is shown here in any
    // case.
    if (!ultimoEstado.isEmpty())
        estado->setText(ultimoEstado);
    traduciendo = false;
    hecho = true;
    informa();
}

void Ensamblando::informa()
{
    using Tipo = ResultadoTraduccion::Tipo;
    // A failure takes one of three orders of closing, message and marking, chosen by the pass and
    // the kind of error.
    if (res.exito()) {
        accept();
        return;
    }
    if (res.pasada == 1 && res.tipo == Tipo::ErrorSentencia) {
        reject();
        devuelveActivacion();
        muestraMensaje();
        marcaLinea();
    } else if (res.pasada == 1) {
        muestraMensaje();
        reject();
        marcaLinea();
    } else {
        muestraMensaje();
        marcaLinea();
        reject();
    }
}

void Ensamblando::devuelveActivacion()
{
    // Lets the dialog's close be processed before the active window is checked.
    QCoreApplication::processEvents();
    // The window system may hand the activation to another window once this
    // one is gone; the message belongs over the editor, so the editor asks
    // for it back and the message waits a moment for it.
    QWidget* dueno = parentWidget() ? parentWidget()->window() : nullptr;
    if (!dueno || !dueno->isVisible() || QApplication::activeWindow() == dueno)
        return;
    dueno->activateWindow();
    // A local loop waits until the owner becomes active or 250 ms pass, whichever comes first;
    // user input is held back meanwhile, so no click acts during the wait.
    QEventLoop espera;
    QTimer limite;
    limite.setSingleShot(true);
    connect(&limite, &QTimer::timeout, &espera, &QEventLoop::quit);
    connect(qApp, &QApplication::focusChanged, &espera, [&] {
        if (QApplication::activeWindow() == dueno)
            espera.quit();
    });
    limite.start(250);
    // Activation may already have happened, in which case the loop is skipped.
    if (QApplication::activeWindow() != dueno)
        espera.exec(QEventLoop::ExcludeUserInputEvents);
}

void Ensamblando::muestraMensaje()
{
    if (res.tipo == ResultadoTraduccion::Tipo::ErrorSentencia)
        dialogos.mensaje(res.mensaje, IconoMensaje::Critico, QStringLiteral("ERROR"));
    else
        dialogos.mensaje(res.mensaje, IconoMensaje::Ninguno, QStringLiteral("Error"));
}

void Ensamblando::marcaLinea()
{
    // A line of 0 or less means the result names no line.
    if (marcador && res.linea > 0)
        marcador->MarcaErrorLinea(res.linea);
}

// Both `accept` and `reject` end up here, so every way of closing the dialog clears the wait
// cursor.
void Ensamblando::done(int resultado)
{
    if (cursorEspera) {
        QApplication::restoreOverrideCursor();
        // The flag is cleared so the destructor does not restore the cursor a second time.
        cursorEspera = false;
    }
    QDialog::done(resultado);
}

void Ensamblando::closeEvent(QCloseEvent* evento)
{
    if (traduciendo) {
        // Ignoring the close keeps the dialog alive while `traducir`, further up the stack, is
        // still using it.
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

void Ensamblando::keyPressEvent(QKeyEvent* evento)
{
    // Otherwise `QDialog` would treat Escape as a reject in the middle of the translation.
    if (traduciendo && evento->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(evento);
}
