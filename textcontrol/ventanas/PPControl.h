#pragma once

#include "textcontrol/diseno/ConstruccionGramatica.h"
#include "textcontrol/ventanas/PaginaPropiedades.h"

class LibreriaLumora;
class QComboBox;
class QPushButton;

/// The property page "Gramática": the language's name (`lenguaje`) and the
/// design-time work on the grammar of the first selected control:
/// "&Editar Gramática ..." opens the grammar editor on it, "Ver Informe"
/// builds the grammar and shows its report, "Generar Módulo VB" builds it
/// and writes its language-loading module into a folder the user chooses.
/// The grammar travels through the library's editing state: the control
/// exports it when the selection arrives and takes it back when the page
/// closes. The grammar-definition language is installed once per page.
class PPControl : public PaginaPropiedades
{
    Q_OBJECT

public:
    explicit PPControl(LibreriaLumora& libreria, QWidget* padre = nullptr);

    QString caption() const override { return QStringLiteral("Gramática"); }
    /// Sets the control's language name.
    bool ApplyChanges() override;
    /// Hands the editing state back to the control.
    void Terminate() override;

    /// "&Editar Gramática ...".
    void editaGramatica();
    /// "Ver Informe".
    void verInforme();
    /// "Generar Módulo VB".
    void generaModulo();

    /// The grammar build of the page (its lexer and grammar).
    ConstruccionGramatica& construccion() { return construccionPagina; }

    /// The page's grammar build of fuente into construccion: the please-wait
    /// window while it runs, then a box for each definition refused and one
    /// for a failure. True when the grammar was built.
    static bool construye(ConstruccionGramatica& construccion, const QString& fuente, LibreriaLumora& libreria);
    /// "Ver Informe" on fuente: the build above, then the report over padre.
    static void muestraInforme(ConstruccionGramatica& construccion, const QString& fuente,
                               LibreriaLumora& libreria, QWidget* padre);

    QComboBox& lenguaje() const { return *nombreLenguaje; }
    QPushButton& Command4() const { return *botonEditar; }
    QPushButton& Command5() const { return *botonInforme; }
    QPushButton& Command6() const { return *botonModulo; }

protected:
    void SelectionChanged() override;

private:
    LibreriaLumora& libreria;
    ConstruccionGramatica construccionPagina;
    QComboBox* nombreLenguaje;
    QPushButton* botonEditar;
    QPushButton* botonInforme;
    QPushButton* botonModulo;
};
