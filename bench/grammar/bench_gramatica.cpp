// Builds the SLR table of a grammar phase by phase and prints the time of
// each phase (best and median of several runs): the grammar of a file, then
// a chain of 999 rules A1 -> A2 z, A2 -> A3 z, ..., A999 -> z written
// top-down and the same chain written bottom-up. Then the same C-like
// grammar written as grammar source (miniC.fuente): read through the
// grammar-definition language and built, and its report and its
// language-loading module written. Last, a text of 10,000 lines of a small
// expression language: read token by token, and parsed into its syntax tree
// (the first parse, then parses that replace the tree of the one before,
// each also without the lexer's scan of the text it starts with). The
// grammar file holds one rule group per line, "Left -> alternatives"; lines
// starting with # are comments.
// Usage: bench_gramatica [grammar file] [runs] [lines of the expression text]
#include "grammar/Arbol.h"
#include "grammar/analizadorSLR.h"
#include "grammar/gramatica.h"
#include "grammar/informeGramatica.h"
#include "grammar/lenguajeDeGramaticas.h"
#include "grammar/moduloGramatica.h"
#include "grammar/TipoExpReg.h"
#include "grammar/lectorTokens.h"
#include "grammar/parLT.h"
#include "grammar/pilaTokens.h"
#include "bench/textoExpresiones.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct fase
{
    const char* nombre;
    std::function<QString(gramatica&)> ejecuta;
    std::vector<double> ms;
};

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

/// Builds the grammar of lineas phase by phase vueltas times and prints the
/// figures. The automaton and the table may refuse a grammar (too many
/// states); that is printed and the phases before it still count.
void mide(const QString& nombre, const QStringList& lineas, int vueltas)
{
    std::vector<fase> fases = {
        {"store", [&lineas](gramatica& g) {
             g.inicializaGramatica();
             for (const QString& linea : lineas) {
                 const qsizetype flecha = linea.indexOf(QLatin1String("->"));
                 const QString mensaje = g.SetRegla(linea.left(flecha).trimmed(), linea.mid(flecha + 2).trimmed());
                 if (!mensaje.isEmpty())
                     return mensaje;
             }
             return QString();
         }, {}},
        {"check", [](gramatica& g) { return g.chequeaGramatica(); }, {}},
        {"first", [](gramatica& g) { g.inicializaConjuntos(); return g.creaConjuntosPrimeros(); }, {}},
        {"follow", [](gramatica& g) { g.creaConjuntosSiguientes(); return QString(); }, {}},
        {"predict", [](gramatica& g) { g.creaConjuntosPredict(); return QString(); }, {}},
        {"automaton", [](gramatica& g) { return g.creaAutomata(); }, {}},
        {"table", [](gramatica& g) { return g.creaTablaSLR(); }, {}},
    };

    std::vector<double> totales;
    QString rechazo;
    gramatica g;
    for (int v = 0; v < vueltas; ++v) {
        double total = 0;
        for (fase& f : fases) {
            QElapsedTimer reloj;
            reloj.start();
            const QString mensaje = f.ejecuta(g);
            const double ms = reloj.nsecsElapsed() / 1e6;
            if (!mensaje.isEmpty() && rechazo.isEmpty())
                rechazo = QStringLiteral("%1: %2").arg(QString::fromLatin1(f.nombre), mensaje);
            f.ms.push_back(ms);
            total += ms;
        }
        totales.push_back(total);
    }

    std::printf("\ngrammar: %s\n", qPrintable(nombre));
    std::printf("rules %d, nonterminals %d, terminals %d, states %d, columns %d, conflicts %d\n",
                g.numReglas(), g.noTerminales().totalElementos(), g.terminales().totalElementos(),
                int(g.listaEstados().size()), g.GetDimensionColumnasSLR(), int(g.conflictos().size()));
    if (!rechazo.isEmpty())
        std::printf("refused by %s\n", qPrintable(rechazo));
    std::printf("%-10s %10s %10s   (ms over %d runs)\n", "phase", "best", "median", vueltas);
    for (const fase& f : fases)
        std::printf("%-10s %10.3f %10.3f\n", f.nombre, *std::min_element(f.ms.begin(), f.ms.end()), mediana(f.ms));
    std::printf("%-10s %10.3f %10.3f\n", "total", *std::min_element(totales.begin(), totales.end()),
                mediana(totales));
}

