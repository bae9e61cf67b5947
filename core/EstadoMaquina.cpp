/*
 * Holds every readout as text and announces changes through the general signal lecturaCambiada and
 * each readout's own signal. cambia stores a text only when it differs from the current one; it
 * announces at once, or, while pasosAbiertos is above zero, sets the readout's bit in pendientes
 * so that anunciaPendientes announces it later with the text held then. A change of the PC box
 * also rewrites I_PC unless I_PC already shows the same digits. Emission checks a cached mask of
 * connected signals, which is rebuilt after any connect or disconnect.
 */
#include "core/EstadoMaquina.h"

#include "core/Generico.h"
#include "platform/Hex.h"

#include <QMetaMethod>

#include <bit>

EstadoMaquina::EstadoMaquina(QObject* padre)
    : QObject(padre)
{
    // Stored straight into the array, so no change is announced for them here.
    textos[PC] = QStringLiteral("0000");
    textos[I_PC] = QStringLiteral("0000h");
    reinicia();
}

void EstadoMaquina::reinicia(const QString& direccionInicial)
{
    for (Lectura l : {I_A, I_B, I_C, I_D, I_E, I_SPH, I_SPL, I_RI, I_LH, I_LL, I_MEM, I_BUS_DATOS})
        fija(l, QStringLiteral("00h"));
    fija(I_BUS_DIRECCIONES, QStringLiteral("0000h"));
    fija(I_ALU, QStringLiteral("?"));
    fija(I_FZ, QStringLiteral("0"));
    fija(I_FC, QStringLiteral("0"));
    fija(I_FO, QStringLiteral("0"));
    fija(I_FI, QStringLiteral("1"));
    fija(FIN, QStringLiteral("FFFF"));
    fija(PC, direccionInicial);
    // The box only rewrites I_PC when its text changes; reset always shows it.
    fija(I_PC, Generico::completaDireccion(textos[PC]) + u'h');
}

// Texts the table calls equal change and announce nothing. A readout changed several times while a
// step is open holds one pending bit, so it is announced once, with its last text.
void EstadoMaquina::cambia(Lectura lectura, const QString& texto)
{
    QString& actual = textos[lectura];
    if (tabla.iguales(actual, texto))
        return;
    actual = texto;
    if (pasosAbiertos > 0)
        pendientes |= 1u << lectura;
    else
        emiteCambio(lectura);
    // The box is announced first, then mirrored into I_PC.
    if (lectura == PC)
        sigueCaja(texto);
}

void EstadoMaquina::sigueCaja(const QString& caja)
{
    // A fetch writes the box with the digits I_PC already shows.
    const int valor = tabla.valorPalabra(caja);
    // Fast path: I_PC is the very string the table holds for the box's value (the same object, not
    // only equal text), so it already shows those digits.
    if (valor >= 0 && textos[I_PC].constData() == tabla.palabraH(quint32(valor)).constData())
        return;
    if (!contadorCoincide(caja))
        fija(I_PC, Generico::completaDireccion(caja) + u'h');
}

// Example: box "01A0" with I_PC "01A0h" matches; box "1A0", or any character Hex::digitoMayuscula
// rejects, does not, and I_PC is rewritten.
bool EstadoMaquina::contadorCoincide(const QString& caja) const
{
    // Every fetch writes the box from I_PC: four upper-case digits that I_PC
    // already shows. Spotting that case spares building the same text again.
    // A jump writes it from I_PC as it stands, "h" included, which would
    // give I_PC its own text again.
    const QString& contador = textos[I_PC];
    const int valorContador = tabla.valorPalabraH(contador);
    // When both are table texts, only identity counts: the box is the table's four-digit text for
    // I_PC's value, or the same object as I_PC.
    if (valorContador >= 0 && tabla.contiene(caja))
        return caja.constData() == tabla.palabra(quint32(valorContador)).constData()
               || caja.constData() == contador.constData();
    if (caja.size() != 4 || contador.size() != 5 || contador[4] != u'h')
        return false;
    for (int i = 0; i < 4; ++i) {
        if (caja[i] != contador[i] || Hex::digitoMayuscula(caja[i]) < 0)
            return false;
    }
    return true;
}

void EstadoMaquina::anunciaPendientes()
{
    // With no listeners, the pending bits are dropped unannounced.
    if (senalesConectadas() == 0)
        pendientes = 0;
    while (pendientes != 0) {
        // Lowest readout first: pendientes 0b10100 announces readout 2, clears that bit, then
        // announces readout 4.
        const int lectura = std::countr_zero(pendientes);
        pendientes &= pendientes - 1;
        emiteCambio(Lectura(lectura));
    }
}

