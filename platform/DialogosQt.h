#pragma once

#include "platform/ServicioDialogos.h"

#include <QPointer>

class QWidget;

/// The dialog service on screen: QMessageBox and QInputDialog, modal over the
/// given parent window (or application-modal without one). A message box
/// with Yes and No but no Cancel is answered by those buttons alone: Escape
/// and a close request leave it open. Other boxes take them as Cancel, or
/// as OK when OK is their only button. Enter and Space press the default
/// button: the first one, but No (or Cancel) for a destructive question.
///
/// Whether the screen is one nobody sees comes from the environment when
/// the service is made: `VESCORA_PANTALLA_OCULTA` set to 1, as the run
/// script sets it for a program on a virtual display of its own. There no
/// box shows: its title and text go to standard error, and the program
/// goes on as after the default button (a question's answer follows its
/// text); an input box counts as cancelled.
class DialogosQt : public ServicioDialogos
{
public:
    explicit DialogosQt(QWidget* padre = nullptr);

    /// The variable that says the screen is one nobody sees.
    static constexpr const char* variablePantallaOculta = "VESCORA_PANTALLA_OCULTA";
    /// Whether the environment says so: the variable is 1.
    static bool pantallaOcultaSegunEntorno();

    RespuestaMensaje mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                             BotonesMensaje botones = BotonesMensaje::Aceptar) override;
    std::optional<QString> entrada(const QString& pregunta, const QString& titulo,
                                   const QString& porDefecto = QString()) override;

    void fijaPadre(QWidget* padre) { this->padre = padre; }

private:
    QPointer<QWidget> padre;
};
