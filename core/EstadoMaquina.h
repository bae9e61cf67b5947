#pragma once

#include "core/TablaTextos.h"

#include <QObject>
#include <QString>

#include <array>

/// The machine's state as the front panel shows it: every register, flag,
/// latch and bus is a readout holding the text a panel label displays
/// ("3Fh", "1234h", "0" ...). The machine core reads and writes these texts;
/// there is no numeric copy of any register. Windows only bind to the change
/// signals; an editing dialog writes back through the setters.
///
/// Writing the PC box with a new text rewrites I_PC as the box's four-digit
/// form followed by "h", as the box on the panel does.
///
/// A readout always reads as it stands. Its change is announced when it
/// happens, except within a machine step (abrePaso ... cierraPaso), where
/// each readout that changed is announced once, at the step's end, with its
/// final text: nothing can look at the panel in between, and a run is
/// thousands of steps a second. Signals nobody is connected to are not
/// emitted at all.
class EstadoMaquina : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString I_A READ get_I_A WRITE set_I_A NOTIFY I_ACambiado)
    Q_PROPERTY(QString I_B READ get_I_B WRITE set_I_B NOTIFY I_BCambiado)
    Q_PROPERTY(QString I_C READ get_I_C WRITE set_I_C NOTIFY I_CCambiado)
    Q_PROPERTY(QString I_D READ get_I_D WRITE set_I_D NOTIFY I_DCambiado)
    Q_PROPERTY(QString I_E READ get_I_E WRITE set_I_E NOTIFY I_ECambiado)
    Q_PROPERTY(QString I_SPH READ get_I_SPH WRITE set_I_SPH NOTIFY I_SPHCambiado)
    Q_PROPERTY(QString I_SPL READ get_I_SPL WRITE set_I_SPL NOTIFY I_SPLCambiado)
    Q_PROPERTY(QString I_PC READ get_I_PC WRITE set_I_PC NOTIFY I_PCCambiado)
    Q_PROPERTY(QString I_RI READ get_I_RI WRITE set_I_RI NOTIFY I_RICambiado)
    Q_PROPERTY(QString I_LH READ get_I_LH WRITE set_I_LH NOTIFY I_LHCambiado)
    Q_PROPERTY(QString I_LL READ get_I_LL WRITE set_I_LL NOTIFY I_LLCambiado)
    Q_PROPERTY(QString I_MEM READ get_I_MEM WRITE set_I_MEM NOTIFY I_MEMCambiado)
    Q_PROPERTY(QString I_BUS_DATOS READ get_I_BUS_DATOS WRITE set_I_BUS_DATOS NOTIFY I_BUS_DATOSCambiado)
    Q_PROPERTY(QString I_BUS_DIRECCIONES READ get_I_BUS_DIRECCIONES WRITE set_I_BUS_DIRECCIONES NOTIFY I_BUS_DIRECCIONESCambiado)
    Q_PROPERTY(QString I_ALU READ get_I_ALU WRITE set_I_ALU NOTIFY I_ALUCambiado)
    Q_PROPERTY(QString I_FZ READ get_I_FZ WRITE set_I_FZ NOTIFY I_FZCambiado)
    Q_PROPERTY(QString I_FC READ get_I_FC WRITE set_I_FC NOTIFY I_FCCambiado)
    Q_PROPERTY(QString I_FO READ get_I_FO WRITE set_I_FO NOTIFY I_FOCambiado)
    Q_PROPERTY(QString I_FI READ get_I_FI WRITE set_I_FI NOTIFY I_FICambiado)
    Q_PROPERTY(QString PC READ get_PC WRITE set_PC NOTIFY PCCambiado)
    Q_PROPERTY(QString FIN READ get_FIN WRITE set_FIN NOTIFY FINCambiado)

