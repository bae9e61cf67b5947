#pragma once

#include <QDialog>

class Generico;
class QLineEdit;
class QPushButton;
class Rimlight;
class SelectorFicheros;

/// The save window `Salvar` ("Salvar Software"): a file name and a memory
/// range, whose bytes `command2` writes as an executable program file in
/// the current folder. The two positions are set through input boxes that
/// accept only addresses.
class VentanaSalvar : public QDialog
{
    Q_OBJECT

public:
    VentanaSalvar(Generico& generico, SelectorFicheros& selector, QWidget* padre = nullptr);
    ~VentanaSalvar() override;

    QLineEdit* nombre() const { return cajaNombre; }
    QLineEdit* text1() const { return inicio; }
    QLineEdit* text2() const { return final; }
    Rimlight* botonExaminar() const { return rimlight1; }
    QPushButton* botonSalvar() const { return command2; }
    QPushButton* botonCancelar() const { return command3; }

    /// The browse button: the save dialog; the chosen file's name goes into
    /// `nombre` and its folder becomes the current folder.
    void examina();
    /// The dialog of the start (inicial true) or the end position.
    void cambiaPosicion(bool inicial);
    /// The save button.
    void salva();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    Generico& generico;
    SelectorFicheros& selector;
    QLineEdit* cajaNombre;
    QLineEdit* inicio;
    QLineEdit* final;
    Rimlight* rimlight1;
    QPushButton* command2;
    QPushButton* command3;
};
