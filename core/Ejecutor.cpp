/*
 * Runs one instruction per call of ejecutaInstruccion on the machine's state, whose readouts
 * (registers, buses, flags, both PC boxes) are texts. Each step fetches the opcode with captaByte,
 * finds it in the instruction table and dispatches in ejecutaCodigo to the move, ALU, stack, jump,
 * interrupt and port code, each of which fetches its own operand bytes. Memory is read from the
 * machine's image and written through the machine, so a refused write arrives as ErrorMemoria and
 * ends the step with its message in mensajeError. Optional hooks run before the fetch and, after a
 * completed step, with the instruction's text and class.
 */
#include "core/Ejecutor.h"

#include "core/ErrorMemoria.h"
#include "core/GanchosPaso.h"
#include "platform/Hex.h"
#include "core/JuegoInstrucciones.h"
#include "core/Maquina.h"
#include "core/TablaTextos.h"

#include <QStringBuilder>

#include <vector>

namespace {

using L = EstadoMaquina::Lectura;

/// The hex number at the start of the text's first characters.
quint32 valorInicial(QStringView texto, qsizetype caracteres)
{
    return Hex::leeInicio(texto, caracteres);
}

/// A byte readout as the executor writes it: two upper-case digits and "h".
bool esByteCanonico(const QString& t)
{
    // Only upper-case digits qualify, so "0ah" or "3F" without its "h" is not canonical.
    return t.size() == 3 && t[2] == u'h' && Hex::digitoMayuscula(t[0]) >= 0 && Hex::digitoMayuscula(t[1]) >= 0;
}

/// The port number of an IN or OUT from the I_MEM text: what stands before
/// the first "h", without blanks, read as hex.
quint32 numeroPuerto(const QString& texto)
{
    QStringView s(texto);
    const qsizetype h = s.indexOf(u'h');
    if (h >= 0)
        s = s.left(h);
    s = s.trimmed();
    quint64 valor = 0;
    for (QChar c : s) {
        const int d = Hex::digito(c);
        // Reading stops at the first character that is not a hex digit: "2Gh" gives 2.
        if (d < 0)
            break;
        // The clamp keeps a long digit string from overflowing. Any number above FFh stays above
        // 255, which ejecutaPuerto refuses as a port error. For example, "12h" gives 18 and "1FFh"
        // gives 511.
        valor = std::min<quint64>(valor * 16 + quint64(d), 0x10000);
    }
    return quint32(valor);
}

} // namespace

Ejecutor::Ejecutor(Maquina& maquina, GanchosPaso* ganchos)
    : maquina(maquina)
    , estado(maquina.estado)
    , ganchos(ganchos)
{
    // Texts of opcodes without operands never change, so they are built once here; the rest are
    // built during the step when hooks want them.
    for (int c = 0; c < 256; ++c) {
        const Instruccion& ins = JuegoInstrucciones::instruccion(quint8(c));
        if (ins.operando == FormaOperando::Ninguno)
            textosFijos[c] = JuegoInstrucciones::texto(quint8(c));
    }
    using T = TablaTextos;
    // operaALU indexes this by its operation constant, so the order of entries must follow those
    // constants. Slot 0 is never used.
    textosALU = {QString(),          tabla.fijo(T::Mas), tabla.fijo(T::Menos), tabla.fijo(T::Y),
                 tabla.fijo(T::O),   tabla.fijo(T::OExclusivo), tabla.fijo(T::No), tabla.fijo(T::MenosUno),
                 tabla.fijo(T::MasUno), tabla.fijo(T::Menos)};
    cero = tabla.fijo(T::Cero);
    uno = tabla.fijo(T::Uno);
}

// --- Texts and readouts -------------------------------------------------------

QString Ejecutor::dosConH(const QString& texto)
{
    // For example, "3F" and "3Fxy" both become "3Fh"; a text already of the form "..h" is returned
    // unchanged.
    if (texto.size() == 3 && texto[2] == u'h')
        return texto;
    return QStringView(texto).left(2) % u'h';
}

