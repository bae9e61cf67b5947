/*
 * A text control is placed in a shown, active window, and every signal it raises and every
 * colouring step it takes are appended as text to one shared QStringList. LumoraPrueba overrides
 * the three colouring hooks to log each call and then throw or forward to Lumora. BancoLumora
 * builds the window, connects each signal to a lambda that logs its name and arguments, and
 * focuses the text surface. A test calls empieza to set the text and clear the log, drives keys
 * with pulsa, then compares registro with what it expects.
 */
#pragma once

// A text control in a shown, active window. Every event it raises and every
// colouring step the editing pipeline asks for goes into one log, in order.

#include "textcontrol/logica/EstadoEdicion.h"
#include "textcontrol/Lumora.h"
#include "controls/ControlBase/ServiciosSimulados.h"
#include "textcontrol/SuperficieTexto.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <stdexcept>

/// A control whose colouring steps are written into a log; on request they
/// fail, or go on to colour as the control does (delega).
class LumoraPrueba : public Lumora
{
public:
    using Lumora::Lumora;

    // Not owned by the control; while it is null, steps are not logged.
    QStringList* registro = nullptr;
    // Makes coloreaLinea and coloreaRango throw std::runtime_error after logging; descoloreaLinea
    // ignores it.
    bool fallaAlColorear = false;
    // Checked only after fallaAlColorear, so when both are set the step fails and is not
    // forwarded.
    bool delega = false;

protected:
    void coloreaLinea(qint32 linea) override
    {
        // The step is logged first, so it appears in the log even when it then throws.
        anota(QStringLiteral("colorea %1").arg(linea));
        if (fallaAlColorear) {
            // The flag is cleared before the throw, so after a failed colouring the edit state
            // shows no modified line.
            estadoEdicion().lineaModificada = false;
            throw std::runtime_error("colouring failed");
        }
        if (delega)
            Lumora::coloreaLinea(linea);
    }
    void descoloreaLinea(qint32 linea) override
    {
        anota(QStringLiteral("descolorea %1").arg(linea));
        if (delega)
            Lumora::descoloreaLinea(linea);
    }
    void coloreaRango(qint32 inicio, qint32 fin, qint32 linea) override
    {
        anota(QStringLiteral("coloreaRango %1 %2 %3").arg(inicio).arg(fin).arg(linea));
        if (fallaAlColorear)
            throw std::runtime_error("colouring failed");
        if (delega)
            Lumora::coloreaRango(inicio, fin, linea);
    }

private:
    void anota(const QString& paso)
    {
        if (registro)
            *registro << paso;
    }
};

// Presses and releases a key written as "a", "Enter", "Ctrl+V", "Shift+Insert"...
inline void pulsa(QWidget* destino, const QString& tecla)
{
    static const QHash<QString, Qt::Key> nombres = {
        {"Enter", Qt::Key_Return}, {"Back", Qt::Key_Backspace}, {"Del", Qt::Key_Delete},
        {"Insert", Qt::Key_Insert}, {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},
        {"Up", Qt::Key_Up},         {"Down", Qt::Key_Down},     {"Tab", Qt::Key_Tab},
    };
    // "Ctrl+V" splits into "Ctrl" and "V": the last part is the key and every part before it is a
    // modifier.
    QStringList partes = tecla.split(QLatin1Char('+'));
    const QString nombre = partes.takeLast();
    Qt::KeyboardModifiers modificadores;
    // Any prefix other than Ctrl or Shift is taken as Alt.
    for (const QString& m : partes)
        modificadores |= m == QLatin1String("Ctrl") ? Qt::ControlModifier
                         : m == QLatin1String("Shift") ? Qt::ShiftModifier : Qt::AltModifier;
    // A name missing from the table is read as a letter: "v" becomes 'V' - 'A' = 21, and Key_A +
    // 21 is Key_V.
    const Qt::Key codigo = nombres.value(nombre, Qt::Key(Qt::Key_A + (nombre.at(0).toUpper().unicode() - 'A')));
    QTest::keyClick(destino, codigo, modificadores);
}

