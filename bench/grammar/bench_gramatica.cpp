// Builds the SLR table of a grammar phase by phase and prints the time of
// each phase (best and median of several runs): the grammar of a file, then
// a chain of 999 rules A1 -> A2 z, A2 -> A3 z, ..., A999 -> z written
// top-down and the same chain written bottom-up. The grammar file holds one
// rule group per line, "Left -> alternatives"; lines starting with # are
// comments. Usage: bench_gramatica [grammar file] [runs]
#include "gramatica.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString ruta = args.size() > 1 ? args.at(1) : QStringLiteral(VESCORA_BENCH_GRAMATICA);
    const int vueltas = args.size() > 2 ? qMax(1, args.at(2).toInt()) : 20;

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
    return 0;
}