public:
    /// One entry per readout, in panel order.
    enum Lectura {
        I_A, ///< register A
        I_B, ///< register B
        I_C, ///< register C
        I_D, ///< register D
        I_E, ///< register E
        I_SPH, ///< stack pointer, high byte
        I_SPL, ///< stack pointer, low byte
        I_PC, ///< program counter (four digits and h)
        I_RI, ///< instruction register
        I_LH, ///< operand latch, high byte
        I_LL, ///< operand latch, low byte
        I_MEM, ///< memory byte last fetched or pushed
        I_BUS_DATOS, ///< data bus
        I_BUS_DIRECCIONES, ///< address bus
        I_ALU, ///< last ALU operation
        I_FZ, ///< zero flag
        I_FC, ///< carry flag
        I_FO, ///< sign-change flag
        I_FI, ///< interrupts-enabled flag
        PC, ///< program counter box: four digits, no h
        FIN, ///< stop-address box: four digits
    };
    Q_ENUM(Lectura)
    static constexpr int numLecturas = FIN + 1;

    explicit EstadoMaquina(QObject* padre = nullptr);

    /// The text of a readout, as it stands now (also within a step).
    const QString& texto(Lectura lectura) const { return textos[lectura]; }
    /// Sets a readout's text; emits its change signals when the text differs
    /// (within a step, once at its end).
    void fija(Lectura lectura, const QString& texto)
    {
        QString& actual = textos[lectura];
        // The same characters in the same place: nothing to change.
        if (actual.constData() == texto.constData() && actual.size() == texto.size())
            return;
        // Within a step, one text of the executor's table replacing another
        // is a change that is only noted.
        if (pasosAbiertos > 0 && tabla.contiene(actual) && tabla.contiene(texto)) {
            actual = QString(texto); // the table's texts are not counted: a plain copy
            pendientes |= 1u << lectura;
            if (lectura == PC)
                sigueCaja(texto);
            return;
        }
        cambia(lectura, texto);
    }
    /// Begins a machine step: until the matching cierraPaso the change
    /// signals are held back, and a readout that changes is noted once
    /// however often it changes. Calls nest.
    void abrePaso() { ++pasosAbiertos; }
    /// Ends a step: the outermost close announces every readout that changed
    /// during the step, once, with the text it holds now, in panel order.
    void cierraPaso()
    {
        if (pasosAbiertos == 0 || --pasosAbiertos > 0)
            return;
        if (conectadasAlDia && conectadas == 0)
            pendientes = 0; // nobody to tell
        else
            anunciaPendientes();
    }
    /// The readout's name as the panel knows it ("I_A", "PC" ...).
    static QString nombre(Lectura lectura);

    /// Gives every readout its reset form: registers, latch, buses and SP
    /// cleared, I_ALU "?", FZ FC FO "0", FI "1", FIN "FFFF", and the PC box
    /// (and with it I_PC) set to the given start address.
    void reinicia(const QString& direccionInicial = QStringLiteral("0000"));

    const QString& get_I_A() const { return textos[I_A]; }
    void set_I_A(const QString& texto) { fija(I_A, texto); }
    const QString& get_I_B() const { return textos[I_B]; }
    void set_I_B(const QString& texto) { fija(I_B, texto); }
    const QString& get_I_C() const { return textos[I_C]; }
    void set_I_C(const QString& texto) { fija(I_C, texto); }
    const QString& get_I_D() const { return textos[I_D]; }
    void set_I_D(const QString& texto) { fija(I_D, texto); }
    const QString& get_I_E() const { return textos[I_E]; }
    void set_I_E(const QString& texto) { fija(I_E, texto); }
    const QString& get_I_SPH() const { return textos[I_SPH]; }
    void set_I_SPH(const QString& texto) { fija(I_SPH, texto); }
    const QString& get_I_SPL() const { return textos[I_SPL]; }
    void set_I_SPL(const QString& texto) { fija(I_SPL, texto); }
    const QString& get_I_PC() const { return textos[I_PC]; }
    void set_I_PC(const QString& texto) { fija(I_PC, texto); }
    const QString& get_I_RI() const { return textos[I_RI]; }
    void set_I_RI(const QString& texto) { fija(I_RI, texto); }
    const QString& get_I_LH() const { return textos[I_LH]; }
    void set_I_LH(const QString& texto) { fija(I_LH, texto); }
    const QString& get_I_LL() const { return textos[I_LL]; }
    void set_I_LL(const QString& texto) { fija(I_LL, texto); }
    const QString& get_I_MEM() const { return textos[I_MEM]; }
    void set_I_MEM(const QString& texto) { fija(I_MEM, texto); }
    const QString& get_I_BUS_DATOS() const { return textos[I_BUS_DATOS]; }
    void set_I_BUS_DATOS(const QString& texto) { fija(I_BUS_DATOS, texto); }
    const QString& get_I_BUS_DIRECCIONES() const { return textos[I_BUS_DIRECCIONES]; }
    void set_I_BUS_DIRECCIONES(const QString& texto) { fija(I_BUS_DIRECCIONES, texto); }
    const QString& get_I_ALU() const { return textos[I_ALU]; }
    void set_I_ALU(const QString& texto) { fija(I_ALU, texto); }
    const QString& get_I_FZ() const { return textos[I_FZ]; }
    void set_I_FZ(const QString& texto) { fija(I_FZ, texto); }
    const QString& get_I_FC() const { return textos[I_FC]; }
    void set_I_FC(const QString& texto) { fija(I_FC, texto); }
    const QString& get_I_FO() const { return textos[I_FO]; }
    void set_I_FO(const QString& texto) { fija(I_FO, texto); }
    const QString& get_I_FI() const { return textos[I_FI]; }
    void set_I_FI(const QString& texto) { fija(I_FI, texto); }
    const QString& get_PC() const { return textos[PC]; }
    void set_PC(const QString& texto) { fija(PC, texto); }
    const QString& get_FIN() const { return textos[FIN]; }
    void set_FIN(const QString& texto) { fija(FIN, texto); }

