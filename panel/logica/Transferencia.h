#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "core/FicheroEjecutable.h"

class Maquina;
class TablaProgramas;

/// Moves a checked program into memory: writes every code byte from its
/// first instruction address and every data byte from its first data
/// address (one byte at a time, wrapping past FFFFh), reporting the progress
/// for the bar and letting pending events run after every byte so that the
/// window stays live. The bytes are one transaction of the memory image:
/// only once all of them are in the file is the program registered in the
/// program table and selected in the list; a failure leaves memory, the
/// table and the list as they were.
class Transferencia : public QObject
{
    Q_OBJECT

public:
    /// Lets the window system process its pending events.
    using ProcesaEventos = std::function<void()>;

    Transferencia(Maquina& maquina, TablaProgramas& tabla, ProcesaEventos procesaEventos,
                  QObject* padre = nullptr);

    /// What a load's checks give: the checked program, or no program and
    /// the message for the user.
    struct Preparada {
        std::optional<ProgramaEjecutable> programa;
        QString error;
        explicit operator bool() const { return programa.has_value(); }
        const ProgramaEjecutable& operator*() const { return *programa; }
        const ProgramaEjecutable* operator->() const { return &*programa; }
    };

    /// Everything a load checks before it changes anything: the file is read
    /// and checked whole, a memory image is open, and the program table has
    /// room for the name. Nothing is shown: a refusal comes back as its
    /// message.
    static Preparada preparaCarga(const Maquina& maquina, const TablaProgramas& tabla, const QString& ruta,
                                  const QString& nombre);

    /// Runs the whole transfer. Returns false with a message for the user,
    /// having changed nothing, when the program cannot be registered or the
    /// memory image refuses the bytes.
    bool transfiere(const QString& nombre, const ProgramaEjecutable& programa, QString& error);

    /// The bar's value after code byte k (counted from 1), 0 to 100.
    static double porcentajeCodigo(quint32 k, quint32 numCodigo, quint32 numDatos);
    /// The bar's value after data byte j (counted from 1), 0 to 100.
    static double porcentajeDatos(quint32 j, quint32 numCodigo, quint32 numDatos);
    /// The byte count as the window shows it: "1 byte", "0 bytes", "16 bytes".
    static QString textoCuenta(quint32 total);

Q_SIGNALS:
    /// A new value for the progress bar, 0 to 100.
    void progreso(double valor);

private:
    /// The bar's value after byte n (counted from 1) of one part.
    using Porcentaje = double (*)(quint32 n, quint32 numCodigo, quint32 numDatos);
    /// Writes one part's bytes from its first address on, one at a time
    /// (wrapping past FFFFh), with the progress and pending events before
    /// each byte.
    void escribeParte(const ProgramaEjecutable& programa, quint16 desde, const std::vector<quint8>& bytes,
                      Porcentaje porcentaje);

    Maquina& maquina;
    TablaProgramas& tabla;
    ProcesaEventos procesaEventos;
};