// Gives the readout's enumerator name; a value outside the enum gives an empty string.
QString EstadoMaquina::nombre(Lectura lectura)
{
    switch (lectura) {
    case I_A: return QStringLiteral("I_A");
    case I_B: return QStringLiteral("I_B");
    case I_C: return QStringLiteral("I_C");
    case I_D: return QStringLiteral("I_D");
    case I_E: return QStringLiteral("I_E");
    case I_SPH: return QStringLiteral("I_SPH");
    case I_SPL: return QStringLiteral("I_SPL");
    case I_PC: return QStringLiteral("I_PC");
    case I_RI: return QStringLiteral("I_RI");
    case I_LH: return QStringLiteral("I_LH");
    case I_LL: return QStringLiteral("I_LL");
    case I_MEM: return QStringLiteral("I_MEM");
    case I_BUS_DATOS: return QStringLiteral("I_BUS_DATOS");
    case I_BUS_DIRECCIONES: return QStringLiteral("I_BUS_DIRECCIONES");
    case I_ALU: return QStringLiteral("I_ALU");
    case I_FZ: return QStringLiteral("I_FZ");
    case I_FC: return QStringLiteral("I_FC");
    case I_FO: return QStringLiteral("I_FO");
    case I_FI: return QStringLiteral("I_FI");
    case PC: return QStringLiteral("PC");
    case FIN: return QStringLiteral("FIN");
    }
    return QString();
}

namespace {

using Senal = void (EstadoMaquina::*)(const QString&);

/// Each readout's own change signal, in panel order.
constexpr std::array<Senal, EstadoMaquina::numLecturas> senales = {
    &EstadoMaquina::I_ACambiado,   &EstadoMaquina::I_BCambiado,
    &EstadoMaquina::I_CCambiado,   &EstadoMaquina::I_DCambiado,
    &EstadoMaquina::I_ECambiado,   &EstadoMaquina::I_SPHCambiado,
    &EstadoMaquina::I_SPLCambiado, &EstadoMaquina::I_PCCambiado,
    &EstadoMaquina::I_RICambiado,  &EstadoMaquina::I_LHCambiado,
    &EstadoMaquina::I_LLCambiado,  &EstadoMaquina::I_MEMCambiado,
    &EstadoMaquina::I_BUS_DATOSCambiado, &EstadoMaquina::I_BUS_DIRECCIONESCambiado,
    &EstadoMaquina::I_ALUCambiado, &EstadoMaquina::I_FZCambiado,
    &EstadoMaquina::I_FCCambiado,  &EstadoMaquina::I_FOCambiado,
    &EstadoMaquina::I_FICambiado,  &EstadoMaquina::PCCambiado,
    &EstadoMaquina::FINCambiado,
};

// The bit just above the per-readout bits, marking lecturaCambiada in the connection mask.
constexpr quint32 bitGeneral = 1u << EstadoMaquina::numLecturas;

} // namespace

// The general signal goes before the readout's own; each is emitted only when it has a receiver.
void EstadoMaquina::emiteCambio(Lectura lectura)
{
    const quint32 oyentes = senalesConectadas();
    if (oyentes == 0)
        return;
    const QString& t = textos[lectura];
    if (oyentes & bitGeneral)
        Q_EMIT lecturaCambiada(lectura, t);
    if (oyentes & (1u << lectura))
        Q_EMIT(this->*senales[lectura])(t);
}

// Bit l is set when readout l's own signal has a receiver; the mask is rebuilt only after a
// connect or disconnect has cleared conectadasAlDia.
quint32 EstadoMaquina::senalesConectadas()
{
    if (!conectadasAlDia) {
        quint32 bits = 0;
        for (int l = 0; l < numLecturas; ++l)
            if (isSignalConnected(QMetaMethod::fromSignal(senales[size_t(l)])))
                bits |= 1u << l;
        if (isSignalConnected(QMetaMethod::fromSignal(&EstadoMaquina::lecturaCambiada)))
            bits |= bitGeneral;
        conectadas = bits;
        conectadasAlDia = true;
    }
    return conectadas;
}

// Any connection change makes the cached mask stale; the next emission rebuilds it.
void EstadoMaquina::connectNotify(const QMetaMethod&)
{
    conectadasAlDia = false;
}

void EstadoMaquina::disconnectNotify(const QMetaMethod&)
{
    conectadasAlDia = false;
}