QString Ejecutor::junta(const QString& alta, const QString& baja) const
{
    // The table's byte values are tried first, then canonical readouts. For example, "12h" and
    // "34h" give the word text of 1234h.
    const int alto = tabla.valorByteH(alta);
    const int bajo = tabla.valorByteH(baja);
    if (alto >= 0 && bajo >= 0)
        return textoPalabraH(quint32(alto) << 8 | quint32(bajo));
    if (esByteCanonico(alta) && esByteCanonico(baja))
        return textoPalabraH(valorInicial(alta, 2) << 8 | valorInicial(baja, 2));
    // When neither byte can be read, the word is the high text's first two characters with the low
    // text appended verbatim.
    return QStringView(alta).left(2) % baja;
}

// --- Memory ---------------------------------------------------------------------

quint8 Ejecutor::leeCelda(quint16 direccion)
{
    return maquina.baseDatosMemoria.lee(direccion);
}

void Ejecutor::escribeCelda(quint16 direccion, const QString& fuente)
{
    // The cell gets the byte of the source's first two characters; a
    // readout edited into something else never reaches the image.
    const int valor = tabla.valorByteH(fuente);
    if (valor >= 0) {
        maquina.escribeMemoria(direccion, quint8(valor));
        return;
    }
    // The fallback parses just the first two characters. When they are not a hex byte, the
    // ErrorMemoria thrown here is what ejecutaInstruccion turns into mensajeError.
    const QStringView dos = QStringView(fuente).left(2);
    quint32 byte = 0;
    if (!Hex::lee(dos, byte, 0xFF))
        throw ErrorMemoria(Maquina::valorNoValido(direccion, dos));
    maquina.escribeMemoria(direccion, quint8(byte));
}

// --- ALU ------------------------------------------------------------------------

QString Ejecutor::operaALU(int operacion, const QString& a, const QString& b)
{
    // An operation outside the range returns `a` untouched and changes no flag.
    if (operacion < Suma || operacion > Comparacion)
        return a;
    const int x = int(valorDeByte(a));
    const int y = int(valorDeByte(b));
    // The ALU text is shown and FC and FO are cleared before any result, so each stays 0 unless
    // set below.
    fija(L::I_ALU, textosALU[operacion]);
    fija(L::I_FC, cero);
    fija(L::I_FO, cero);

    int r = 0;
    bool acarreo = false;
    bool aritmetica = true;
    switch (operacion) {
    case Suma: r = x + y; break;
    case Resta:
    case Comparacion: r = x - y; break;
    case Decremento: r = x - 1; break;
    case Incremento: r = x + 1; break;
    case Y: r = x & y; aritmetica = false; break;
    case O: r = x | y; aritmetica = false; break;
    case OExclusivo: r = x ^ y; aritmetica = false; break;
    // A complement as 0xFF - x: for example, 0Fh gives F0h.
    case No: r = 0xFF - x; aritmetica = false; break;
    }
    // Results are brought back into a byte, and either direction counts as carry. For example,
    // F0h+20h = 110h gives 10h with FC 1, 3-5 gives FEh with FC 1, and decrementing 00h gives FFh
    // with FC 1.
    if (r > 255) {
        r -= 256;
        acarreo = true;
    } else if (r < 0) {
        r += 256;
        acarreo = true;
    }
    if (acarreo)
        fija(L::I_FC, uno);
    if (aritmetica) {
        // FO marks a change of sign against the previous arithmetic result.
        const int signo = r >= 128 ? 1 : 0;
        // signoAnterior lives in the machine across steps. For example, if it is 0, a result of
        // 80h sets FO and stores 1, and a later result of 90h leaves FO at 0. Logical operations
        // neither set FO nor update it.
        if (signo != maquina.signoAnterior) {
            fija(L::I_FO, uno);
            maquina.signoAnterior = signo;
        }
    }
    // FZ follows the wrapped byte, so FFh+1 gives FZ 1 together with FC 1.
    fija(L::I_FZ, r == 0 ? uno : cero);
    const QString& resultado = textoByte(quint32(r));
    // A comparison leaves the data bus as the caller set it; callers discard the result it
    // returns.
    if (operacion != Comparacion)
        fija(L::I_BUS_DATOS, resultado);
    return resultado;
}

