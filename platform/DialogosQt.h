#pragma once

#include "platform/ServicioDialogos.h"

#include <QPointer>

class QWidget;

/// The dialog service on screen: QMessageBox and QInputDialog, modal over the
/// given parent window (or application-modal without one).
class DialogosQt : public ServicioDialogos
{
public:
    explicit DialogosQt(QWidget* padre = nullptr);

    RespuestaMensaje mensaje(const QString& texto, IconoMensaje icono, const QString& titulo,
                             BotonesMensaje botones = BotonesMensaje::Aceptar) override;
    std::optional<QString> entrada(const QString& pregunta, const QString& titulo,
                                   const QString& porDefecto = QString()) override;

    void fijaPadre(QWidget* padre) { this->padre = padre; }

private:
    QPointer<QWidget> padre;
};
