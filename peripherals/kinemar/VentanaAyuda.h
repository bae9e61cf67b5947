#pragma once

#include <QDialog>

class QTextEdit;

/// The help window `Ayuda`: the protocol document, bold and plain runs,
/// in a text box that covers the window, with the caret at its start. It
/// does not block the main window.
class VentanaAyuda : public QDialog
{
    Q_OBJECT

public:
    explicit VentanaAyuda(QWidget* padre = nullptr);

    QTextEdit* texto() const { return documento; }

private:
    QTextEdit* documento;
};
