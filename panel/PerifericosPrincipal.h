#pragma once

#include <QObject>
#include <QString>

#include <memory>

class ConexionPerifericos;
class EnlacePrincipal;
class Maquina;
class QWidget;
class RegistroTitulos;
class ServicioDialogos;
class ServiciosControl;
class VentanaPrincipal;

/// Everything of the peripherals the main window holds, in one piece: the
/// registry of window titles in the user's private folder, the link item's
/// source with the reply intake into A, the connections over the port
/// table, the list "Periféricos" and the connection window.
///
/// `instala` gives a loaded main window one: it opens the link, the window
/// binds its list and button to the connections, and the window's
/// connection command shows the connection window (`muestraConexion`).
class PerifericosPrincipal : public QObject
{
    Q_OBJECT

public:
    /// `titulo` is the application title and link service ("Vescora").
    /// `carpeta` is the private folder; empty: the session's.
    PerifericosPrincipal(ServicioDialogos& dialogos, Maquina& maquina, const QString& carpeta = QString(),
                         const QString& titulo = QStringLiteral("Vescora"), QObject* padre = nullptr);
    ~PerifericosPrincipal() override;

    /// Gives a loaded main window its peripherals: opens the link, binds the
    /// list "Periféricos" and its button, and registers the connection
    /// command "conexion". The piece lives as long as the window.
    /// `carpeta` as for the constructor.
    static PerifericosPrincipal* instala(VentanaPrincipal& ventana, ServicioDialogos& dialogos, Maquina& maquina,
                                         const QString& carpeta = QString());

    /// Claims the application title and serves the link item. A failure is
    /// shown to the user (peripherals cannot link to this copy); the
    /// program goes on either way. Returns whether the link is served.
    bool abre();

    /// Shows the connection window modally over `padre`.
    void muestraConexion(QWidget* padre, ServiciosControl* servicios = nullptr);

    /// The connections (the port table's side).
    ConexionPerifericos& conexiones() const { return *modeloConexiones; }
    /// The link item's source side.
    EnlacePrincipal& enlace() const { return *enlacePrincipal; }

private:
    ServicioDialogos& dialogos;
    QString error;
    std::unique_ptr<RegistroTitulos> registro;
    std::unique_ptr<EnlacePrincipal> enlacePrincipal;
    std::unique_ptr<ConexionPerifericos> modeloConexiones;
};
