#include "platform/EstadoTeclas.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

EstadoTeclas::EstadoTeclas(QWidget& ventana)
    : QObject(&ventana)
    , ventana(ventana)
{
    // Key events go straight to the focused widget, so only the
    // application sees every one of them in the window.
    QCoreApplication::instance()->installEventFilter(this);
}

EstadoTeclas::~EstadoTeclas() = default;

void EstadoTeclas::setLuces(const LucesTeclado* luces)
{
    dadas = luces;
    Q_EMIT cambiado();
}

std::optional<bool> EstadoTeclas::estado(Indicador indicador) const
{
    const LucesTeclado& luces = dadas ? *dadas : sistema;
    switch (indicador) {
    case Mayusculas:
        return luces.mayusculas();
    case Numerico:
        return luces.numerico();
    case Insercion:
        return insertando;
    }
    return std::nullopt;
}

void EstadoTeclas::teclaPulsada(int tecla, Qt::KeyboardModifiers modificadores, bool repetida)
{
    // The keypad's Insert (0 with Num Lock off) counts as Insert.
    if (tecla == Qt::Key_Insert && !repetida && (modificadores & ~Qt::KeypadModifier) == Qt::NoModifier)
        insertando = !insertando;
}

bool EstadoTeclas::eventFilter(QObject* objeto, QEvent* evento)
{
    switch (evento->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (objeto->isWidgetType()) {
            auto* receptor = static_cast<QWidget*>(objeto);
            if (receptor->window() == &ventana)
                atiendeTecla(receptor, static_cast<QKeyEvent*>(evento));
        }
        break;
    case QEvent::WindowActivate:
        if (objeto == &ventana)
            Q_EMIT cambiado();
        break;
    default:
        break;
    }
    return false;
}

void EstadoTeclas::atiendeTecla(QWidget* receptor, QKeyEvent* evento)
{
    // The same event at the parent of the widget that just had it is the
    // one event passed on, not a second key.
    const bool pasada = evento == eventoVisto && receptorVisto && receptor == receptorVisto->parentWidget();
    eventoVisto = evento;
    receptorVisto = receptor;
    if (pasada)
        return;
    if (evento->type() == QEvent::KeyPress)
        teclaPulsada(evento->key(), evento->modifiers(), evento->isAutoRepeat());
    Q_EMIT cambiado();
}
