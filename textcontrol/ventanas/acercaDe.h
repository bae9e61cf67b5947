#pragma once

#include <QDialog>

class QPushButton;
class ServicioDialogos;

/// The about box "Acerca de...": the library's picture (`picIcon`), the
/// title "ActiveX Lumora", the product "Lumora" and "Versión 1.0 alfa", two
/// separator lines, "Aceptar" (`cmdOK`) and "&Info. del sistema..."
/// (`cmdSysInfo`). This system starts no outside program for the system
/// information: the button says that it is not available.
class acercaDe : public QDialog
{
    Q_OBJECT

public:
    explicit acercaDe(ServicioDialogos& dialogos, QWidget* padre = nullptr);

    /// The system-information button's action.
    void StartSysInfo();

    QPushButton& cmdOK() const { return *aceptar; }
    QPushButton& cmdSysInfo() const { return *informacion; }

private:
    ServicioDialogos& dialogos;
    QPushButton* aceptar;
    QPushButton* informacion;
};
