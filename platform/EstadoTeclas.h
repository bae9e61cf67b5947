#pragma once

#include "platform/LucesTecladoX11.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QKeyEvent;
class QWidget;

/// The three key states a window's status bar shows: Caps Lock and Num Lock
/// as the keyboard's lights report them, and the insert mode the window
/// keeps, on at first and flipped by each plain press of Insert in the
/// window (Shift+Insert and Ctrl+Insert paste and copy; a held key's
/// repeats do not count). It watches the keys pressed and released in the
/// window and the window's activation, and says `cambiado` after each, so
/// a view reads the states again; nothing polls. The events are only
/// watched, never taken: the window's own widgets get them as before.
class EstadoTeclas : public QObject
{
    Q_OBJECT

public:
    /// A state shown by a panel.
    enum Indicador {
        Mayusculas, ///< Caps Lock
        Numerico,   ///< Num Lock
        Insercion,  ///< insert (on) or overwrite (off)
    };

    /// Follows the keys of `ventana` (and is owned by it). The lights are
    /// the system's until setLuces gives others.
    explicit EstadoTeclas(QWidget& ventana);
    ~EstadoTeclas() override;

    /// Reads the lights from `luces` (a test's, or a host's); null returns
    /// to the system's. `luces` outlives this object or is replaced first.
    void setLuces(const LucesTeclado* luces);
    /// The lights given by setLuces; null while the system's are read.
    const LucesTeclado* lucesDadas() const { return dadas; }

    /// The state now: no value when the platform does not report it.
    std::optional<bool> estado(Indicador indicador) const;
    /// Insert mode (as opposed to overwrite).
    bool insercion() const { return insertando; }

    /// A key pressed in the window: a plain Insert flips insert mode.
    void teclaPulsada(int tecla, Qt::KeyboardModifiers modificadores, bool repetida);

Q_SIGNALS:
    /// A key went down or up in the window, the window became active, or
    /// the lights were replaced: the states may differ.
    void cambiado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void atiendeTecla(QWidget* receptor, QKeyEvent* evento);

    QWidget& ventana;
    LucesTecladoX11 sistema;
    const LucesTeclado* dadas = nullptr;
    bool insertando = true;
    // The key event last seen and the widget it was at: an ignored key
    // event travels on to each parent and passes the filter again.
    const QEvent* eventoVisto = nullptr;
    QPointer<QWidget> receptorVisto;
};
