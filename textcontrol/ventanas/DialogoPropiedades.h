#pragma once

#include <QDialog>
#include <QList>

class General;
class LibreriaLumora;
class Lumora;
class PPControl;
class PaginaColor;
class PaginaPropiedades;
class QPushButton;
class QTabWidget;

/// The dialog in which a host shows the text control's property pages,
/// "General", "Gramática" and "Color", for its selected controls, as a form
/// designer does: "Aceptar" applies the changed pages and closes, "Cancelar"
/// closes, "Aplicar" applies and stays. Every page terminates when the dialog
/// closes.
class DialogoPropiedades : public QDialog
{
    Q_OBJECT

public:
    DialogoPropiedades(const QList<Lumora*>& seleccion, LibreriaLumora& libreria, QWidget* padre = nullptr);

    /// Applies every page that holds edits; false when one could not apply
    /// (its edits stay).
    bool aplica();

    General& paginaGeneral() const { return *general; }
    PPControl& paginaGramatica() const { return *gramatica; }
    PaginaColor& paginaColor() const { return *color; }
    QTabWidget& paginas() const { return *pestanas; }
    QPushButton& botonAceptar() const { return *aceptar; }
    QPushButton& botonCancelar() const { return *cancelar; }
    QPushButton& botonAplicar() const { return *aplicar; }

    void done(int resultado) override;

private:
    QList<PaginaPropiedades*> todas() const;

    General* general;
    PPControl* gramatica;
    PaginaColor* color;
    QTabWidget* pestanas;
    QPushButton* aceptar;
    QPushButton* cancelar;
    QPushButton* aplicar;
    bool terminadas = false;
};