Q_SIGNALS:
    /// Any readout changed.
    void lecturaCambiada(EstadoMaquina::Lectura lectura, const QString& texto);
    void I_ACambiado(const QString& texto);
    void I_BCambiado(const QString& texto);
    void I_CCambiado(const QString& texto);
    void I_DCambiado(const QString& texto);
    void I_ECambiado(const QString& texto);
    void I_SPHCambiado(const QString& texto);
    void I_SPLCambiado(const QString& texto);
    void I_PCCambiado(const QString& texto);
    void I_RICambiado(const QString& texto);
    void I_LHCambiado(const QString& texto);
    void I_LLCambiado(const QString& texto);
    void I_MEMCambiado(const QString& texto);
    void I_BUS_DATOSCambiado(const QString& texto);
    void I_BUS_DIRECCIONESCambiado(const QString& texto);
    void I_ALUCambiado(const QString& texto);
    void I_FZCambiado(const QString& texto);
    void I_FCCambiado(const QString& texto);
    void I_FOCambiado(const QString& texto);
    void I_FICambiado(const QString& texto);
    void PCCambiado(const QString& texto);
    void FINCambiado(const QString& texto);

protected:
    void connectNotify(const QMetaMethod& senal) override;
    void disconnectNotify(const QMetaMethod& senal) override;

private:
    /// Sets a readout to a text that is not the very one it holds.
    void cambia(Lectura lectura, const QString& texto);
    /// Announces the readouts the step changed.
    void anunciaPendientes();
    /// Emits the change signals of a readout that someone listens to.
    void emiteCambio(Lectura lectura);
    /// The change signals something is connected to: one bit per readout
    /// (its own signal) and bit numLecturas for lecturaCambiada.
    quint32 senalesConectadas();
    /// The PC box got a new text: I_PC follows it as the box's four-digit
    /// form and "h", unless it already shows that.
    void sigueCaja(const QString& caja);
    /// True when I_PC already shows what the box text would write into it
    /// (looked at for the forms the executor writes).
    bool contadorCoincide(const QString& caja) const;

    std::array<QString, numLecturas> textos;
    const TablaTextos& tabla = TablaTextos::comun();

    int pasosAbiertos = 0;
    quint32 pendientes = 0; ///< readouts changed in the open step, one bit each
    /// What senalesConectadas gives, worked out again after any connection
    /// or disconnection. Announcing nothing to nobody is most of the cost of
    /// a run without a window.
    quint32 conectadas = 0;
    bool conectadasAlDia = false;
};
