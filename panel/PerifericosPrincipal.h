#pragma once

#include <QObject>
#include <QString>

#include <memory>

class ConexionPerifericos;
class EnlacePrincipal;
class Generico;
class Maquina;
class ListaPerifericos;
class QTreeView;
class QWidget;
class RegistroTitulos;
class Rimlight;
class ServiciosControl;
class VentanaPrincipal;

/// Everything of the peripherals the main window holds, in one piece: the
/// registry of window titles in the user's private folder, the link item's
/// source with the reply intake into A, the connections over the port
/// table, the list "Periféricos" and the connection window.
///
/// The main window makes one after its machine state and link item, calls
/// `abre` when it loads, binds its list and button with `vinculaLista`, and
/// calls `muestraConexion` for its connection command.
class PerifericosPrincipal : public QObject
{
    Q_OBJECT

public:
    /// `titulo` is the application title and link service ("Vescora").
    /// `carpeta` is the private folder; empty: the session's.
    PerifericosPrincipal(Generico& generico, Maquina& maquina, const QString& carpeta = QString(),
                         const QString& titulo = QStringLiteral("Vescora"), QObject* padre = nullptr);
    ~PerifericosPrincipal() override;

    /// Gives a loaded main window its peripherals: opens the link, binds the
    /// list "Periféricos" and its button, and registers the connection
    /// command "conexion". The piece lives as long as the window.
    /// `carpeta` as for the constructor.
    static PerifericosPrincipal* instala(VentanaPrincipal& ventana, Generico& generico, Maquina& maquina,
                                         const QString& carpeta = QString());

    /// Claims the application title and serves the link item. A failure is
    /// shown to the user (peripherals cannot link to this copy); the
    /// program goes on either way. Returns whether the link is served.
    bool abre();

    /// Binds the list `perConnects` and the button `Rimlight4`.
    void vinculaLista(QTreeView* perConnects, Rimlight* desconectar);

    /// Shows the connection window modally over `padre`.
    void muestraConexion(QWidget* padre, ServiciosControl* servicios = nullptr);

    /// The connections (the port table's side).
    ConexionPerifericos& conexiones() const { return *modeloConexiones; }
    /// The link item's source side.
    EnlacePrincipal& enlace() const { return *enlacePrincipal; }

private:
    Generico& generico;
    QString error;
    std::unique_ptr<RegistroTitulos> registro;
    std::unique_ptr<EnlacePrincipal> enlacePrincipal;
    std::unique_ptr<ConexionPerifericos> modeloConexiones;
    ListaPerifericos* lista = nullptr;
};
