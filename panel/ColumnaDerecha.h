#pragma once

#include <QObject>

class Foldbox;
class Foldrail;
class Foldstack;
class Gridpane;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeView;
class QTreeView;
class QWidget;
class Rimlight;

/// The right column of the main window: `Foldstack1` holding `Foldrail1`,
/// which stacks the four fold-out containers and what they hold:
///  - "Visor de la traza": the trace tree `traza`, the next-instruction
///    panel `SSPanel4` with its picture `Image1`, the check boxes
///    `deshabilitado` and `estados` and `command8` "CLEAR";
///  - "DEBUGER": the character screen `Gridpane1` in `SSPanel6`, the
///    buttons `command1` "Paso a paso", `command2` "Ejecutar" and `command7`
///    "Detener" (one place), `command3` "Fracción MEM" and `Rimlight1`
///    "RESET", and the boxes `PC` and `FIN` in `SSPanel3`;
///  - "Gestión Software": `listaProgramas`, the delete buttons `Rimlight2`
///    and `Rimlight3` and the four address panels;
///  - "Periféricos": the list `perConnects` and `Rimlight4` "Desconectar",
///    which the peripheral connection fills and drives.
/// The column only builds and places; the main window binds the contents.
class ColumnaDerecha : public QObject
{
    Q_OBJECT

public:
    /// Builds the column on `padre` (the main window's client area).
    explicit ColumnaDerecha(QWidget* padre);

    Foldstack* foldstack1 = nullptr;
    Foldrail* foldrail1 = nullptr;
    /// The four fold-out containers, Foldbox1 to Foldbox4.
    QList<Foldbox*> foldboxes;

    // Visor de la traza
    QTreeView* traza = nullptr;
    QLabel* ssPanel4 = nullptr;
    QLabel* image1 = nullptr;
    QCheckBox* deshabilitado = nullptr;
    QCheckBox* estados = nullptr;
    Rimlight* command8 = nullptr;

    // DEBUGER
    Gridpane* gridpane1 = nullptr;
    Rimlight* command1 = nullptr;
    Rimlight* command2 = nullptr;
    Rimlight* command7 = nullptr;
    Rimlight* command3 = nullptr;
    Rimlight* rimlight1 = nullptr;
    QLineEdit* pc = nullptr;
    QLineEdit* fin = nullptr;

    // Gestión Software
    QComboBox* listaProgramas = nullptr;
    Rimlight* rimlight2 = nullptr;
    Rimlight* rimlight3 = nullptr;
    /// DirINSTInicial, DirINSTFinal, DirDATOSInicial, DirDATOSFinal.
    QList<QLabel*> direcciones;

    // Periféricos
    QTreeView* perConnects = nullptr;
    Rimlight* rimlight4 = nullptr;

    /// Gives the buttons their pictures; run after the stored settings.
    void terminaControles();

private:
    /// A fold-out container at its place in the stack; returns the frame
    /// that holds its contents.
    QWidget* creaFoldbox(int numero, int arriba, int alto);
};
