#pragma once

#include <QDialog>

class LibreriaLumora;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class gramatica;
class pilaTokens;

/// The report window "Informe sobre la gramática especificada": the report
/// on a built grammar in three tabs (" &Informe general" with the text box
/// `Texto`, "&Autómata SLR" with `automata`, "&Tabla SLR" with the grid
/// `tabla`), and the buttons "Guardar" (the report file into a folder the
/// user chooses), "Problemas" (the conflict report) and "Imprimir" (no
/// action). It works on the library's report state: the grammar on show is
/// set only while a window is open.
class Informe : public QDialog
{
    Q_OBJECT

public:
    explicit Informe(LibreriaLumora& libreria, QWidget* padre = nullptr);
    ~Informe() override;

    /// Shows the report on g modally: the lexer and the grammar go into the
    /// library's report state, a new window is filled from g and shown, and
    /// both are cleared when it has closed.
    static void MuestraInforme(gramatica& g, pilaTokens& lexer, LibreriaLumora& libreria, QWidget* padre = nullptr);

    /// Fills the three views from g.
    void rellena(const gramatica& g);

    /// "Guardar": the folder window, then the report file into the folder
    /// chosen; nothing when the choice was cancelled, a message when the
    /// file cannot be written.
    void guarda();
    /// "Problemas": the conflict report in an information box.
    void muestraProblemas();

    QTabWidget& SSTab1() const { return *pestanas; }
    QPlainTextEdit& Texto() const { return *texto; }
    QTextEdit& automata() const { return *vistaAutomata; }
    QTableWidget& tabla() const { return *rejilla; }
    QPushButton& Command1() const { return *botonGuardar; }
    QPushButton& Command2() const { return *botonImprimir; }
    QPushButton& Command3() const { return *botonProblemas; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    LibreriaLumora& libreria;
    QTabWidget* pestanas;
    QPlainTextEdit* texto;
    QTextEdit* vistaAutomata;
    QTableWidget* rejilla;
    QPushButton* botonGuardar;
    QPushButton* botonProblemas;
    QPushButton* botonImprimir;
};
