#pragma once

#include "platform/EstadoTeclas.h"

#include <QDialog>
#include <QHash>
#include <QList>

#include <utility>

class LibreriaLumora;
class Lumora;
class QAction;
class QLabel;
class QMenuBar;
class QStatusBar;
class QToolBar;

/// What the grammar editor and the test window share: a text control
/// (`Lumora1`) filling the window above its status bar, a menu bar and a
/// toolbar whose tools are told apart by their identifiers, the caret's
/// line and column in the status bar, key-state panels that follow the
/// keys, and the tools both windows answer alike. Every tool runs under a trap: a failure shows its description in
/// a plain box and the window stays open.
class VentanaCodigo : public QDialog
{
    Q_OBJECT

public:
    ~VentanaCodigo() override;

    /// The text control.
    Lumora& Lumora1() const { return *control; }
    /// The status bar; its first panel shows the caret's place.
    QStatusBar& StatusBar1() const { return *barraEstado; }
    /// The text of the status bar's first panel.
    QString panelPosicion() const;
    /// The tool with this identifier (toolbar or menu); null when none.
    QAction* herramienta(const QString& identificador) const;
    /// The toolbar.
    QToolBar& barraHerramientas() const { return *barra; }
    /// The menu bar.
    QMenuBar& barraMenus() const { return *menus; }
    /// The key states the status bar shows; a host or a test may give it
    /// other keyboard lights.
    EstadoTeclas& estadoTeclas() const { return *teclas; }
    /// The key-state panels after the position panel, in order.
    QList<QLabel*> panelesTeclas() const;

    /// Runs the tool with this identifier, as a click on it does.
    void pulsaHerramienta(const QString& identificador);

protected:
    /// estilo: the stored properties of the window's text control (JSON).
    VentanaCodigo(LibreriaLumora& libreria, const QByteArray& estilo, QWidget* padre);

    /// A tool with its identifier and caption; the same identifier in the
    /// toolbar and in a menu is one tool.
    QAction* creaHerramienta(const QString& identificador, const QString& caption);
    /// The toolbar and the menus: the first tool (its identifier and
    /// caption) opens both; the first menu (titled menuPrimero) holds it,
    /// "Ver Informe ..." when conInforme, "&Imprimir" and "Salir"; then the
    /// menus "Edición" and "Ayuda".
    void construyeHerramientas(const QString& idPrimera, const QString& captionPrimera, const QString& menuPrimero,
                               bool conInforme);
    /// The window's own tools; true when the identifier was one of them.
    virtual bool despachaPropia(const QString& identificador) = 0;
    /// The text of the about message.
    virtual QString textoAcercaDe() const = 0;
    /// The key-state panels after the position panel: each text with the
    /// state it shows, dark while the state is on, grey while it is off,
    /// and dark while the state is unknown.
    void ponPanelesTeclas(const QList<std::pair<QString, EstadoTeclas::Indicador>>& paneles);

    bool eventFilter(QObject* objeto, QEvent* evento) override;
    /// Escape does not close an editing window; "Salir" and the close box do.
    void keyPressEvent(QKeyEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

    LibreriaLumora& libreria;
    QToolBar* barra;
    QMenuBar* menus;

private:
    void despacha(const QString& identificador);
    void colocaControl();
    void muestraTeclas();

    Lumora* control;
    QWidget* zonaTexto;
    QStatusBar* barraEstado;
    QLabel* posicion;
    EstadoTeclas* teclas;
    QList<std::pair<QLabel*, EstadoTeclas::Indicador>> paneles;
    QHash<QString, QAction*> herramientas;
};
