#pragma once

#include "core/EstadoMaquina.h"
#include "core/JuegoInstrucciones.h"
#include "core/TablaTextos.h"
#include "platform/Hex.h"

#include <QString>

#include <array>

class GanchosPaso;
class Maquina;

/// Executes the machine one instruction at a time on the readouts of
/// EstadoMaquina: fetch, dispatch by the instruction table, the instruction's
/// readout steps in their exact order, and the step hooks (trace and
/// next-instruction panel). Registers, flags, PC and SP live only as readout
/// texts; every call reads them afresh, so edits between steps take effect.
///
/// Memory is reached as bytes through the machine's memory image; IN and OUT
/// write their frames into the machine's link item and read its port table.
class Ejecutor
{
public:
    /// ALU operation codes.
    enum OperacionALU {
        Suma = 1,       ///< a + b, "+"
        Resta = 2,      ///< a - b, "-"
        Y = 3,          ///< a AND b, "AND"
        O = 4,          ///< a OR b, "OR"
        OExclusivo = 5, ///< a XOR b, "XOR"
        No = 6,         ///< NOT a, "NOT"
        Decremento = 7, ///< a - 1, "-1"
        Incremento = 8, ///< a + 1, "+1"
        Comparacion = 9 ///< a - b, "-", flags only (the data bus is left)
    };

    /// Works on `maquina`'s readouts, memory, link item and ports. The hooks
    /// may be null (no trace and no next-instruction panel).
    explicit Ejecutor(Maquina& maquina, GanchosPaso* ganchos = nullptr);

    /// Replaces the step hooks (null for none).
    void fijaGanchos(GanchosPaso* ganchos) { this->ganchos = ganchos; }

    /// Executes one instruction: the hook before the fetch, the opcode fetch,
    /// the instruction, the hook with its text and class, the hook after the
    /// step. A failure of the memory image stops the step where it happened
    /// and false is returned, with the failure's message in `error()` (the
    /// image itself stays whole). Returns true when the step completed.
    bool ejecutaInstruccion();
    /// Why the last step did not complete; empty after a step that did.
    const QString& error() const { return mensajeError; }

    /// The ALU: shows the operation on I_ALU, sets FC, FO and FZ (FO is the
    /// sign change against the machine's signoAnterior), puts the
    /// result on the data bus unless comparing, and returns the result as a
    /// byte readout text. The operands are byte readout texts read by their
    /// first two characters; b is unused by NOT, -1 and +1. Other codes
    /// change nothing and return a.
    QString operaALU(int operacion, const QString& a, const QString& b);

    /// Fetches the byte at PC: writes I_PC, the PC box, the address bus,
    /// I_MEM and the data bus, in that order. May throw ErrorMemoria.
    void captaByte();
    /// Pushes the first two characters of a byte readout text at SP and
    /// increments SP (wrapping past FFFFh). Writes the address bus, I_MEM,
    /// the data bus, memory, I_SPH and I_SPL, in that order. May throw
    /// ErrorMemoria.
    void metePila(const QString& valor);
    /// Decrements SP (wrapping below 0000h) and pops the byte there onto
    /// the data bus. Writes I_SPH, I_SPL, the data bus and the address bus,
    /// in that order. May throw ErrorMemoria.
    void sacaPila();

private:
    using L = EstadoMaquina::Lectura;

    /// Runs the instruction already fetched into I_RI; sets texto and clase.
    void ejecutaCodigo(const Instruccion& ins);
    void ejecutaSalto(const Instruccion& ins, L bandera);
    void ejecutaJmpCall(const Instruccion& ins);
    void ejecutaRetorno(bool conBanderas);
    void ejecutaInt();
    void ejecutaPuerto(const Instruccion& ins);
    /// Sets the flags from a byte: FI only when conFI; FZ from the rest
    /// either when it is 1 or more, or only when it is exactly 1.
    void fijaBanderas(quint32 x, bool conFI, bool fzSoloSiUno);
    /// The flags byte FZ + 2·FC + 4·FO (+ 8·FI when conFI).
    quint32 banderas(bool conFI) const;

    /// Reads memory through the image (throws ErrorMemoria when none is open).
    quint8 leeCelda(quint16 direccion);
    /// Stores the byte the first two characters of a readout text give (one
    /// or two hex digits) at an address; anything else throws ErrorMemoria
    /// and stores nothing.
    void escribeCelda(quint16 direccion, const QString& fuente);

    const QString& lee(L lectura) const { return estado.texto(lectura); }
    void fija(L lectura, const QString& texto) { estado.fija(lectura, texto); }
    /// A byte readout text's value: its first two characters as hex (a
    /// text the executor wrote tells its value by where it lies).
    quint32 valorDeByte(const QString& texto) const
    {
        const int valor = tabla.valorByteH(texto);
        return valor >= 0 ? quint32(valor) : Hex::leeInicio(texto, 2);
    }
    /// A byte readout's value.
    quint32 valorByte(L lectura) const { return valorDeByte(lee(lectura)); }
    /// A 16-bit readout's value: its first four characters as hex.
    quint32 valorPalabra(L lectura) const
    {
        const QString& t = lee(lectura);
        const int valor = tabla.valorPalabraH(t);
        return valor >= 0 ? quint32(valor) : Hex::leeInicio(t, 4);
    }
    /// True when a flag readout reads "1".
    bool banderaActiva(L lectura) const { return tabla.iguales(lee(lectura), uno); }

    /// "00h" ... "FFh".
    const QString& textoByte(quint32 valor) const { return tabla.byteH(valor); }
    /// Two digits, "00" ... "FF".
    const QString& textoByteSinH(quint32 valor) const { return tabla.byte(valor); }
    /// Four digits and "h".
    const QString& textoPalabraH(quint32 valor) const { return tabla.palabraH(valor); }
    /// Four digits.
    const QString& textoPalabra(quint32 valor) const { return tabla.palabra(valor); }
    /// The first two characters of a readout text followed by "h".
    static QString dosConH(const QString& texto);
    /// The first two characters of the high byte's readout followed by the
    /// whole text of the low byte's readout ("03h", "10h" give "0310h").
    QString junta(const QString& alta, const QString& baja) const;

    Maquina& maquina;
    EstadoMaquina& estado;
    const std::array<Instruccion, 256>& juego = JuegoInstrucciones::tabla();
    /// Every byte and 16-bit value as readout text.
    const TablaTextos& tabla = TablaTextos::comun();
    GanchosPaso* ganchos;
    QString mensajeError;

    // Working values of one step.
    bool conTexto = false; ///< the step's text is wanted (there are hooks)
    QString texto;
    int clase = 0;

    // Texts assigned as they are, without formatting.
    std::array<QString, 256> textosFijos; // the texts of instructions without operands
    std::array<QString, 10> textosALU;    // what I_ALU shows, by operation code
    QString cero;                         // "0", a clear flag
    QString uno;                          // "1", a set flag; also the unused ALU operand
};
