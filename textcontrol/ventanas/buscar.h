#pragma once

#include <QDialog>

class LibreriaLumora;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class SuperficieTexto;

/// The find dialog "Buscar": searches the library's chosen text box with a
/// regular expression, forwards ("Abajo", also "Todo") or backwards
/// ("Arriba") from the caret, selects the match and keeps every distinct
/// search text in the library's history. It stays above other windows
/// while open (except under its own message boxes), is shown without
/// waiting and deletes itself when closed. "&Reemplazar ..." and the three
/// options of the frame "Búsqueda" have no action.
class buscar : public QDialog
{
    Q_OBJECT

public:
    explicit buscar(LibreriaLumora& libreria, QWidget* padre = nullptr);
    ~buscar() override;

    /// Makes texto the one searched and shows the dialog, or brings the
    /// open one forward.
    static buscar* muestra(LibreriaLumora& libreria, SuperficieTexto& texto);

    /// "Buscar siguiente".
    void buscaSiguiente();

    QComboBox& Combo1() const { return *textoBuscado; }
    QComboBox& Combo2() const { return *direccion; }
    QCheckBox& Check1() const { return *palabras; }
    QCheckBox& Check2() const { return *mayusculas; }
    QPushButton& Command1() const { return *botonBuscar; }
    QPushButton& Command2() const { return *botonCancelar; }
    QPushButton& Command3() const { return *botonReemplazar; }

protected:
    void showEvent(QShowEvent* evento) override;
    bool event(QEvent* evento) override;

private:
    void alCambiarTexto(const QString& texto);
    /// Shows a message box below which the dialog gives up its place on top.
    void avisa(const QString& mensaje, const QString& titulo);
    void ponEncima(bool encima);

    LibreriaLumora& libreria;
    bool ocultaSeleccionGuardada = false;
    QComboBox* textoBuscado;
    QComboBox* direccion;
    QCheckBox* palabras;
    QCheckBox* mayusculas;
    QPushButton* botonBuscar;
    QPushButton* botonCancelar;
    QPushButton* botonReemplazar;
};
