#pragma once

#include "assembler/ResultadoTraduccion.h"

#include <QDialog>

class DocumentoEnsamblador;
class MarcadorLineas;
class QLabel;
class ServicioDialogos;
class porcentaje;

/// The translation window `Ensamblando`: on its first activation it
/// translates the editor's program (into Intel HEX when `formatoIntel` is
/// set, else into the executable program file) with the passes' progress on
/// its percentage bar and its status label, then closes itself. Success shows
/// nothing; an error is shown through the dialog service (a statement error
/// in the critical box "ERROR", a failure in a plain box "Error") and its
/// line is marked in the editor. The window cannot be closed while it works.
class Ensamblando : public QDialog
{
    Q_OBJECT

public:
    /// `marcador` may be null: no line is marked then.
    Ensamblando(const DocumentoEnsamblador& documento, bool formatoIntel, ServicioDialogos& dialogos,
                MarcadorLineas* marcador, QWidget* padre = nullptr);
    ~Ensamblando() override;

    /// Runs the translation and reports it (once; the first activation calls it).
    void traducir();
    /// How the translation ended.
    const ResultadoTraduccion& resultado() const { return res; }
    /// True once the translation has ended.
    bool terminada() const { return hecho; }

    QLabel* iconoAnimado() const { return icono; }
    QLabel* label1() const { return etiqueta1; }
    QLabel* label2() const { return etiqueta2; }
    QLabel* numPal() const { return estado; }
    porcentaje* barra() const { return ratiobar; }

    /// The window's picture: a page of code beside a gear, drawn here.
    static QImage dibujoIcono();

public Q_SLOTS:
    /// Closing the window restores the mouse pointer.
    void done(int resultado) override;

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    /// Shows the result's message and marks its line, closing the window at
    /// the point of the steps where the pass that stopped closes it.
    void informa();
    /// Lets the closing show and gives the activation back to the editor.
    void devuelveActivacion();
    void muestraMensaje();
    void marcaLinea();

    const DocumentoEnsamblador& documento;
    bool formatoIntel;
    ServicioDialogos& dialogos;
    MarcadorLineas* marcador;
    ResultadoTraduccion res;
    bool activada = false;
    bool traduciendo = false;
    bool hecho = false;
    bool cursorEspera = false;
    QLabel* icono;
    QLabel* etiqueta1;
    QLabel* etiqueta2;
    QLabel* estado;
    porcentaje* ratiobar;
};