/// Best and median of a step run vueltas times; the step returns "" or why
/// it failed.
bool mideTramo(const char* nombre, int vueltas, const std::function<QString()>& paso)
{
    std::vector<double> ms;
    for (int v = 0; v < vueltas; ++v) {
        QElapsedTimer reloj;
        reloj.start();
        const QString mensaje = paso();
        ms.push_back(reloj.nsecsElapsed() / 1e6);
        if (!mensaje.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", nombre, qPrintable(mensaje));
            return false;
        }
    }
    std::printf("%-22s %10.3f %10.3f\n", nombre, *std::min_element(ms.begin(), ms.end()), mediana(ms));
    return true;
}

/// Grammar source through the grammar-definition language, then the report
/// and the module of the grammar it gives.
bool mideFuente(const QString& ruta, int vueltas)
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(ruta));
        return false;
    }
    const QString fuente = QString::fromUtf8(fichero.readAll());
    std::printf("\ngrammar source: %s\n", qPrintable(ruta));
    std::printf("%-22s %10s %10s   (ms over %d runs)\n", "step", "best", "median", vueltas);

    pilaTokens lexerMeta;
    gramatica meta;
    bool bien = mideTramo("install language", vueltas, [&] {
        const QStringList m = lenguajeDeGramaticas::instala(lexerMeta, meta, lenguajeDeGramaticas::Cargador);
        return m.join(QLatin1Char(' '));
    });
    analizadorSLR analizador(lexerMeta, meta);
    bien = bien && mideTramo("parse source", vueltas, [&] {
        return analizador.analiza(fuente, false) ? QString() : analizador.GetmensajeError();
    });
    pilaTokens tokens;
    gramatica g;
    bien = bien && mideTramo("translate tree", vueltas, [&] {
        tokens.Inicializa();
        g.inicializaGramatica();
        QString aviso;
        lenguajeDeGramaticas::traduceArbolGramatica(*analizador.GetArbolSintactico(), g, tokens,
                                                   [&aviso](const QString& a) { aviso = a; });
        return aviso;
    });
    bien = bien && mideTramo("check and build", vueltas, [&] { return g.construye(); });
    bien = bien && mideTramo("load source (all)", vueltas, [&] {
        const lenguajeDeGramaticas::Carga carga = lenguajeDeGramaticas::cargaFuente(fuente, tokens, g);
        return carga.correcta ? QString() : carga.mensaje;
    });
    if (!bien)
        return false;
    std::printf("rules %d, tokens %d, states %d, columns %d\n", g.numReglas(), int(tokens.getNumTokensLenguaje()),
                int(g.listaEstados().size()), g.GetDimensionColumnasSLR());

    QTemporaryDir carpeta;
    QString destino = carpeta.path();
    bien = mideTramo("write report", vueltas, [&] { return informeGramatica::GuardaInforme(g, destino); });
    bien = bien && mideTramo("write module", vueltas, [&] {
        return moduloGramatica::GuardaModuloGramatica(g, QStringLiteral("MiniC"), tokens, destino);
    });
    if (bien) {
        std::printf("report %lld bytes, module %lld bytes\n",
                    QFileInfo(destino + informeGramatica::nombreArchivo()).size(),
                    QFileInfo(destino + QStringLiteral("MiniC.bas")).size());
    }
    return bien;
}

