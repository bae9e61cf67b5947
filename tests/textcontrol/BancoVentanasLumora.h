#pragma once

// The library state of the text control with simulated message boxes and
// modal windows: each modal window shown goes to the next handler queued by
// the test (or is closed at once), and its name is logged.

#include "platform/DialogosSimulados.h"
#include "textcontrol/ventanas/LibreriaLumora.h"

#include <QDialog>
#include <QQueue>
#include <QStringList>

#include <functional>

struct BancoVentanasLumora
{
    BancoVentanasLumora()
    {
        libreria.setDialogos(&dialogos);
        libreria.setMuestraModal([this](QDialog& ventana) {
            modales << ventana.objectName();
            if (manejadores.isEmpty())
                return int(QDialog::Rejected);
            return manejadores.dequeue()(ventana);
        });
    }

    /// The next modal window goes to f; f's result is the window's.
    void alMostrar(std::function<int(QDialog&)> f) { manejadores.enqueue(std::move(f)); }
    /// The next modal window is a T, handed to f.
    template <class T> void alMostrar(std::function<void(T&)> f)
    {
        manejadores.enqueue([f = std::move(f)](QDialog& d) {
            T* t = qobject_cast<T*>(&d);
            if (t)
                f(*t);
            return int(QDialog::Accepted);
        });
    }

    /// The titles of the message boxes shown, in order.
    QStringList titulos() const
    {
        QStringList t;
        for (const auto& r : dialogos.registros)
            t << r.titulo;
        return t;
    }

    LibreriaLumora libreria;
    DialogosSimulados dialogos;
    QStringList modales;
    QQueue<std::function<int(QDialog&)>> manejadores;
};