// --- Fetch and stack ------------------------------------------------------------

void Ejecutor::captaByte()
{
    // The PC is taken from I_PC and wraps at FFFFh. Afterwards the address bus holds the fetched
    // byte's own address, which CALL relies on, and I_MEM and the data bus hold the byte.
    const quint32 viejo = valorPalabra(L::I_PC);
    const quint32 nuevo = (viejo + 1) & 0xFFFF;
    fija(L::I_PC, textoPalabraH(nuevo));
    fija(L::PC, textoPalabra(nuevo));
    fija(L::I_BUS_DIRECCIONES, textoPalabraH(viejo));
    fija(L::I_MEM, textoByte(leeCelda(quint16(viejo))));
    fija(L::I_BUS_DATOS, lee(L::I_MEM));
}

void Ejecutor::metePila(const QString& valor)
{
    const QString v = valor; // may be one of the readouts written below
    // The stack grows upward: a push writes at SP and then raises it, and a pop lowers SP and then
    // reads. For example, pushing with SP 0100h writes 0100h and leaves 0101h.
    const quint32 sp = valorByte(L::I_SPH) << 8 | valorByte(L::I_SPL);
    fija(L::I_BUS_DIRECCIONES, textoPalabraH(sp));
    fija(L::I_MEM, v);
    fija(L::I_BUS_DATOS, v);
    // The cell is written before SP moves, so a refused write leaves both SP readouts as they
    // were.
    escribeCelda(quint16(sp), v);
    const quint32 nuevo = (sp + 1) & 0xFFFF;
    fija(L::I_SPH, textoByte(nuevo >> 8));
    fija(L::I_SPL, textoByte(nuevo));
}

void Ejecutor::sacaPila()
{
    // SP 0000h wraps to FFFFh; the popped byte is left only on the data bus for the caller to
    // take.
    const quint32 sp = ((valorByte(L::I_SPH) << 8 | valorByte(L::I_SPL)) - 1) & 0xFFFF;
    fija(L::I_SPH, textoByte(sp >> 8));
    fija(L::I_SPL, textoByte(sp));
    fija(L::I_BUS_DATOS, textoByte(leeCelda(quint16(sp))));
    fija(L::I_BUS_DIRECCIONES, textoPalabraH(sp));
}

// --- One step -------------------------------------------------------------------

bool Ejecutor::ejecutaInstruccion()
{
    mensajeError.clear();
    try {
        if (ganchos)
            ganchos->antesDeCaptar();
        // Only the hooks read the instruction's text: without them it is
        // not built.
        conTexto = ganchos != nullptr;
        // The readouts announce their changes once, when the instruction
        // is done (or has failed), before the hooks run.
        estado.abrePaso();
        // Any exception closes the step so the readouts still announce their changes. ErrorMemoria
        // is caught below, and any other exception goes on to the caller.
        try {
            captaByte();
            fija(L::I_RI, lee(L::I_BUS_DATOS));
            // Only the low byte of the I_RI value selects the table entry.
            const Instruccion& ins = juego[valorByte(L::I_RI) & 0xFF];
            clase = ins.clase;
            if (conTexto)
                texto = textosFijos[ins.codigo];
            ejecutaCodigo(ins);
        } catch (...) {
            estado.cierraPaso();
            throw;
        }
        estado.cierraPaso();
        if (ganchos) {
            // The hooks run after cierraPaso, so they see the step's readouts already announced.
            // An ErrorMemoria they throw also ends in a false return.
            ganchos->instruccionEjecutada(texto, clase);
            ganchos->despuesDelPaso();
        }
        return true;
    } catch (const ErrorMemoria& e) {
        mensajeError = e.mensaje();
        return false;
    }
}

