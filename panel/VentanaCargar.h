#pragma once

#include "core/FicheroEjecutable.h"
#include "panel/FilaFichero.h"

#include <QDialog>

#include <optional>

class Generico;
class Maquina;
class QPushButton;
class SelectorFicheros;
class ServicioDialogos;
class TablaProgramas;

/// The load window `Cargar` ("Cargar SoftWare"): the user names an
/// executable program file, typed or chosen with the browse button, and
/// `cargarPrograma` checks the whole file before anything changes. A file
/// that passes closes the window accepted, with the program ready for the
/// transfer; a refused one leaves the window open.
class VentanaCargar : public QDialog
{
    Q_OBJECT

public:
    VentanaCargar(Generico& generico, ServicioDialogos& dialogos, const Maquina& maquina,
                  const TablaProgramas& tabla, SelectorFicheros& selector, QWidget* padre = nullptr);
    ~VentanaCargar() override;

    /// The checked program, once the window was accepted.
    const std::optional<ProgramaEjecutable>& programa() const { return preparado; }

    QLineEdit* nombre() const { return filaNombre->caja(); }
    Rimlight* botonExaminar() const { return filaNombre->boton(); }
    QPushButton* botonCargar() const { return cargarPrograma; }
    QPushButton* botonCancelar() const { return command3; }

    /// The browse button: the open dialog, started in the current folder;
    /// the chosen file's name goes into `nombre` and its folder becomes the
    /// current folder.
    void examina();
    /// The load button: checks the name and the file; on success stores the
    /// name as the program file, closes the window and keeps the program.
    void carga();

private:
    Generico& generico;
    ServicioDialogos& dialogos;
    const Maquina& maquina;
    const TablaProgramas& tabla;
    SelectorFicheros& selector;
    FilaFichero* filaNombre;
    QPushButton* cargarPrograma;
    QPushButton* command3;
    std::optional<ProgramaEjecutable> preparado;
};
