#pragma once

#include "platform/DialogosQt.h"

#include <QObject>
#include <QPointer>

class QWidget;

/// The program's message and input boxes, each modal over the window the
/// user is working in. A box owned by the main window while the assembler
/// editor is in front would lift the main window over the editor and hide
/// what the box speaks of (the marked line, the text to be saved).
///
/// When a modal window closes, the window it belongs to gets the activation
/// back, as the user expects; some window managers hand it to the main
/// window instead. Until the user acts again, the next box also belongs to
/// that window.
class DialogosVentanaActiva : public QObject, public DialogosQt
{
public:
    /// The window that holds the boxes when no other window is in front;
    /// from here on the closing of modal windows is watched.
    void fijaPrincipal(QWidget* ventana);

    RespuestaMensaje mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                             BotonesMensaje botones = BotonesMensaje::Aceptar) override;
    std::optional<QString> entrada(const QString& pregunta, const QString& titulo,
                                   const QString& porDefecto = QString()) override;

    /// The window the next box is shown over: the modal window in front,
    /// else the window a modal window just closed over, else the active
    /// window, else the main window. A window that has just been hidden
    /// hands over to the window it belongs to.
    QWidget* ventanaDelante() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QPointer<QWidget> principal;
    /// The window a modal window closed over, until the user acts again.
    QPointer<QWidget> devuelta;
    bool vigilando = false;
};
