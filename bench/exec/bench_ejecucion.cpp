// Instructions per second of the executor on loop programs held in a real
// SQLite memory image, with every readout written as on the front panel.
//
// Two loops run the same kind of code (a call, pushes and pops, arithmetic,
// a compare, stores through the stack and STAX):
//  - "repeating stores": inside the inner loop every store writes the value
//    the cell already holds, which the image skips; only the outer loop
//    changes memory (two cells every 256 inner rounds);
//  - "changing stores": A changes every round, so the push and the STAX
//    change two cells every 12 instructions, each going to the file.
//
// For scale, a plain interpreter runs the bytes of the repeating loop: an
// array of 64 KiB, registers as bytes and a switch over the opcodes the
// loop uses. It is checked against the executor (the same registers, flags
// and memory after the same number of steps) and its rate is printed with
// the executor's and the ratio of the two.
#include "bench/exec/MaquinaBucle.h"
#include "core/JuegoInstrucciones.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstring>

namespace {

struct Resultado {
    double porSegundo;
    QString resumen;
};

/// Runs the loop; with cambiaA, A is incremented in every inner round.
Resultado mide(const QString& ruta, bool cambiaA, int instrucciones)
{
    MaquinaBucle m(ruta);
    Ejecutor& ejecutor = m.maquina.ejecutor;
    m.cargaBucle(cambiaA);

    const double segundos = m.ejecuta(ejecutor, instrucciones).segundos;
    const EstadoMaquina& estado = m.estado;
    const QString resumen = QStringLiteral("PC %1  A %2  C %3  E %4  SP %5%6  I_ALU %7  FZ %8")
                                .arg(estado.get_I_PC(), estado.get_I_A(), estado.get_I_C(), estado.get_I_E(),
                                     estado.get_I_SPH(), estado.get_I_SPL(), estado.get_I_ALU(), estado.get_I_FZ());
    return {instrucciones / segundos, resumen};
}

/// A plain interpreter of the opcodes the loop uses: no readouts, no texts,
/// no announcements. Jump and call operands are the target minus one, as
/// in the machine.
class InterpreteSimple
{
public:
    std::array<quint8, 0x10000> memoria{};
    quint8 a = 0, b = 0, c = 0, d = 0, e = 0;
    quint16 pc = 0, sp = 0;
    bool fz = false, fc = false, fo = false;
    int signoAnterior = 0;

    /// The opcodes handled below, with what the instruction table says each
    /// one is; checked before the run so that the two cannot drift apart.
    static bool coincideConLaTabla()
    {
        const std::pair<quint8, Operacion> usados[] = {
            {0x65, Operacion::MVI_SP}, {0x64, Operacion::MVI}, {0x60, Operacion::MVI}, {0x61, Operacion::MVI},
            {0x62, Operacion::MVI},    {0x63, Operacion::MVI}, {0x7A, Operacion::CALL}, {0x7B, Operacion::RET},
            {0x72, Operacion::JZ},     {0x74, Operacion::JMP}, {0x4B, Operacion::INR}, {0x2D, Operacion::INR},
            {0x2F, Operacion::INR},    {0x55, Operacion::PUSH}, {0x5A, Operacion::POP}, {0x30, Operacion::ADD},
            {0x35, Operacion::ADI},    {0x1C, Operacion::CMP}, {0x90, Operacion::STAX}, {0xFF, Operacion::NOP}};
        for (const auto& [codigo, operacion] : usados)
            if (JuegoInstrucciones::instruccion(codigo).operacion != operacion)
                return false;
        return true;
    }

