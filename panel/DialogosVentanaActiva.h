#pragma once

#include "platform/DialogosQt.h"

#include <QPointer>

class QWidget;

/// The program's message and input boxes, each modal over the window the
/// user is working in. A box owned by the main window while the assembler
/// editor is in front would lift the main window over the editor and hide
/// what the box speaks of (the marked line, the text to be saved).
class DialogosVentanaActiva : public DialogosQt
{
public:
    /// The window that holds the boxes when no other window is in front.
    void fijaPrincipal(QWidget* ventana) { principal = ventana; }

    RespuestaMensaje mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                             BotonesMensaje botones = BotonesMensaje::Aceptar) override;
    std::optional<QString> entrada(const QString& pregunta, const QString& titulo,
                                   const QString& porDefecto = QString()) override;

    /// The window the next box is shown over: the modal window in front,
    /// else the active window, else the main window. A window that has just
    /// been hidden (a translation window closing before its message) hands
    /// over to the window it belongs to.
    QWidget* ventanaDelante() const;

private:
    QPointer<QWidget> principal;
};
