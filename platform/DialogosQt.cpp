#include "platform/DialogosQt.h"

#include "platform/AnchoTitulo.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// A message box that, without a Cancel button, is answered by its buttons
// alone. Left to itself QMessageBox makes No the escape button of a Yes/No
// box, so Escape or the title bar's close button would answer No, and a
// question such as whether to save a program would drop it.
class CajaMensaje : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

    /// With false, Escape and a close request leave the box open, and its
    /// title bar shows no close button.
    void fijaDescartable(bool descartable)
    {
        this->descartable = descartable;
        // The window manager hears of a missing close button only through a
        // customised set of hints.
        if (!descartable)
            setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    }

protected:
    void keyPressEvent(QKeyEvent* evento) override
    {
        if (!descartable && evento->matches(QKeySequence::Cancel)) {
            evento->accept();
            return;
        }
        QMessageBox::keyPressEvent(evento);
    }
    void closeEvent(QCloseEvent* evento) override
    {
        if (!descartable) {
            evento->ignore();
            return;
        }
        QMessageBox::closeEvent(evento);
    }

private:
    bool descartable = true;
};

// A box is as wide as its contents, but a short text under a long title
// would see the title cut: the box is kept wide enough for it.
void ensanchaParaTitulo(QDialog& caja, const QString& titulo)
{
    const int ancho = AnchoTitulo::de(caja.font(), titulo);
    // A box that has not been laid out yet is on first being measured.
    caja.minimumSizeHint();
    auto* espacio = new QSpacerItem(ancho, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (auto* rejilla = qobject_cast<QGridLayout*>(caja.layout()))
        rejilla->addItem(espacio, rejilla->rowCount(), 0, 1, rejilla->columnCount());
    else if (QLayout* disposicion = caja.layout())
        disposicion->addItem(espacio);
    else
        delete espacio;
}

QMessageBox::StandardButton botonDe(RespuestaMensaje respuesta)
{
    switch (respuesta) {
    case RespuestaMensaje::Aceptar: return QMessageBox::Ok;
    case RespuestaMensaje::Cancelar: return QMessageBox::Cancel;
    case RespuestaMensaje::Si: return QMessageBox::Yes;
    case RespuestaMensaje::No: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

// The caption of the button, as the box shows it in Spanish.
QString nombreDe(RespuestaMensaje respuesta)
{
    switch (respuesta) {
    case RespuestaMensaje::Aceptar: return QStringLiteral("Aceptar");
    case RespuestaMensaje::Cancelar: return QStringLiteral("Cancelar");
    case RespuestaMensaje::Si: return QStringLiteral("Sí");
    case RespuestaMensaje::No: return QStringLiteral("No");
    }
    return {};
}

} // namespace

DialogosQt::DialogosQt(QWidget* padre)
    : padre(padre)
{
    fijaPantallaOculta(pantallaOcultaSegunEntorno());
}

bool DialogosQt::pantallaOcultaSegunEntorno()
{
    return qEnvironmentVariable(variablePantallaOculta) == QLatin1String("1");
}

RespuestaMensaje DialogosQt::mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                                     BotonesMensaje botones)
{
    const RespuestaMensaje defecto = porDefecto(botones, tomaDestructivo());
    if (pantallaOculta()) {
        // Nobody could read or answer it: the terminal shows it, and the
        // program goes on as after its default button. A question says
        // which answer it took.
        escribeEnError(titulo, texto, botones == BotonesMensaje::Aceptar ? QString() : nombreDe(defecto));
        return defecto;
    }
    CajaMensaje caja(padre);
    caja.setWindowTitle(titulo);
    caja.setText(texto);
    switch (icono) {
    case IconoMensaje::Ninguno: caja.setIcon(QMessageBox::NoIcon); break;
    case IconoMensaje::Critico: caja.setIcon(QMessageBox::Critical); break;
    case IconoMensaje::Exclamacion: caja.setIcon(QMessageBox::Warning); break;
    case IconoMensaje::Informacion: caja.setIcon(QMessageBox::Information); break;
    case IconoMensaje::Pregunta: caja.setIcon(QMessageBox::Question); break;
    }
    switch (botones) {
    case BotonesMensaje::Aceptar: caja.setStandardButtons(QMessageBox::Ok); break;
    case BotonesMensaje::AceptarCancelar: caja.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case BotonesMensaje::SiNo: caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case BotonesMensaje::SiNoCancelar:
        caja.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    caja.setDefaultButton(botonDe(defecto));
    // Yes and No without Cancel: the question needs one of them.
    caja.fijaDescartable(botones != BotonesMensaje::SiNo);
    ensanchaParaTitulo(caja, titulo);
    switch (caja.exec()) {
    case QMessageBox::Cancel: return RespuestaMensaje::Cancelar;
    case QMessageBox::Yes: return RespuestaMensaje::Si;
    case QMessageBox::No: return RespuestaMensaje::No;
    default: return botones == BotonesMensaje::Aceptar || botones == BotonesMensaje::AceptarCancelar
                        ? RespuestaMensaje::Aceptar
                        : RespuestaMensaje::Cancelar;
    }
}

std::optional<QString> DialogosQt::entrada(const QString& pregunta, const QString& titulo, const QString& porDefecto)
{
    if (pantallaOculta()) {
        // Nobody typed an answer: the prompt goes to the terminal and the
        // box counts as cancelled, which changes nothing.
        escribeEnError(titulo, pregunta, QStringLiteral("Cancelar"));
        return std::nullopt;
    }
    QInputDialog caja(padre);
    caja.setInputMode(QInputDialog::TextInput);
    caja.setWindowTitle(titulo);
    caja.setLabelText(pregunta);
    caja.setTextValue(porDefecto);
    ensanchaParaTitulo(caja, titulo);
    if (caja.exec() != QDialog::Accepted)
        return std::nullopt;
    return caja.textValue();
}
