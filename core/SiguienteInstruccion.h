#pragma once

#include <QObject>
#include <QString>

#include <array>

class EstadoMaquina;
class ImagenMemoria;
class Maquina;

/// An instruction as the next-instruction panel shows it.
struct InstruccionDecodificada {
    QString texto;
    int clase = 0; ///< picture class 1-21
};

/// The next-instruction panel: the text and class picture of the
/// instruction at PC, decoded from memory before it runs. Decoding only
/// looks: it reads memory and I_PC and changes no readout, bus or flag.
///
/// Where the executor only learns at run time what it will show (an
/// interrupt number above 32, a port that is free, an unknown opcode) the
/// panel shows the instruction as written: "INT n", "IN n", "OUT n" with
/// their usual classes, and "Cód. Erroneo".
class SiguienteInstruccion : public QObject
{
    Q_OBJECT
    /// The panel's text; empty after a clear.
    Q_PROPERTY(QString texto READ texto NOTIFY cambiada)
    /// The class picture to show, 1-21; 0 for none.
    Q_PROPERTY(int clase READ clase NOTIFY cambiada)

public:
    explicit SiguienteInstruccion(const Maquina& maquina, QObject* padre = nullptr);

    /// Decodes the instruction whose opcode is at the address (hex digits;
    /// read through completaDireccion) in the machine's memory. Operands
    /// that pass FFFFh are read from 0000h on. Throws ErrorMemoria when
    /// memory cannot be read.
    static InstruccionDecodificada decodifica(const Maquina& maquina, const QString& direccion);

    /// Decodes the instruction at the address in I_PC and shows it.
    void muestraSiguienteInstruccion();
    /// Blanks the panel: no text, no picture.
    void borra();

    const QString& texto() const { return actual.texto; }
    int clase() const { return actual.clase; }

Q_SIGNALS:
    /// The text or the class changed.
    void cambiada();

private:
    /// The opcode and its operand bytes (zero past the instruction's length)
    /// packed as opcode | first << 8 | second << 16.
    static quint32 leeBytes(const ImagenMemoria& memoria, const QString& direccion);
    static InstruccionDecodificada textoDe(quint32 bytes);
    void muestra(const InstruccionDecodificada& nueva);

    const ImagenMemoria& memoria;
    const EstadoMaquina& estado;
    InstruccionDecodificada actual;

    /// Texts decoded lately, by their bytes: a run keeps passing the same
    /// few instructions, and building a text costs more than the rest of
    /// the decode.
    struct Recordada {
        quint32 bytes = 0xFFFFFFFFu;
        InstruccionDecodificada instruccion;
    };
    std::array<Recordada, 64> recordadas;
};
