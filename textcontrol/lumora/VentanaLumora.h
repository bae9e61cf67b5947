#pragma once

#include <QJsonObject>
#include <QMainWindow>

class BolsaPropiedades;
class LibreriaLumora;
class Lumora;

/// The design-time host of one text control, `Lumora1`. The control's stored
/// properties (its options, colours, language name, grammar source and test
/// code) live in a property file that the window opens and saves. From here
/// the user opens the control's property pages ("General" and "Gramática",
/// which lead to the grammar editor, the test window, the report and the
/// language module), the grammar editor directly, the report of the
/// control's language, the find and replace dialogs, the control's text
/// files, printing and the about box.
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

    /// The property pages on the control.
    void propiedades();
    /// The grammar editor on the control's grammar, as the "Gramática"
    /// page opens it.
    void editaGramatica();
    /// Loads the grammar source into the control as its language, builds
    /// its table and colours its text.
    bool aplicaGramatica();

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
};