struct BancoLumora
{
    BancoLumora()
    {
        // The 420x320 window holds the control at 400x300 and, below it at y 300, a line edit 20
        // pixels high.
        ventana.resize(420, 320);
        control = new LumoraPrueba(&ventana, &servicios);
        control->setGeometry(0, 0, 400, 300);
        otro = new QLineEdit(&ventana);
        otro->setGeometry(0, 300, 100, 20);
        control->registro = &registro;
        // One lambda serves both KeyDown and KeyUp through the captured name; only KeyDown runs
        // alBajarTecla, and it runs before logging, so the log shows the codes as the hook left
        // them.
        auto teclas = [this](const char* nombre) {
            return [this, nombre](qint16& codigo, qint16& shift) {
                if (QLatin1String(nombre) == QLatin1String("KeyDown") && alBajarTecla)
                    alBajarTecla(codigo, shift);
                registro << QStringLiteral("%1 %2 %3").arg(QLatin1String(nombre)).arg(codigo).arg(shift);
            };
        };
        auto raton = [this](const char* nombre) {
            return [this, nombre](qint16& boton, qint16& shift, float& x, float& y) {
                registro << QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(nombre)).arg(boton).arg(shift).arg(x).arg(y);
            };
        };
        QObject::connect(control, &Lumora::KeyDown, teclas("KeyDown"));
        QObject::connect(control, &Lumora::KeyUp, teclas("KeyUp"));
        // alPulsarTecla likewise runs before the entry is written, so the log holds the value as
        // the hook left it.
        QObject::connect(control, &Lumora::KeyPress, [this](qint16& ascii) {
            if (alPulsarTecla)
                alPulsarTecla(ascii);
            registro << QStringLiteral("KeyPress %1").arg(ascii);
        });
        QObject::connect(control, &Lumora::change, [this] { registro << QStringLiteral("change"); });
        QObject::connect(control, &Lumora::SelChange, [this] { registro << QStringLiteral("SelChange"); });
        QObject::connect(control, &Lumora::Click, [this] { registro << QStringLiteral("Click"); });
        QObject::connect(control, &Lumora::CambioDeLinea,
                         [this](qint32& linea) { registro << QStringLiteral("CambioDeLinea %1").arg(linea); });
        QObject::connect(control, &Lumora::MouseDown, raton("MouseDown"));
        QObject::connect(control, &Lumora::MouseUp, raton("MouseUp"));
        ventana.show();
        // A display without a window manager activates nothing by itself.
        ventana.activateWindow();
        // If the window is not active within QTest's default wait, qFatal ends the whole run, not
        // just one test.
        if (!QTest::qWaitForWindowActive(&ventana))
            qFatal("the test window did not become active");
        texto().setFocus();
    }

    SuperficieTexto& texto() const { return control->texto(); }
    EstadoEdicion& estado() const { return control->estadoEdicion(); }

    /// Sets the text and the caret, as if the host had then coloured it all,
    /// and clears the log.
    void empieza(const QString& contenido, qint32 caret)
    {
        // Clearing lineaModificada marks the text as already coloured; the log is cleared last, so
        // the events raised by setText and setSelStart are dropped.
        control->setText(contenido);
        control->setSelStart(caret);
        estado().lineaModificada = false;
        registro.clear();
    }

    // The parent of control and otro; both are deleted along with it.
    QWidget ventana;
    ServiciosSimulados servicios;
    LumoraPrueba* control = nullptr;
    QLineEdit* otro = nullptr;
    QStringList registro;
    // Optional hooks that get the event's values by reference, before the entry is logged.
    std::function<void(qint16&, qint16&)> alBajarTecla;
    std::function<void(qint16&)> alPulsarTecla;
};
