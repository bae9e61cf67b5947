#pragma once

#include <QFrame>

class Rimlight;

/// The top strip of the main window (`SSPanel5`): the seven buttons
/// "Cargar software", "Salvar software", "Ensamblador", "Desensamblar",
/// "Conexiones", "MEMO" and "Ayuda", each with its picture, and the thin
/// separator `SSPanel2` after them.
class FranjaSuperior : public QFrame
{
    Q_OBJECT

public:
    /// Height of the strip in twips.
    static constexpr int altoTwips = 855;

    explicit FranjaSuperior(QWidget* padre = nullptr);

    /// The buttons, by name: icono_cargar, guardar, nuevo, desensambla,
    /// conexion, verMem, Rimlight19.
    Rimlight* boton(const QString& nombre) const;
    /// The seven buttons in strip order.
    const QList<Rimlight*>& botones() const { return lista; }

    /// Gives each button its picture and puts its caption under it; run
    /// after the stored settings have been applied.
    void terminaBotones();

private:
    QList<Rimlight*> lista;
};
