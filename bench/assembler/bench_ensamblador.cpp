// Translation speed: a generated program of 10,000 lines (every statement
// form, 400 labels, 50 constants, comments and 64 data bytes) translated
// into the executable program file and into Intel HEX, the temporary copy
// written, read and deleted each time. Prints the best and the median of
// several runs, in CPU and wall-clock milliseconds.
#include "assembler/DocumentoEnsamblador.h"
#include "assembler/Traductor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

/// CPU time of this process in seconds: steadier than wall time on a busy machine.
double tiempoCpu()
{
    // `CLOCK_PROCESS_CPUTIME_ID` counts the CPU time used by every thread of the process.
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// In each statement, `%1` is replaced by a constant's index and `%2` by a label's index.
const char* const sentencias[] = {
    "MOV A,B",      "mov c, d",      "MVI 12H, A",  "MVI K%1, C",     "MVI 0FF00H, SP", "PUSH A",
    "POP B",        "PUSHF",         "POPF",        "CALL L%2",       "RET",            "INT 5",
    "IN 10",        "OUT 0FFH",      "LDA 1234H",   "STA 0500H",    "LDAX",           "STAX",
    "ADD B",        "SUB C",         "CMP D",       "INR E",          "DER A",          "ANA B",
    "ORA C",        "XRA D",         "ADI 1",       "SUI 00000011B",  "CPI K%1",        "ANI 0F0H",
    "ORI 15",       "XRI 0AAH",      "CMA",         "LFA",            "SFA",            "STI",
    "CLI",          "JZ L%2",        "JC L%2",      "JO [1000H]",     "JMP L%2",        "NOP",
};

/// A program of `lineas` lines that translates without errors.
QString generaPrograma(int lineas)
{
    QStringList l;
    l.reserve(lineas);
    const int numSentencias = int(std::size(sentencias));
    // The first 50 lines define K0 to K49 as 0, 3, …, 147.
    for (int k = 0; k < 50; ++k)
        l << QStringLiteral("DEFINE K%1 %2").arg(k).arg(k * 3);
    int etiqueta = 0;
    // Counting carries on from the defines, so the program totals exactly `lineas` lines.
    for (int n = int(l.size()); n < lineas; ++n) {
        QString s = QString::fromLatin1(sentencias[n % numSentencias]);
        // Example: n = 59 picks "CPI K%1", which becomes "CPI K9"; a `%2` at n = 59 would give
        // L13, since 413 mod 400 is 13.
        s = s.replace(QStringLiteral("%1"), QString::number(n % 50))
                .replace(QStringLiteral("%2"), QString::number((n * 7) % 400));
        // Labels start at n = 72 and go on every 24 lines; the 400th, L399, lands at n = 9648, so
        // every label from L0 to L399 that a jump refers to is defined.
        if (n % 24 == 0 && etiqueta < 400)
            s = QStringLiteral("L%1:\t").arg(etiqueta++) + s;
        if (n % 10 == 0)
            s += QStringLiteral("\t; comentario de la linea ") + QString::number(n);
        l << s;
    }
    // Lines are joined with CR LF line ends.
    return l.join(QStringLiteral("\r\n"));
}

struct Medida {
    double cpu = 0;
    double reloj = 0;
};

void informa(const char* que, std::vector<Medida> m)
{
    // `campo` is a pointer to a member that picks either the CPU or the wall time out of each
    // measurement.
    auto por = [&](auto campo) {
        std::vector<double> v;
        for (const Medida& x : m)
            v.push_back(x.*campo);
        std::sort(v.begin(), v.end());
        // With 9 runs the median is v[4], the fifth smallest; the best is the smallest.
        return std::pair{v.front(), v[v.size() / 2]};
    };
    const auto [cpuMin, cpuMed] = por(&Medida::cpu);
    const auto [relojMin, relojMed] = por(&Medida::reloj);
    std::printf("%-28s cpu best %7.1f ms  median %7.1f ms   wall best %7.1f ms  median %7.1f ms\n", que, cpuMin,
                cpuMed, relojMin, relojMed);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lineas = 10000;
    const int vueltas = 9;

    // The temporary folder, and the output written into it, is removed when `main` returns.
    QTemporaryDir dir;
    DocumentoEnsamblador doc;
    doc.carpeta = dir.path();
    doc.programaEnsamblador = QStringLiteral("bench.ass");
    doc.contenido.texto = generaPrograma(lineas);
    doc.contenido.numDatos = QStringLiteral("64");
    doc.contenido.datos = QStringList(64, QStringLiteral("5A"));

    std::printf("program: %d lines\n", lineas);
    for (bool intel : {false, true}) {
        std::vector<Medida> medidas;
        quint32 bytes = 0;
        for (int v = 0; v < vueltas; ++v) {
            // A fresh `Traductor` on each run keeps every run from inheriting state from the one
            // before.
            Traductor t;
            QElapsedTimer reloj;
            reloj.start();
            const double cpu = tiempoCpu();
            const ResultadoTraduccion r = t.traduce(doc, intel);
            medidas.push_back({(tiempoCpu() - cpu) * 1000, reloj.nsecsElapsed() / 1e6});
            // A failed translation ends the benchmark with exit code 1 before any timing is
            // printed.
            if (!r.exito()) {
                std::printf("translation failed: %s\n", qPrintable(r.mensaje));
                return 1;
            }
            // The count printed is the one from the last run.
            bytes = t.totalLineasPrograma();
        }
        std::printf("code bytes: %u\n", bytes);
        informa(intel ? "to Intel HEX (.hex)" : "to executable (.ejc)", medidas);
    }
    return 0;
}
