// Longest-match scan speed: a generated assembly text of 1 MB under 50 token
// definitions, scanned whole and line by line; prints megabytes per second.
// Then the memory of one scan of a larger text of the same kind: the peak
// resident size while it runs, per character of text, above what the
// program held with the text before, and in all.
// Usage: bench_lexer [megacharacters of the memory text, 10 by default]
#include "grammar/TipoExpReg.h"
#include "grammar/pilaTokens.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace {

/// CPU time of this process in seconds: steadier than wall time on a busy machine.
double tiempoCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

const char* const mnemonicos[] = {"mov", "add", "sub", "mul", "div", "and", "or",  "xor", "not", "jmp",
                                  "jz",  "jnz", "jc",  "jnc", "call", "ret", "push", "pop", "in",  "out",
                                  "inc", "dec", "cmp", "nop", "hlt", "org", "db",  "dw",  "end", "equ"};

/// 50 token definitions (and three auxiliary ones) of an assembly language.
int cargaDefiniciones(pilaTokens& l)
{
    QStringList fallos;
    auto define = [&](const QString& r) {
        if (!r.isEmpty())
            fallos << r;
    };
    define(l.SetER("[0-9]", "digito", false, false, "", 0, 0, -1));
    define(l.SetER("[0-9A-Fa-f]", "hexa", false, false, "", 0, 0, -1));
    define(l.SetER("[A-Za-zÑñ_]", "letra", false, false, "", 0, 0, -1));
    for (const char* m : mnemonicos)
        define(l.SetPalabraReservada(m, m, false, ""));
    define(l.SetER("[a-e]", "registro", true, false, "registro", Lumora_PalabraReservada, 0, -1));
    define(l.SetER("[01]+b", "nbin", true, false, "", Lumora_Numero, 2, -1));
    define(l.SetER("[0-7]+[oq]", "noct", true, false, "", Lumora_Numero, 8, -1));
    define(l.SetER("<digito>+", "ndec", true, false, "", Lumora_Numero, 10, -1));
    define(l.SetER("<digito><hexa>*h", "nhex", true, false, "", Lumora_Numero, 16, -1));
    define(l.SetER("\"[^\"\\n]*\"", "cadena", true, false, "", Lumora_Cadena, 0, -1));
    define(l.SetER("'[^'\\n]'", "caracter", true, false, "", Lumora_Caracter, 0, -1));
    define(l.SetER(";.*(\\n|$)", "comentario", true, false, "", Lumora_ComentarioLinea, 0, -1));
    define(l.SetER("<letra>(<letra>|<digito>)*:", "etiqueta", true, false, "", Lumora_Etiqueta, 0, -1));
    define(l.SetER("<letra>(<letra>|<digito>)*", "id", true, false, "", 0, 0, -1));
    for (const char* o : {",", "\\+", "\\-", "\\*", "/", "\\[", "\\]", "\\(", "\\)", "#"})
        define(l.SetOperador(o, o, false, ""));
    for (const QString& f : fallos)
        std::printf("definition refused: %s\n", qPrintable(f));
    return l.getNumTokensLenguaje();
}

/// A deterministic assembly text of at least `tamano` characters.
QString generaTexto(qsizetype tamano)
{
    quint32 semilla = 12345;
    auto azar = [&](quint32 n) {
        semilla = semilla * 1103515245u + 12345u;
        return (semilla >> 16) % n;
    };
    const char* const registros[] = {"a", "b", "c", "d", "e"};
    QString texto;
    texto.reserve(tamano + 200);
    int linea = 0;
    while (texto.size() < tamano) {
        ++linea;
        switch (azar(8)) {
        case 0:
            texto += QStringLiteral("etiq%1:\r\n").arg(linea);
            break;
        case 1:
            texto += QStringLiteral("; comentario de la linea %1 con texto\r\n").arg(linea);
            break;
        case 2:
            texto += QStringLiteral("        db \"cadena %1\", 'x', %2, %3b\r\n")
                         .arg(linea).arg(azar(256)).arg(azar(2) ? "1010" : "0110");
            break;
        default: {
            const char* m = mnemonicos[azar(30)];
            texto += QStringLiteral("        %1 %2, [dato%3+%4h] ; paso\r\n")
                         .arg(QString::fromLatin1(m).toUpper(), registros[azar(5)])
                         .arg(azar(100))
                         .arg(azar(4096), 0, 16);
            break;
        }
        }
    }
    return texto;
}

