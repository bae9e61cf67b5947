#pragma once

#include "textcontrol/ventanas/VentanaCodigo.h"

/// The test window "Ventana para código de pruebas": test code in the
/// language that the grammar source defines. "Test" parses it; closing the
/// window hands the text back to the library's editing state.
class ProbarLenguaje : public VentanaCodigo
{
    Q_OBJECT

public:
    explicit ProbarLenguaje(LibreriaLumora& libreria, QWidget* padre = nullptr);
    ~ProbarLenguaje() override;

    /// "Test".
    void test();

    void done(int resultado) override;

protected:
    bool despachaPropia(const QString& identificador) override;
    QString textoAcercaDe() const override
    {
        return QStringLiteral("Editor de códigos de prueba para gramática 1.0 alfa");
    }
};
