#pragma once

#include <QString>

#include <array>
#include <vector>

class EstadoMaquina;

/// Compact copies of the register readouts at given moments, for the trace:
/// PC, A to E, the four flags and SP. A snapshot of readouts in their usual
/// forms ("3Fh", "0100h", "0" or "1") takes ten bytes; any other text is
/// kept verbatim aside, so every text reads back exactly as it was.
class AlmacenEstados
{
public:
    /// The registers of a snapshot, in the order of the trace's state nodes.
    enum Registro {
        PC, ///< the text of I_PC
        A, B, C, D, E, ///< the register readouts
        FZ, FC, FO, FI, ///< the flag readouts
        SP, ///< the first two characters of I_SPH followed by I_SPL
    };
    static constexpr int numRegistros = SP + 1;

    /// Takes a snapshot of the readouts; returns its number.
    quint32 anota(const EstadoMaquina& estado);
    /// A register's text in a snapshot.
    QString texto(quint32 numero, Registro registro) const;
    /// The flags byte of a snapshot: FZ 1, FC 2, FO 4, FI 8, each counted
    /// when its readout text was exactly "1".
    int rf(quint32 numero) const;
    /// The register's name as the trace labels it: "PC", "A" ... "SP".
    static QString nombre(Registro registro);

    /// Number of snapshots held.
    qsizetype cuenta() const { return qsizetype(compactos.size()); }
    /// Forgets every snapshot.
    void vacia();

private:
    /// Ten bytes. With bit 7 of flags set, pc and sp together hold the
    /// index of the texts kept aside.
    struct Compacto {
        quint16 pc;
        quint16 sp;
        quint8 registros[5];
        quint8 flags;
    };
    static constexpr quint8 aparte = 0x80;

    std::vector<Compacto> compactos;
    std::vector<std::array<QString, numRegistros>> apartados;
};
