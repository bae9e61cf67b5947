#pragma once

#include <QWidget>

class ClientePeriferico;
class QIcon;

/// The main window `periferico` that every peripheral program shows: a tool
/// window (no minimise or maximise box, not in the taskbar) whose caption is
/// the link name and follows it, of a fixed size given in twips, whose
/// controls take their stored data from a resource beside the program's
/// code. The program ends when it closes (`ArranquePeriferico` runs it).
class VentanaPeriferico : public QWidget
{
    Q_OBJECT

public:
    /// Where the window first shows.
    enum class Colocacion {
        DelSistema, ///< where the window system places new windows
        Centrada,   ///< centred on its screen
    };

protected:
    /// A window of `ancho` by `alto` twips (its inside) over the link client.
    VentanaPeriferico(ClientePeriferico& cliente, const QIcon& icono, int ancho, int alto,
                      Colocacion colocacion = Colocacion::DelSistema, QWidget* padre = nullptr);

    /// Applies the stored data of a resource (":/...") to the controls the
    /// window has placed; a control the data does not name is loaded with its
    /// defaults.
    void aplicaDatos(const QString& recurso);

    void showEvent(QShowEvent* evento) override;

private:
    Colocacion colocacion;
    bool colocada = false;
};