void Ejecutor::ejecutaCodigo(const Instruccion& ins)
{
    const L origen = L(ins.origen);
    const L destino = L(ins.destino);
    switch (ins.operacion) {
    case Operacion::Desconocida:
        if (conTexto)
            texto = QStringLiteral("Código erroneo (") % lee(L::I_BUS_DATOS) % u')';
        break;
    case Operacion::NOP:
        break;
    case Operacion::MOV:
        // A move onto itself writes nothing, but the data bus still shows the value.
        if (origen != destino)
            fija(destino, lee(origen));
        fija(L::I_BUS_DATOS, lee(origen));
        break;
    case Operacion::MVI:
        captaByte();
        if (conTexto)
            texto = QStringLiteral("MVI ") % lee(L::I_MEM) % QStringLiteral(", ")
                    % JuegoInstrucciones::letraRegistro(ins.destino);
        fija(L::I_BUS_DATOS, lee(L::I_MEM));
        fija(destino, lee(L::I_BUS_DATOS));
        break;
    case Operacion::MVI_SP: {
        captaByte();
        // The low byte is kept because the second fetch overwrites I_MEM. The text puts the high
        // byte first: bytes 00h, 10h give "MVI 1000h, SP".
        const QString baja = lee(L::I_MEM);
        fija(L::I_SPL, lee(L::I_MEM));
        captaByte();
        fija(L::I_SPH, lee(L::I_MEM));
        if (conTexto)
            texto = QStringLiteral("MVI ") % QStringView(lee(L::I_MEM)).left(2) % QStringView(baja).left(2)
                    % QStringLiteral("h, SP");
        break;
    }
    case Operacion::PUSH:
        // The register's text is pushed as it stands; escribeCelda decides which byte reaches the
        // cell.
        metePila(lee(origen));
        break;
    case Operacion::POP:
        sacaPila();
        fija(destino, lee(L::I_BUS_DATOS));
        break;
    case Operacion::PUSHF:
        // Bit 3 carries FI, so POPF and IRET can restore it.
        metePila(textoByte(banderas(true)));
        break;
    case Operacion::POPF:
        sacaPila();
        fijaBanderas(valorByte(L::I_BUS_DATOS), true, false);
        break;
    case Operacion::LDA:
    case Operacion::STA: {
        captaByte();
        fija(L::I_LL, lee(L::I_MEM));
        captaByte();
        fija(L::I_LH, lee(L::I_MEM));
        // The address comes low byte first: operand bytes 34h, 12h give 1234h.
        const quint32 direccion = valorByte(L::I_LH) << 8 | valorByte(L::I_LL);
        if (conTexto)
            texto = QLatin1String(ins.mnemonico) % u' ' % textoPalabraH(direccion);
        if (ins.operacion == Operacion::LDA) {
            const QString& v = textoByte(leeCelda(quint16(direccion)));
            fija(L::I_MEM, v);
            fija(L::I_BUS_DIRECCIONES, textoPalabraH(direccion));
            fija(L::I_A, v);
            fija(L::I_BUS_DATOS, v);
        } else {
            fija(L::I_BUS_DIRECCIONES, textoPalabraH(direccion));
            // The bus shows A as two characters plus "h" even when A's readout has been edited
            // into some other form.
            fija(L::I_BUS_DATOS, dosConH(lee(L::I_A)));
            escribeCelda(quint16(direccion), lee(L::I_A));
            fija(L::I_MEM, lee(L::I_A));
        }
        break;
    }
    case Operacion::LDAX:
    case Operacion::STAX: {
        // D is the high byte and E the low one, both copied to the address latches.
        fija(L::I_LH, lee(L::I_D));
        fija(L::I_LL, lee(L::I_E));
        const quint32 direccion = valorByte(L::I_D) << 8 | valorByte(L::I_E);
        fija(L::I_BUS_DIRECCIONES, textoPalabraH(direccion));
        if (ins.operacion == Operacion::LDAX) {
            fija(L::I_MEM, textoByte(leeCelda(quint16(direccion))));
            fija(L::I_A, lee(L::I_MEM));
            fija(L::I_BUS_DATOS, lee(L::I_A));
        } else {
            fija(L::I_MEM, lee(L::I_A));
            fija(L::I_BUS_DATOS, lee(L::I_A));
            escribeCelda(quint16(direccion), lee(L::I_A));
        }
        break;
    }
    case Operacion::ADD:
    case Operacion::SUB:
    case Operacion::ANA:
    case Operacion::ORA:
    case Operacion::XRA: {
        const int op = ins.operacion == Operacion::ADD   ? Suma
                       : ins.operacion == Operacion::SUB ? Resta
                       : ins.operacion == Operacion::ANA ? Y
                       : ins.operacion == Operacion::ORA ? O
                                                         : OExclusivo;
        fija(L::I_BUS_DATOS, lee(origen));
        // The ALU result replaces A; the second operand is the register just put on the data bus.
        fija(L::I_A, operaALU(op, lee(L::I_A), lee(L::I_BUS_DATOS)));
        break;
    }
    case Operacion::CMP:
        fija(L::I_BUS_DATOS, lee(origen));
        operaALU(Comparacion, lee(L::I_A), lee(L::I_BUS_DATOS));
        break;
    case Operacion::INR:
        // The `uno` argument is unused by increment and decrement; operaALU adds or subtracts 1 on
        // its own.
        fija(destino, operaALU(Incremento, lee(destino), uno));
        break;
    case Operacion::DER:
        fija(destino, operaALU(Decremento, lee(destino), uno));
        break;
    case Operacion::ADI:
    case Operacion::SUI:
    case Operacion::ANI:
    case Operacion::ORI:
    case Operacion::XRI:
    case Operacion::CPI: {
        const int op = ins.operacion == Operacion::ADI   ? Suma
                       : ins.operacion == Operacion::SUI ? Resta
                       : ins.operacion == Operacion::ANI ? Y
                       : ins.operacion == Operacion::ORI ? O
                       : ins.operacion == Operacion::XRI ? OExclusivo
                                                         : Comparacion;
        // The fetch puts the immediate byte on the data bus, which serves as the ALU's second
        // operand.
        captaByte();
        if (conTexto)
            texto = QLatin1String(ins.mnemonico) % u' ' % lee(L::I_MEM);
        if (op == Comparacion)
            operaALU(op, lee(L::I_A), lee(L::I_BUS_DATOS));
        else
            fija(L::I_A, operaALU(op, lee(L::I_A), lee(L::I_BUS_DATOS)));
        break;
    }
    case Operacion::CMA:
        fija(L::I_A, operaALU(No, lee(L::I_A), uno));
        break;
    case Operacion::JZ:
        ejecutaSalto(ins, L::I_FZ);
        break;
    case Operacion::JC:
        ejecutaSalto(ins, L::I_FC);
        break;
    case Operacion::JO:
        ejecutaSalto(ins, L::I_FO);
        break;
    case Operacion::JMP:
    case Operacion::CALL:
        ejecutaJmpCall(ins);
        break;
    case Operacion::RET:
        ejecutaRetorno(false);
        break;
    case Operacion::IRET:
        ejecutaRetorno(true);
        break;
    case Operacion::INT:
        ejecutaInt();
        break;
    case Operacion::LFA:
        fija(L::I_BUS_DATOS, textoByte(banderas(false)));
        // LFA and SFA leave FI out: LFA reads bits 0-2 only, and SFA sets FZ from whatever value
        // is left.
        fija(L::I_A, lee(L::I_BUS_DATOS));
        break;
    case Operacion::SFA:
        fija(L::I_BUS_DATOS, lee(L::I_A));
        fijaBanderas(valorByte(L::I_BUS_DATOS), false, false);
        break;
    case Operacion::STI:
        fija(L::I_FI, uno);
        break;
    case Operacion::CLI:
        fija(L::I_FI, cero);
        break;
    case Operacion::IN:
    case Operacion::OUT:
        ejecutaPuerto(ins);
        break;
    }
}

