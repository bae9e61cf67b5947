#pragma once

#include "platform/VisorAyuda.h"

#include <QJsonObject>
#include <QMainWindow>

#include <memory>

class BolsaPropiedades;
class ConstruccionGramatica;
class LibreriaLumora;
class Lumora;

/// The design-time host of one text control, `Lumora1`. The control's stored
/// properties (its options, colours, language name, grammar source and test
/// code) live in a property file that the window opens and saves. From here
/// the user opens the control's property pages ("General" and "Gramática",
/// which lead to the grammar editor, the test window, the report and the
/// language module), the grammar editor directly, the report of the
/// control's grammar, the find and replace dialogs, the control's text
/// files, printing, the help on writing a grammar and the about box.
class VentanaLumora : public QMainWindow
{
    Q_OBJECT

public:
    explicit VentanaLumora(LibreriaLumora& libreria, QWidget* padre = nullptr);
    ~VentanaLumora() override;

    /// The hosted control.
    Lumora& Lumora1() const { return *control; }
    /// The property file open, "" for a new one.
    QString archivo() const { return rutaArchivo; }
    /// The stored properties changed since the file was opened or saved.
    bool modificado() const { return cambios; }

    /// Opens a property file: a fresh control reads its stored properties
    /// and takes the language its grammar source defines. False (shown)
    /// when the file cannot be read or holds no properties of `Lumora1`;
    /// the control stays as it was.
    bool abre(const QString& ruta);
    /// Saves the control's stored properties into ruta. False (shown) when
    /// the file cannot be written.
    bool guardaEn(const QString& ruta);
    /// Saves into the open file, or asks for one.
    bool guarda();
    /// A new control with no stored properties.
    void nuevo();

    /// "Abrir texto...": loads a text file into the control. False (shown)
    /// when it cannot be read; the text stays as it was.
    bool abreTexto(const QString& ruta);
    /// "Guardar texto como...": saves the control's text into ruta. False
    /// (shown) when it cannot be written; an old file stays whole.
    bool guardaTextoEn(const QString& ruta);

    /// The property pages on the control.
    void propiedades();
    /// The grammar editor on the control's grammar, as the "Gramática"
    /// page opens it.
    void editaGramatica();
    /// Loads the grammar source into the control as its language, builds
    /// its table and colours its text; the status bar says what was applied.
    bool aplicaGramatica();
    /// "Ver informe": builds the control's grammar source as the
    /// "Gramática" page does and shows its report; a build that fails shows
    /// its message instead.
    void verInforme();
    /// Opens the help page at its section on writing a grammar.
    void ayuda();

    /// The help page, beside the program.
    QString paginaAyuda() const;
    /// The anchor of the help page's section on writing a grammar.
    static QString seccionGramaticas() { return QStringLiteral("gramaticas"); }
    /// Replaces what hands the help page to the desktop (tests capture it).
    void fijaAbridorAyuda(VisorAyuda::Abridor abridor) { abridorAyuda = std::move(abridor); }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    /// A new control that reads its stored properties from bolsa.
    void creaControl(const BolsaPropiedades& bolsa);
    void creaMenus();
    void actualizaTitulo();
    /// Asks where to save the property file; "" when cancelled.
    QString pideArchivoGuardar(const QString& inicial);
    /// Offers to save changes; false when the user cancels.
    bool confirmaCambios();
    /// The control's stored properties as they are now.
    QJsonObject propiedadesActuales() const;
    /// Takes the control's stored properties as the unchanged state.
    void marcaSinCambios();

    LibreriaLumora& libreria;
    Lumora* control = nullptr;
    QString rutaArchivo;
    bool cambios = false;
    /// The stored properties as last opened, saved or created: the window
    /// is modified while the control's differ from them.
    QJsonObject sinCambios;
    /// The grammar build of "Ver informe", the grammar-definition language
    /// installed once for the window.
    std::unique_ptr<ConstruccionGramatica> construccion;
    VisorAyuda::Abridor abridorAyuda;
};
