#pragma once

#include "panel/FilaFichero.h"

#include <QDialog>

class Generico;
class Maquina;
class QLineEdit;
class QPushButton;
class SelectorFicheros;
class ServicioDialogos;

/// The save window `Salvar` ("Salvar Software"): a file name and a memory
/// range, whose bytes `command2` writes as an executable program file in
/// the current folder. The two positions are set through input boxes that
/// accept only addresses.
class VentanaSalvar : public QDialog
{
    Q_OBJECT

public:
    VentanaSalvar(Generico& generico, ServicioDialogos& dialogos, const Maquina& maquina, SelectorFicheros& selector,
                  QWidget* padre = nullptr);
    ~VentanaSalvar() override;

    QLineEdit* nombre() const { return filaNombre->caja(); }
    QLineEdit* text1() const { return inicio; }
    QLineEdit* text2() const { return final; }
    Rimlight* botonExaminar() const { return filaNombre->boton(); }
    QPushButton* botonSalvar() const { return command2; }
    QPushButton* botonCancelar() const { return command3; }

    /// The browse button: the save dialog, started in the current folder;
    /// the chosen file's name goes into `nombre` and its folder becomes the
    /// current folder.
    void examina();
    /// The dialog of the start (inicial true) or the end position.
    void cambiaPosicion(bool inicial);
    /// The save button.
    void salva();

private:
    Generico& generico;
    ServicioDialogos& dialogos;
    const Maquina& maquina;
    SelectorFicheros& selector;
    FilaFichero* filaNombre;
    QLineEdit* inicio;
    QLineEdit* final;
    QPushButton* command2;
    QPushButton* command3;
};
