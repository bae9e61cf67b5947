#pragma once

#include "textcontrol/ventanas/PaginaPropiedades.h"

class LibreriaLumora;
class QCheckBox;
class QLineEdit;

/// The property page "General": ten options of the control, each a check
/// box or a text box, read from the first selected control when the
/// selection arrives and written into it, in the same order, on apply.
class General : public PaginaPropiedades
{
    Q_OBJECT

public:
    explicit General(LibreriaLumora& libreria, QWidget* padre = nullptr);

    QString caption() const override { return QStringLiteral("General"); }
    /// Writes the ten options into the first control. A text box that holds
    /// no number stops the apply with a message; the options before it are
    /// written.
    bool ApplyChanges() override;

    QCheckBox& chkMuestraMensajesDeError() const { return *muestraMensajes; }
    QCheckBox& chkMarcarErrores() const { return *marcarErrores; }
    QCheckBox& chkAutoNumero() const { return *autoNumero; }
    QCheckBox& chkAutoTAB() const { return *autoTAB; }
    QLineEdit& txtEspaciosXTAB() const { return *espaciosXTAB; }
    QCheckBox& chkAutoCorreccion() const { return *autoCorreccion; }
    QCheckBox& chkLenguajeSensible() const { return *lenguajeSensible; }
    QLineEdit& txtMargenIzquierdo() const { return *margenIzquierdo; }
    QCheckBox& chkLeftBorderVisible() const { return *leftBorderVisible; }
    QCheckBox& chkBorde3D() const { return *borde3D; }

protected:
    void SelectionChanged() override;

private:
    LibreriaLumora& libreria;
    QCheckBox* muestraMensajes;
    QCheckBox* marcarErrores;
    QCheckBox* autoNumero;
    QCheckBox* autoTAB;
    QLineEdit* espaciosXTAB;
    QCheckBox* autoCorreccion;
    QCheckBox* lenguajeSensible;
    QLineEdit* margenIzquierdo;
    QCheckBox* leftBorderVisible;
    QCheckBox* borde3D;
};
