#pragma once

#include <QDialog>

class QComboBox;

/// The replace dialog "Reemplazar": the search and replacement texts, the
/// direction ("Todo" when it opens), the two search options, the frame
/// "Búsqueda" and the buttons of a replace dialog. None of them changes the
/// text; "&Cancelar" and the close box close it.
class Reemplazar : public QDialog
{
    Q_OBJECT

public:
    explicit Reemplazar(QWidget* padre = nullptr);

    QComboBox& Combo1() const { return *textoBuscado; }
    QComboBox& Combo2() const { return *direccion; }
    QComboBox& Combo3() const { return *textoNuevo; }

private:
    QComboBox* textoBuscado;
    QComboBox* direccion;
    QComboBox* textoNuevo;
};
