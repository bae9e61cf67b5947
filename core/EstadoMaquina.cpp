#include "core/EstadoMaquina.h"

#include "core/Generico.h"
#include "platform/Hex.h"

EstadoMaquina::EstadoMaquina(QObject* padre)
    : QObject(padre)
{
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

void EstadoMaquina::fija(Lectura lectura, const QString& texto)
{
    if (textos[lectura] == texto)
        return;
    textos[lectura] = texto;
    emiteCambio(lectura);
    if (lectura == PC && !contadorCoincide(texto))
        fija(I_PC, Generico::completaDireccion(texto) + u'h');
}

bool EstadoMaquina::contadorCoincide(const QString& caja) const
{
    // Every fetch writes the box from I_PC: four upper-case digits that I_PC
    // already shows. Spotting that case spares building the same text again.
    const QString& contador = textos[I_PC];
    if (caja.size() != 4 || contador.size() != 5 || contador[4] != u'h')
        return false;
    for (int i = 0; i < 4; ++i) {
        if (caja[i] != contador[i] || Hex::digitoMayuscula(caja[i]) < 0)
            return false;
    }
    return true;
}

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

void EstadoMaquina::emiteCambio(Lectura lectura)
{
    const QString& t = textos[lectura];
    Q_EMIT lecturaCambiada(lectura, t);
    switch (lectura) {
    case I_A: Q_EMIT I_ACambiado(t); break;
    case I_B: Q_EMIT I_BCambiado(t); break;
    case I_C: Q_EMIT I_CCambiado(t); break;
    case I_D: Q_EMIT I_DCambiado(t); break;
    case I_E: Q_EMIT I_ECambiado(t); break;
    case I_SPH: Q_EMIT I_SPHCambiado(t); break;
    case I_SPL: Q_EMIT I_SPLCambiado(t); break;
    case I_PC: Q_EMIT I_PCCambiado(t); break;
    case I_RI: Q_EMIT I_RICambiado(t); break;
    case I_LH: Q_EMIT I_LHCambiado(t); break;
    case I_LL: Q_EMIT I_LLCambiado(t); break;
    case I_MEM: Q_EMIT I_MEMCambiado(t); break;
    case I_BUS_DATOS: Q_EMIT I_BUS_DATOSCambiado(t); break;
    case I_BUS_DIRECCIONES: Q_EMIT I_BUS_DIRECCIONESCambiado(t); break;
    case I_ALU: Q_EMIT I_ALUCambiado(t); break;
    case I_FZ: Q_EMIT I_FZCambiado(t); break;
    case I_FC: Q_EMIT I_FCCambiado(t); break;
    case I_FO: Q_EMIT I_FOCambiado(t); break;
    case I_FI: Q_EMIT I_FICambiado(t); break;
    case PC: Q_EMIT PCCambiado(t); break;
    case FIN: Q_EMIT FINCambiado(t); break;
    }
}