// --- Control transfer -------------------------------------------------------------

void Ejecutor::ejecutaSalto(const Instruccion& ins, L bandera)
{
    // The operand word is the target minus 1: bytes FFh, 0Fh give 0FFFh and a target of 1000h. A
    // jump not taken leaves PC after the operand, since the two fetches already advanced it.
    captaByte();
    fija(L::I_LL, lee(L::I_BUS_DATOS));
    captaByte();
    fija(L::I_LH, lee(L::I_BUS_DATOS));
    const QString v = junta(lee(L::I_LH), lee(L::I_LL));
    const quint32 destino = (valorInicial(v, 4) + 1) & 0xFFFF;
    // The text names the target whether or not the jump is taken.
    if (conTexto)
        texto = QLatin1String(ins.mnemonico) % QStringLiteral(" [") % textoPalabraH(destino) % u']';
    if (banderaActiva(bandera)) {
        // The address bus shows the operand word, not the target.
        fija(L::I_BUS_DIRECCIONES, v);
        fija(L::I_PC, textoPalabraH(destino));
        fija(L::PC, lee(L::I_PC));
    }
}

void Ejecutor::ejecutaJmpCall(const Instruccion& ins)
{
    if (ins.operacion == Operacion::CALL) {
        // The return address is the CALL's last operand byte: its own
        // address, which the opcode fetch left on the address bus, plus 2.
        const quint32 retorno = (valorPalabra(L::I_BUS_DIRECCIONES) + 2) & 0xFFFF;
        // Low byte first, then high, so RET pops the high byte first. For example, a CALL at 0200h
        // pushes 0202h, and RET sets I_PC to 0203h, the byte after the CALL.
        metePila(textoByte(retorno & 0xFF));
        metePila(textoByte(retorno >> 8));
    }
    captaByte();
    fija(L::I_LL, lee(L::I_BUS_DATOS));
    captaByte();
    fija(L::I_LH, lee(L::I_BUS_DATOS));
    fija(L::I_BUS_DIRECCIONES, junta(lee(L::I_LH), lee(L::I_LL)));
    // As with jumps, the new PC is the operand word plus 1.
    fija(L::I_PC, textoPalabraH(valorPalabra(L::I_BUS_DIRECCIONES) + 1));
    fija(L::PC, lee(L::I_PC));
    if (conTexto)
        texto = QLatin1String(ins.mnemonico) % QStringLiteral(" [") % lee(L::I_PC) % u']';
}