bool mideExpresiones(int lineas, int vueltas)
{
    pilaTokens lexer;
    gramatica g;
    lexer.SetER(QStringLiteral("[a-z][a-z0-9]*"), QStringLiteral("id"), true, false, QStringLiteral("nombre"),
                Lumora_ExpReg, 0, -1);
    lexer.SetER(QStringLiteral("[0-9]+"), QStringLiteral("num"), true, false, QStringLiteral("número"), Lumora_Numero,
                0, -1);
    for (const char* o : {"\\+", "\\*", "\\(", "\\)", "=", ";"})
        lexer.SetOperador(QString::fromLatin1(o), QString::fromLatin1(o).remove(QLatin1Char('\\')), false, QString());
    g.SetRegla(QStringLiteral("P"), QStringLiteral("S P | Ø"));
    g.SetRegla(QStringLiteral("S"), QStringLiteral("id = E ;"));
    g.SetRegla(QStringLiteral("E"), QStringLiteral("E + T | T"));
    g.SetRegla(QStringLiteral("T"), QStringLiteral("T * F | F"));
    g.SetRegla(QStringLiteral("F"), QStringLiteral("( E ) | id | num"));
    const QString fallo = g.construye();
    if (!fallo.isEmpty()) {
        std::fprintf(stderr, "expression grammar: %s\n", qPrintable(fallo));
        return false;
    }
    const QString texto = expresiones(lineas);
    std::printf("\nexpression text: %d lines, %d characters\n", lineas, int(texto.size()));
    std::printf("%-22s %10s %10s   (ms over %d runs)\n", "step", "best", "median", vueltas);

    lectorTokens lector(lexer);
    int tokens = 0;
    bool bien = mideTramo("scan", vueltas, [&] {
        lector.inicializa(texto);
        return QString();
    });
    bien = bien && mideTramo("scan and read tokens", vueltas, [&] {
        lector.inicializa(texto);
        tokens = 0;
        for (;;) {
            const parLT par = lector.Lex();
            if (par.GetToken() == lectorTokens::tokenError())
                return QStringLiteral("lexical error");
            if (par.GetToken() == lectorTokens::tokenFin())
                return QString();
            ++tokens;
        }
    });
    double primero = 0;
    {
        analizadorSLR analizador(lexer, g);
        QElapsedTimer reloj;
        reloj.start();
        const bool aceptado = analizador.analiza(texto);
        primero = reloj.nsecsElapsed() / 1e6;
        if (!aceptado) {
            std::fprintf(stderr, "parse: %s\n", qPrintable(analizador.GetmensajeError()));
            return false;
        }
        std::printf("%-22s %10.3f\n", "first parse", primero);
    }
    analizadorSLR analizador(lexer, g);
    bien = bien && mideTramo("parse again", vueltas, [&] {
        return analizador.analiza(texto) ? QString() : analizador.GetmensajeError();
    });
    // Each later parse next to the lexer's scan of the same text, so that
    // what the parse itself costs shows apart from the scan.
    std::vector<double> sinLexer;
    for (int v = 0; bien && v < vueltas; ++v) {
        QElapsedTimer reloj;
        reloj.start();
        lector.inicializa(texto);
        const double escaneo = reloj.nsecsElapsed() / 1e6;
        reloj.restart();
        bien = analizador.analiza(texto);
        sinLexer.push_back(reloj.nsecsElapsed() / 1e6 - escaneo);
    }
    if (bien)
        std::printf("%-22s %10.3f %10.3f\n", "parse again, no scan", *std::min_element(sinLexer.begin(), sinLexer.end()),
                    mediana(sinLexer));
    if (bien)
        std::printf("tokens %d, root %s with %d children\n", tokens,
                    qPrintable(analizador.GetArbolSintactico()->GetNomRegla()),
                    analizador.GetArbolSintactico()->GetNumHijos());
    return bien;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString ruta = args.size() > 1 ? args.at(1) : QStringLiteral(VESCORA_BENCH_GRAMATICA);
    const int vueltas = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 20;
    const int lineasExpresion = args.size() > 3 ? qMax(1, args.at(3).toInt()) : 10000;

    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(ruta));
        return 1;
    }
    QStringList lineas;
    QTextStream entrada(&fichero);
    entrada.setEncoding(QStringConverter::Utf8);
    while (!entrada.atEnd()) {
        const QString linea = entrada.readLine().trimmed();
        if (!linea.isEmpty() && !linea.startsWith(QLatin1Char('#')))
            lineas.append(linea);
    }

    mide(ruta, lineas, vueltas);
    QStringList cadena;
    for (int i = 1; i < 999; ++i)
        cadena << QStringLiteral("A%1 -> A%2 z").arg(i).arg(i + 1);
    cadena << QStringLiteral("A999 -> z");
    mide(QStringLiteral("chain of 999 rules, top-down"), cadena, qMin(vueltas, 3));
    std::reverse(cadena.begin(), cadena.end());
    mide(QStringLiteral("chain of 999 rules, bottom-up"), cadena, qMin(vueltas, 3));
    bool bien = mideFuente(QStringLiteral(VESCORA_BENCH_FUENTE), vueltas);
    bien = mideExpresiones(lineasExpresion, qMin(vueltas, 5)) && bien;
    return bien ? 0 : 1;
}