    /// Runs `pasos` instructions; false at an opcode it does not know.
    bool ejecuta(long long pasos)
    {
        for (long long i = 0; i < pasos; ++i) {
            const quint16 direccion = pc;
            const quint8 codigo = capta();
            switch (codigo) {
            case 0x65: sp = palabra(); break;
            case 0x64: a = capta(); break;
            case 0x60: b = capta(); break;
            case 0x61: c = capta(); break;
            case 0x62: d = capta(); break;
            case 0x63: e = capta(); break;
            case 0x7A: {
                const quint16 retorno = quint16(direccion + 2);
                mete(quint8(retorno));
                mete(quint8(retorno >> 8));
                pc = quint16(palabra() + 1);
                break;
            }
            case 0x7B: {
                const quint8 alta = saca();
                const quint8 baja = saca();
                pc = quint16((alta << 8 | baja) + 1);
                break;
            }
            case 0x72: {
                const quint16 destino = quint16(palabra() + 1);
                if (fz)
                    pc = destino;
                break;
            }
            case 0x74: pc = quint16(palabra() + 1); break;
            case 0x4B: a = alu(a + 1); break;
            case 0x2D: c = alu(c + 1); break;
            case 0x2F: e = alu(e + 1); break;
            case 0x55: mete(a); break;
            case 0x5A: a = saca(); break;
            case 0x30: a = alu(a + b); break;
            case 0x35: a = alu(a + capta()); break;
            case 0x1C: alu(a - b); break;
            case 0x90: memoria[quint16(d << 8 | e)] = a; break;
            case 0xFF: break;
            default: return false;
            }
        }
        return true;
    }

private:
    quint8 capta() { return memoria[pc++]; }
    quint16 palabra()
    {
        const quint8 baja = capta();
        return quint16(capta() << 8 | baja);
    }
    void mete(quint8 v) { memoria[sp++] = v; }
    quint8 saca() { return memoria[--sp]; }
    /// An arithmetic result before wrapping: carry, sign change, zero.
    quint8 alu(int r)
    {
        fc = r > 255 || r < 0;
        const quint8 v = quint8(r);
        const int signo = v >> 7;
        fo = signo != signoAnterior;
        signoAnterior = signo;
        fz = v == 0;
        return v;
    }
};

/// The plain interpreter on the bytes of the machine's memory, as RESET
/// leaves the registers and with PC at the loop's start.
InterpreteSimple interpreteDe(const Maquina& maquina)
{
    InterpreteSimple p;
    for (int i = 0; i < 0x10000; ++i)
        p.memoria[size_t(i)] = maquina.baseDatosMemoria.lee(quint16(i));
    p.pc = 0x0100;
    return p;
}

/// The plain interpreter's registers and flags in the machine's readout texts.
QString resumenSimple(const InterpreteSimple& p)
{
    const auto byte = [](quint8 v) { return QString::asprintf("%02Xh", v); };
    const auto bandera = [](bool f) { return f ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringLiteral("PC %1  A %2  B %3  C %4  D %5  E %6  SP %7  FZ %8  FC %9  FO %10")
        .arg(QString::asprintf("%04Xh", p.pc), byte(p.a), byte(p.b), byte(p.c), byte(p.d), byte(p.e),
             QString::asprintf("%04Xh", p.sp), bandera(p.fz), bandera(p.fc))
        .arg(bandera(p.fo));
}

QString resumenMaquina(const EstadoMaquina& s)
{
    return QStringLiteral("PC %1  A %2  B %3  C %4  D %5  E %6  SP %7  FZ %8  FC %9  FO %10")
        .arg(s.get_I_PC(), s.get_I_A(), s.get_I_B(), s.get_I_C(), s.get_I_D(), s.get_I_E(),
             s.get_I_SPH().left(2) + s.get_I_SPL(), s.get_I_FZ(), s.get_I_FC())
        .arg(s.get_I_FO());
}

/// Runs the executor and the plain interpreter the same number of steps
/// from the same bytes and says whether they end alike.
bool compruebaSimple(const QString& ruta, int pasos)
{
    MaquinaBucle m(ruta);
    m.cargaBucle(false);
    InterpreteSimple p = interpreteDe(m.maquina);
    if (!m.ejecuta(m.maquina.ejecutor, pasos).completa || !p.ejecuta(pasos))
        return false;
    const QString maquina = resumenMaquina(m.estado);
    const QString simple = resumenSimple(p);
    bool igual = maquina == simple;
    for (int i = 0; i < 0x10000 && igual; ++i)
        igual = p.memoria[size_t(i)] == m.maquina.baseDatosMemoria.lee(quint16(i));
    if (!igual)
        std::printf("the plain interpreter differs from the executor:\n  executor %s\n  plain    %s\n",
                    qPrintable(maquina), qPrintable(simple));
    return igual;
}

/// Instructions per second of the plain interpreter on the repeating loop.
double mideSimple(const QString& ruta, long long pasos)
{
    MaquinaBucle m(ruta);
    m.cargaBucle(false);
    InterpreteSimple p = interpreteDe(m.maquina);
    QElapsedTimer reloj;
    reloj.start();
    p.ejecuta(pasos);
    const double segundos = reloj.nsecsElapsed() / 1e9;
    // Printing the end state keeps the work from being optimised away.
    std::printf("plain interpreter:  %s\n", qPrintable(resumenSimple(p)));
    return double(pasos) / segundos;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("memoria.mdb"));
    BancoMemoria::creaEnBlanco(ruta);

    const int largas = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000000;
    const Resultado repetidas = mide(ruta, false, largas);
    std::printf("repeating stores: %10.0f instructions per second   (%s)\n", repetidas.porSegundo,
                qPrintable(repetidas.resumen));
    const Resultado cambiantes = mide(ruta, true, largas / 20);
    std::printf("changing stores:  %10.0f instructions per second   (%s)\n", cambiantes.porSegundo,
                qPrintable(cambiantes.resumen));

    if (!InterpreteSimple::coincideConLaTabla() || !compruebaSimple(ruta, 100000)) {
        std::printf("plain interpreter: does not run the loop as the executor does\n");
        return 1;
    }
    const double simple = mideSimple(ruta, 100LL * largas);
    std::printf("plain interpreter of the repeating loop: %10.0f instructions per second\n", simple);
    std::printf("executor on the repeating loop is %.0fx slower than the plain interpreter\n",
                simple / repetidas.porSegundo);
    return 0;
}
