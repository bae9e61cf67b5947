#pragma once

#include "textcontrol/ventanas/VentanaCodigo.h"
#include "grammar/gramatica.h"
#include "grammar/pilaTokens.h"

class ProbarLenguaje;

/// The grammar editor "Definición de la Gramatica": the grammar source of
/// the library's editing state in a text control coloured by the
/// grammar-definition language. A key released in the text copies it into
/// the editing state. "Probar el lenguaje ..." loads the language the
/// source defines into the test window, which then replaces the editor;
/// "Ver Informe ..." builds the grammar and shows its report.
class CodigoGramatica : public VentanaCodigo
{
    Q_OBJECT

public:
    /// Loads the editor: the grammar-definition language into its control,
    /// the grammar source of the editing state as its text, coloured, with
    /// an empty undo history.
    explicit CodigoGramatica(LibreriaLumora& libreria, QWidget* padre = nullptr);
    ~CodigoGramatica() override;

    /// "Ver Informe ...".
    void verInforme();
    /// "Probar el lenguaje ...".
    void probarElLenguaje();

    /// The window's own grammar and lexer, built by verInforme.
    gramatica& gramaticaVentana() { return gramaticaPropia; }
    pilaTokens& lexicoVentana() { return lexicoPropio; }

protected:
    bool despachaPropia(const QString& identificador) override;
    QString textoAcercaDe() const override { return QStringLiteral("Editor de Gramática 1.0 alfa"); }

private:
    gramatica gramaticaPropia;
    pilaTokens lexicoPropio;
};
