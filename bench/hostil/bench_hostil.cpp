// Hostile input for the grammar engine, timed: token patterns on which the
// expression engine backtracks without end, scanned by the lexer over 3,000
// letters a and searched by the find dialog over 20,000 (each run ends in
// "bc", so the c the patterns need is there); grammar source with a
// string literal of a megabyte and with an identifier of a megabyte, and
// grammar source whose syntax tree is tens of thousands of levels deep (a
// rule of 15,000 alternatives, a rule of 15,000 symbols, 25,000 token
// definitions), loaded.
// Prints the CPU time of each case and what it came to.
// Usage: bench_hostil [letters for the lexer] [letters for the find]
#include "grammar/TokensReconocidos.h"
#include "grammar/gramatica.h"
#include "grammar/lenguajeDeGramaticas.h"
#include "grammar/pilaTokens.h"
#include "textcontrol/diseno/EstadoBusqueda.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <ctime>
#include <functional>

namespace {

/// CPU time of this process in seconds: steadier than wall time on a busy machine.
double tiempoCpu()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

/// Runs trabajo once and prints its CPU time with what it says it came to.
void mide(const QString& nombre, const std::function<QString()>& trabajo)
{
    const double antes = tiempoCpu();
    const QString resultado = trabajo();
    const double segundos = tiempoCpu() - antes;
    std::printf("  %-44s %8.3f s   %s\n", qPrintable(nombre), segundos, qPrintable(resultado.left(100)));
    std::fflush(stdout);
}

const QStringList patrones = {QStringLiteral("(a|a)*c"), QStringLiteral("(a|aa)*c"), QStringLiteral("((a+)+)+c")};

/// The lexer with one backtracking pattern among ordinary definitions,
/// scanning letters a and then "bc x = 1".
void lexer(qint32 letras)
{
    std::printf("Lexer scan of %d letters a and \"bc x = 1\", the pattern among an identifier, \"=\" and a "
                "number:\n", letras);
    const QString texto = QString(letras, u'a') + QStringLiteral("bc x = 1");
    for (const QString& patron : patrones) {
        pilaTokens lexico;
        lexico.SetER(QStringLiteral("[0-9]"), QStringLiteral("digito"), false, false, {}, 0, 0, -1);
        lexico.SetER(QStringLiteral("[A-Za-z_]"), QStringLiteral("letra"), false, false, {}, 0, 0, -1);
        lexico.SetER(patron, QStringLiteral("mala"), true, false, {}, 0, 0, -1);
        lexico.SetER(QStringLiteral("<letra>(<digito>|<letra>)*"), QStringLiteral("id"), true, false, {}, 0, 0, -1);
        lexico.SetER(QStringLiteral("="), QStringLiteral("igual"), true, false, {}, 0, 0, -1);
        lexico.SetER(QStringLiteral("<digito>+"), QStringLiteral("nint"), true, false, {}, 7, 10, -1);
        mide(patron, [&] {
            const TokensReconocidos r = lexico.ReconoceTokens(texto, 1, -1);
            return QStringLiteral("%1 positions%2").arg(r.Count()).arg(r.hayError() ? QStringLiteral(", ") + r.error()
                                                                                     : QString());
        });
    }
}

/// The find dialog's search for each pattern over letters a and then "bc".
void busqueda(qint32 letras)
{
    std::printf("Find over %d letters a and \"bc\", down from the start:\n", letras);
    const QString texto = QString(letras, u'a') + QStringLiteral("bc");
    for (const QString& patron : patrones) {
        mide(patron, [&] {
            EstadoBusqueda estado;
            const EstadoBusqueda::Busqueda b =
                estado.buscaSiguiente(patron, false, false, QStringLiteral("Abajo"), texto, 0);
            if (b.resultado == EstadoBusqueda::Resultado::Seleccion)
                return QStringLiteral("selects %1, length %2").arg(b.inicio).arg(b.longitud);
            return QString(b.mensaje).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        });
    }
}

/// Loads grammar source into a lexer and a grammar.
QString carga(const QString& fuente)
{
    pilaTokens tokens;
    gramatica g;
    const lenguajeDeGramaticas::Carga c = lenguajeDeGramaticas::cargaFuente(fuente, tokens, g);
    QString texto = c.correcta ? QStringLiteral("loaded") : QStringLiteral("refused: ") + c.mensaje;
    if (!c.avisos.isEmpty())
        texto += QStringLiteral(", %1 definition(s) refused").arg(c.avisos.size());
    return texto;
}

/// Grammar source with one lexeme of a megabyte, and grammar source as long
/// in lines as its tree is deep.
void fuentes()
{
    const qint32 mega = 1 << 20;
    std::printf("Grammar source loaded (parsed, translated, checked, built):\n");
    mide(QStringLiteral("string literal of 1 MB"), [&] {
        return carga(QStringLiteral("Token x = \"") + QString(mega, u'a') + QStringLiteral("\";\r\nS -> x;\r\n"));
    });
    mide(QStringLiteral("identifier of 1 MB"), [&] {
        return carga(QStringLiteral("Token x = \"a\";\r\nS -> ") + QString(mega, u'b') + QStringLiteral(" x;\r\n"));
    });
    mide(QStringLiteral("rule of 15,000 alternatives"), [] {
        return carga(QStringLiteral("Token a = \"a\";\r\nS -> a") + QStringLiteral(" | a").repeated(15000) + u';');
    });
    mide(QStringLiteral("rule of 15,000 symbols"), [] {
        return carga(QStringLiteral("Token a = \"a\";\r\nS ->") + QStringLiteral(" a").repeated(15000) + u';');
    });
    mide(QStringLiteral("25,000 token definitions"), [] {
        QString fuente;
        for (int i = 0; i < 25000; ++i)
            fuente += QStringLiteral("Token t%1 = \"a%1\";\r\n").arg(i);
        return carga(fuente + QStringLiteral("S -> t0 t24999;"));
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qint32 letrasLexer = args.size() > 1 ? args.at(1).toInt() : 3000;
    const qint32 letrasBusqueda = args.size() > 2 ? args.at(2).toInt() : 20000;
    lexer(letrasLexer);
    busqueda(letrasBusqueda);
    fuentes();
    return 0;
}