/// A figure of /proc/self/status in kilobytes ("VmRSS", "VmHWM"), -1 when unknown.
long long estadoKb(const std::string& campo)
{
    std::ifstream estado("/proc/self/status");
    std::string linea;
    while (std::getline(estado, linea)) {
        if (linea.rfind(campo + ":", 0) == 0)
            return std::stoll(linea.substr(campo.size() + 1));
    }
    return -1;
}

/// Peak memory of one whole scan of a text of millones million characters.
void mideMemoria(pilaTokens& lexer, int millones)
{
    const QString texto = generaTexto(qsizetype(millones) * 1000 * 1000);
    // The peak resident size starts again from the present one.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long long antes = estadoKb("VmRSS");
    const TokensReconocidos r = lexer.ReconoceTokens(texto, 1, -1);
    const long long pico = estadoKb("VmHWM");
    const double caracteres = double(texto.size());
    std::printf("memory text:               %lld characters, %d positions with a match\n",
                static_cast<long long>(texto.size()), r.Count());
    std::printf("scan peak above the text:  %.2f bytes per character\n", (pico - antes) * 1024.0 / caracteres);
    std::printf("peak in all:               %.2f bytes per character (%.0f MB, the text's own 2 per character "
                "included)\n", pico * 1024.0 / caracteres, pico / 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    pilaTokens lexer;
    const int definiciones = cargaDefiniciones(lexer);
    const QString texto = generaTexto(1 << 20);
    const double mb = texto.size() / double(1 << 20);

    // Whole text at once, best of five.
    double mejor = 1e9;
    double mejorCpu = 1e9;
    qint32 tokens = 0;
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
        QElapsedTimer reloj;
        reloj.start();
        const double cpu = tiempoCpu();
        const TokensReconocidos r = lexer.ReconoceTokens(texto, 1, -1);
        mejorCpu = qMin(mejorCpu, tiempoCpu() - cpu);
        mejor = qMin(mejor, reloj.nsecsElapsed() / 1e9);
        tokens = r.Count();
        if (r.hayError())
            std::printf("scan error: %s\n", qPrintable(r.error()));
    }

    // Line by line, as recolouring works.
    QList<qint32> inicios{1};
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == u'\n')
            inicios.append(qint32(i) + 2);
    }
    QElapsedTimer reloj;
    reloj.start();
    const double cpu = tiempoCpu();
    for (qsizetype k = 0; k + 1 < inicios.size(); ++k)
        lexer.ReconoceTokens(texto, inicios.at(k), inicios.at(k + 1));
    const double porLineasCpu = tiempoCpu() - cpu;
    const double porLineas = reloj.nsecsElapsed() / 1e9;

    std::printf("token definitions:         %d\n", definiciones);
    std::printf("text:                      %.2f MB (%lld characters, %lld lines)\n", mb,
                static_cast<long long>(texto.size()), static_cast<long long>(inicios.size() - 1));
    std::printf("positions with a match:    %d\n", tokens);
    std::printf("whole text:                %.3f s  %.2f MB/s   (CPU %.3f s  %.2f MB/s)\n", mejor, mb / mejor,
                mejorCpu, mb / mejorCpu);
    std::printf("line by line:              %.3f s  %.2f MB/s   (CPU %.3f s  %.2f MB/s)\n", porLineas,
                mb / porLineas, porLineasCpu, mb / porLineasCpu);
    std::fflush(stdout);

    const QStringList args = app.arguments();
    mideMemoria(lexer, args.size() > 1 ? args.at(1).toInt() : 10);
    return 0;
}