void Ejecutor::ejecutaRetorno(bool conBanderas)
{
    sacaPila();
    fija(L::I_LH, lee(L::I_BUS_DATOS));
    sacaPila();
    fija(L::I_LL, lee(L::I_BUS_DATOS));
    const quint32 v = valorByte(L::I_LH) << 8 | valorByte(L::I_LL);
    fija(L::I_BUS_DIRECCIONES, textoPalabraH(v));
    // Only I_PC takes the return address: the PC box keeps what the opcode
    // fetch wrote until the next fetch.
    fija(L::I_PC, textoPalabraH(v + 1));
    // The flags are popped last because INT pushed them first. FZ here needs the leftover value to
    // be exactly 1.
    if (conBanderas) {
        sacaPila();
        fijaBanderas(valorByte(L::I_BUS_DATOS), true, true);
    }
}

void Ejecutor::ejecutaInt()
{
    // INT pushes the flags, then the operand address low and high, so IRET pops that address and
    // resumes at the byte after the operand.
    metePila(textoByte(banderas(true)));
    // PC already points at the operand byte, which is not fetched.
    const quint32 operando = valorPalabra(L::I_PC);
    metePila(textoByte(operando & 0xFF));
    metePila(textoByte(operando >> 8));
    // The interrupt number is the operand byte read straight from memory.
    const quint32 n = leeCelda(quint16(operando));
    if (n > 32) {
        // The pushes stay, and the operand byte runs as the next opcode.
        if (conTexto)
            texto = QStringLiteral("DESBORDAMIENTO INT");
        return;
    }
    // Vectors are two bytes each, low first, from address 0000h: for example, INT 3 reads cells
    // 0006h and 0007h. The largest number accepted, 32, reads up to 0041h.
    fija(L::I_LL, textoByte(leeCelda(quint16(2 * n))));
    fija(L::I_LH, textoByte(leeCelda(quint16(2 * n + 1))));
    const quint32 vector = valorByte(L::I_LH) << 8 | valorByte(L::I_LL);
    fija(L::I_BUS_DIRECCIONES, textoPalabraH(vector));
    fija(L::I_PC, textoPalabraH(vector + 1));
    if (conTexto)
        texto = QStringLiteral("INT ") % QString::number(n);
}

