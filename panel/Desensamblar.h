#pragma once

#include "core/Desensamblador.h"

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;
class ServicioDialogos;
class TraspasoDesensamblado;

/// The disassembler window `Desensamblar`: a start and an end position,
/// each set through an input box, and "&Desensamblar", which turns that
/// memory range into assembly text, leaves it for the assembler editor and
/// closes the window. A refused range is explained and the window stays
/// open; "&Cancelar" closes it handing nothing over.
class Desensamblar : public QDialog
{
    Q_OBJECT

public:
    /// `lector` reads the memory image; `traspaso` receives the text;
    /// messages and input boxes go through `dialogos`.
    Desensamblar(Desensamblador::Lector lector, TraspasoDesensamblado& traspaso, ServicioDialogos& dialogos,
                 QWidget* padre = nullptr);
    ~Desensamblar() override;

    /// The disassemble command: shows the window modally and, once it has
    /// handed a disassembly over, lets pending events run and calls
    /// `muestraEnsamblador` (which shows the assembler editor, modeless).
    /// True when a disassembly was handed over.
    bool abre(const std::function<void()>& muestraEnsamblador = {});

    QLineEdit* text1() const { return inicio; }
    QLineEdit* text2() const { return final; }
    QPushButton* botonDesensamblar() const { return command2; }
    QPushButton* botonCancelar() const { return command3; }

    /// The input box of the start (inicial true) or the end position.
    void cambiaPosicion(bool inicial);
    /// The "&Desensamblar" button.
    void desensambla();

private:
    Desensamblador::Lector lector;
    TraspasoDesensamblado& traspaso;
    ServicioDialogos& dialogos;
    QLineEdit* inicio;
    QLineEdit* final;
    QPushButton* command2;
    QPushButton* command3;
};
