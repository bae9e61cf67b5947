#pragma once

#include <QString>

#include <functional>

class Maquina;
class TablaProgramas;

/// A whole program load without windows, as the load window and the
/// progress window carry it out between them: the file is read and checked
/// whole, a memory image must be open and the program table must have room;
/// then the bytes go into memory as one transaction, the program is
/// registered and selected, and the byte count is told. Nothing is shown:
/// the outcome carries the message for the user.
class CargaPrograma
{
public:
    /// Lets the window system process its pending events during the
    /// transfer (none: the transfer runs without pause).
    using ProcesaEventos = std::function<void()>;

    /// What a load gives back.
    struct Resultado {
        /// Why the program was not loaded; empty when it was.
        QString error;
        /// "N bytes" (code and data) once loaded, as the progress window
        /// shows it.
        QString textoCuenta;
        bool cargado() const { return error.isEmpty(); }
    };

    /// Loads the file at `ruta` as the program `nombre`. A refusal or a
    /// failure leaves memory, the table and the list as they were.
    static Resultado carga(Maquina& maquina, TablaProgramas& tabla, const QString& ruta, const QString& nombre,
                           const ProcesaEventos& procesaEventos = {});
};