// --- Flags ------------------------------------------------------------------------

quint32 Ejecutor::banderas(bool conFI) const
{
    // Bit 0 is FZ, bit 1 FC, bit 2 FO and bit 3 FI: for example, FZ and FC set give 3.
    return (banderaActiva(L::I_FZ) ? 1 : 0) + (banderaActiva(L::I_FC) ? 2 : 0) + (banderaActiva(L::I_FO) ? 4 : 0)
           + (conFI && banderaActiva(L::I_FI) ? 8 : 0);
}

// Each bit is taken off by subtraction from the top down. For example, 0Bh sets FI and leaves 3,
// clears FO, sets FC and leaves 1, so FZ is 1.
void Ejecutor::fijaBanderas(quint32 x, bool conFI, bool fzSoloSiUno)
{
    if (conFI) {
        if (x >= 8) {
            fija(L::I_FI, uno);
            x -= 8;
        } else {
            fija(L::I_FI, cero);
        }
    }
    if (x >= 4) {
        fija(L::I_FO, uno);
        x -= 4;
    } else {
        fija(L::I_FO, cero);
    }
    if (x >= 2) {
        fija(L::I_FC, uno);
        x -= 2;
    } else {
        fija(L::I_FC, cero);
    }
    // With fzSoloSiUno, FZ is set only when exactly 1 is left; otherwise any remainder of 1 or
    // more sets it.
    fija(L::I_FZ, (fzSoloSiUno ? x == 1 : x >= 1) ? uno : cero);
}

// --- Ports ------------------------------------------------------------------------

void Ejecutor::ejecutaPuerto(const Instruccion& ins)
{
    const bool esEntrada = ins.operacion == Operacion::IN;
    captaByte();
    // The port number is read from the operand byte's readout text, not from the cell itself.
    const quint32 n = numeroPuerto(lee(L::I_MEM));
    if (conTexto)
        texto = QLatin1String(ins.mnemonico) % u' ' % QString::number(n);
    // A port above 255 gets class 10 and an error text and touches nothing else.
    if (n > 255) {
        clase = 10;
        if (conTexto)
            texto = QStringLiteral("ERROR puerto");
        return;
    }
    ElementoEnlace& inOut = maquina.inOut;
    const QString& nombre = maquina.puertos[n];
    // A port whose name is the free mark sends nothing. Its class is 20 for IN and 21 for OUT, and
    // the text is put in parentheses.
    const bool libre = nombre == Maquina::puertoLibre;
    if (libre) {
        clase = esEntrada ? 20 : 21;
        if (conTexto)
            texto = u'(' % texto % u')';
    } else if (esEntrada) {
        // IN posts the port's name with the read mark. OUT posts the name, the write mark and A's
        // text.
        inOut.fija(nombre % ElementoEnlace::marcaLectura());
    } else {
        inOut.fija(nombre % ElementoEnlace::marcaEscritura() % lee(L::I_A));
    }
    // OUT puts A on the data bus even when the port is free.
    if (!esEntrada)
        fija(L::I_BUS_DATOS, lee(L::I_A));
    // The frame is cleared again at once. A free port sends nothing: the
    // item is only cleared there if something (a reply) is still in it.
    if (!libre || !inOut.texto().isEmpty())
        inOut.fija(QString());
}
