/*
 * Runs the modal disassembler window. FilasPosicion supplies the two position boxes and reports
 * which row's button was pressed, and cambiaPosicion then asks for a new value through
 * ServicioDialogos. desensambla runs Desensamblador on the typed range under an hourglass cursor,
 * writes the range it returns back into the boxes and, if the range is accepted, hands the text to
 * TraspasoDesensamblado and accepts the window. abre shows the window and, after an accept, calls
 * the editor callback.
 */
#include "panel/Desensamblar.h"
#include "panel/FilasPosicion.h"

#include "core/ErrorMemoria.h"
#include "core/Generico.h"
#include "platform/ServicioDialogos.h"
#include "core/TraspasoDesensamblado.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The hourglass while the range is read; restored on every way out.
class RelojArena
{
public:
    // The cursor is pushed on construction and popped on destruction, so any exit from the
    // enclosing scope restores it. Copying is deleted so that each push is popped exactly once.
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { QApplication::restoreOverrideCursor(); }
    RelojArena(const RelojArena&) = delete;
    RelojArena& operator=(const RelojArena&) = delete;
};

} // namespace

Desensamblar::Desensamblar(Desensamblador::Lector lector, TraspasoDesensamblado& traspaso,
                           ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), lector(std::move(lector)), traspaso(traspaso), dialogos(dialogos)
{
    setObjectName(QStringLiteral("Desensamblar"));
    setWindowTitle(QStringLiteral("Desensamblar"));
    setModal(true);

    // The row layout owns the two boxes; the window only keeps pointers to them.
    auto* posiciones = new FilasPosicion(this);
    inicio = posiciones->inicio();
    final = posiciones->final();
    command2 = new QPushButton(QStringLiteral("&Desensamblar"), this);
    command2->setObjectName(QStringLiteral("command2"));
    // As the default button, it fires when Return is pressed anywhere in the window.
    command2->setDefault(true);
    command3 = new QPushButton(QStringLiteral("&Cancelar"), this);
    command3->setObjectName(QStringLiteral("command3"));

    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(command2);
    botones->addWidget(command3);
    auto* columna = new QVBoxLayout(this);
    columna->addLayout(posiciones);
    columna->addSpacing(8);
    columna->addLayout(botones);
    // Fixes the window to the layout's size hint, so the user cannot resize it.
    columna->setSizeConstraint(QLayout::SetFixedSize);

    connect(posiciones, &FilasPosicion::pulsada, this, &Desensamblar::cambiaPosicion);
    connect(command2, &QPushButton::clicked, this, &Desensamblar::desensambla);
    connect(command3, &QPushButton::clicked, this, &QDialog::reject);
}

Desensamblar::~Desensamblar() = default;

bool Desensamblar::abre(const std::function<void()>& muestraEnsamblador)
{
    // In this class, only desensambla calls accept, so a true result means text was handed over.
    if (exec() != QDialog::Accepted)
        return false;
    // Lets pending events, such as those left by the closed window, run before the editor is
    // shown.
    QCoreApplication::processEvents();
    if (muestraEnsamblador)
        muestraEnsamblador();
    return true;
}

void Desensamblar::cambiaPosicion(bool inicial)
{
    QLineEdit* caja = inicial ? inicio : final;
    const QString cual = inicial ? QStringLiteral("inicial") : QStringLiteral("final");
    // Both boxes ask under the same title.
    const std::optional<QString> respuesta = dialogos.entrada(
        QStringLiteral("Escriba la posición %1 desde donde\r\ndesea desensamblar código").arg(cual),
        QStringLiteral("Cambiar posición inicial"), caja->text());
    // Cancelling gives no answer and an empty answer gives empty text; in both cases the box keeps
    // its old value.
    if (!respuesta || respuesta->isEmpty())
        return;
    caja->setText(Generico::completaDireccion(*respuesta));
}

void Desensamblar::desensambla()
{
    Desensamblador::Resultado r;
    QString fallo;
    {
        RelojArena reloj;
        try {
            r = Desensamblador(lector).desensamblaRango(inicio->text(), final->text());
        } catch (const ErrorMemoria& e) {
            fallo = e.mensaje();
        }
    }
    if (!fallo.isEmpty()) {
        // The image could not be read: nothing is handed over.
        dialogos.mensaje(fallo, IconoMensaje::Critico, QStringLiteral("ERROR"));
        return;
    }
    // The boxes take the range as returned even when it is refused, so the user sees what was
    // actually examined.
    inicio->setText(r.inicio);
    final->setText(r.fin);
    if (!r.aceptado()) {
        dialogos.mensaje(r.mensaje, IconoMensaje::Critico, QStringLiteral("Atención"));
        return;
    }
    // The text is handed over together with its start position, and only then is the window
    // accepted.
    traspaso.entrega(r.texto, r.inicio);
    accept();
}
