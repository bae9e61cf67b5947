// The text control with a long text.
//
// 1. Loading 10,000 lines into a shown control, then typing into the middle
//    of it key by key, every key going through the whole editing pipeline
//    (line tracking, undo snapshot, events), colouring off.
// 2. The same text under the assembly language's 58 token definitions:
//    colouring it all, typing into its middle with colouring on (a line is
//    painted plain when editing starts on it and coloured when the caret
//    leaves it), one undo and one redo, and what the undo snapshots of 100
//    edits hold.
// 3. Parsing a 10,000-line text of a small expression language into its
//    syntax tree.
//
// Prints each figure against its goal. Arguments: the number of lines
// (10000), then the number of keys (400). Runs on any platform plugin;
// offscreen by default.
#include "grammar/Arbol.h"
#include "textcontrol/logica/HistorialUndo.h"
#include "textcontrol/Lumora.h"
#include "textcontrol/SuperficieTexto.h"
#include "grammar/TipoExpReg.h"
#include "bench/textoExpresiones.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// An assembly program: labels, instructions, data and comments.
QString programa(int lineas)
{
    QStringList texto;
    texto.reserve(lineas);
    for (int i = 0; i < lineas; ++i) {
        switch (i % 6) {
        case 0: texto << QStringLiteral("etiqueta%1:").arg(i); break;
        case 1: texto << QStringLiteral("    MOV A, %1h").arg(i % 256, 2, 16, QLatin1Char('0')); break;
        case 2: texto << QStringLiteral("    ADD A, B        ; suma %1").arg(i); break;
        case 3: texto << QStringLiteral("    JZ etiqueta%1").arg(i - 3); break;
        case 4: texto << QStringLiteral("    STA [1%1h]").arg(i % 4096, 3, 16, QLatin1Char('0')); break;
        default: texto << QStringLiteral("    MVI C, 'x'      ; 1011b"); break;
        }
    }
    return texto.join(QStringLiteral("\r\n"));
}

// The assembly language's token definitions, in the order the assembler
// editor gives them to its control.
void cargaEnsamblador(Lumora& c)
{
    c.SetER(QStringLiteral(";.*"), QStringLiteral("comentarioLinea"), true, Lumora_ComentarioLinea, QString(), 0, 0);
    c.SetER(QStringLiteral("(\\n|$)"), QStringLiteral("nuevaLinea"), true, Lumora_ExpReg,
            QStringLiteral("salto de línea o final de fichero"), 0, -1);
    c.SetER(QStringLiteral("'[^']'"), QStringLiteral("caracter"), true, Lumora_Caracter, QStringLiteral("caracter"),
            0, 0);
    c.SetER(QStringLiteral("'[^']+'"), QStringLiteral("cadena"), true, Lumora_Cadena,
            QStringLiteral("cadena de caracteres"), 0, 0);
    for (const char* r : {"A", "B", "C", "D", "E", "SP"})
        c.SetER(QString::fromLatin1(r), QString::fromLatin1(r).toLower(), true, Lumora_AutoExpReg, QString(), 0, -1);
    c.SetER(QStringLiteral("\\["), QStringLiteral("lpar"), true, Lumora_Operador, QString(), 0, 0);
    c.SetER(QStringLiteral("\\]"), QStringLiteral("rpar"), true, Lumora_Operador, QString(), 0, 0);
    c.SetER(QStringLiteral(","), QStringLiteral("coma"), true, Lumora_Operador, QString(), 0, 0);
    for (const char* k : {"LDA", "STA", "LDAX", "STAX", "LFA",  "SFA", "MOV", "MVI", "PUSH", "POP", "PUSHF",
                          "POPF", "ADD", "ADI", "INR", "DER", "SUB", "SUI", "CMP", "CPI", "ANA", "ANI",
                          "ORA", "ORI", "XRA", "XRI", "CMA", "JMP", "JZ", "JO", "JC", "CALL", "RET",
                          "INT", "IRET", "CLI", "STI", "NOP", "IN", "OUT", "DEFINE"})
        c.SetER(QString::fromLatin1(k), QString::fromLatin1(k).toLower(), true, Lumora_PalabraReservada, QString(),
                0, 0);
    c.SetER(QStringLiteral("([01]+b|[0-7]+o|[0-9]+d|[0-9A-Fa-f]+h)"), QStringLiteral("numero"), true, Lumora_Numero,
            QStringLiteral("expresión numérica"), 0, 0);
    c.SetER(QStringLiteral("[A-Za-zÑñ_]([0-9]|[A-Za-zÑñ_])*"), QStringLiteral("id"), true, Lumora_ExpReg,
            QStringLiteral("identificador"), 0, -1);
    c.SetER(QStringLiteral("([0-9A-Fa-f]+)"), QStringLiteral("numero"), true, Lumora_Numero,
            QStringLiteral("expresión numérica"), 0, 0);
    c.SetER(QStringLiteral("[A-Za-zÑñ_]([0-9]|[A-Za-zÑñ_])*:"), QStringLiteral("etiqueta"), true, Lumora_Etiqueta,
            QStringLiteral("etiqueta"), 0, 0);
}

void cargaExpresiones(Lumora& c)
{
    c.SetER(QStringLiteral("[a-z][a-z0-9]*"), QStringLiteral("id"), true, Lumora_ExpReg, QStringLiteral("nombre"));
    c.SetER(QStringLiteral("[0-9]+"), QStringLiteral("num"), true, Lumora_Numero, QStringLiteral("número"));
    c.SetOperador(QStringLiteral("\\+"), QStringLiteral("+"));
    c.SetOperador(QStringLiteral("\\*"), QStringLiteral("*"));
    c.SetOperador(QStringLiteral("\\("), QStringLiteral("("));
    c.SetOperador(QStringLiteral("\\)"), QStringLiteral(")"));
    c.SetOperador(QStringLiteral("="), QStringLiteral("="));
    c.SetOperador(QStringLiteral(";"), QStringLiteral(";"));
    c.SetRegla(QStringLiteral("P -> S P | Ø"));
    c.SetRegla(QStringLiteral("S -> id = E ;"));
    c.SetRegla(QStringLiteral("E -> E + T | T"));
    c.SetRegla(QStringLiteral("T -> T * F | F"));
    c.SetRegla(QStringLiteral("F -> ( E ) | id | num"));
}

// One key pressed and released on the text box.
void tecla(QWidget* destino, Qt::Key codigo, const QString& texto)
{
    QKeyEvent abajo(QEvent::KeyPress, codigo, Qt::NoModifier, texto);
    QKeyEvent arriba(QEvent::KeyRelease, codigo, Qt::NoModifier, texto);
    QApplication::sendEvent(destino, &abajo);
    QApplication::sendEvent(destino, &arriba);
}

struct Cifras
{
    double media = 0;
    double p95 = 0; ///< 95 in 100 take no longer
    double maxima = 0;
};

Cifras cifras(std::vector<double> tiempos)
{
    Cifras c;
    for (double t : tiempos)
        c.media += t;
    c.media /= double(tiempos.size());
    std::sort(tiempos.begin(), tiempos.end());
    c.p95 = tiempos.at(std::min(tiempos.size() - 1, tiempos.size() * 95 / 100));
    c.maxima = tiempos.back();
    return c;
}

// Types teclas keys into the middle of the text: the end of the middle
// line, then letters, with an Enter (a new, indented line) every 20 keys.
// Returns the time of each key alone and with the repaint that follows it.
std::pair<Cifras, Cifras> teclea(Lumora& control, int lineas, int teclas)
{
    SuperficieTexto& caja = control.texto();
    caja.setFocus();
    control.setSelStart(caja.indiceLinea(lineas / 2 + 1) + caja.textoLinea(lineas / 2 + 1).size());
    std::vector<double> soloTecla;
    std::vector<double> conPintado;
    QElapsedTimer reloj;
    for (int i = 0; i < teclas; ++i) {
        const bool enter = i % 20 == 19;
        reloj.restart();
        if (enter)
            tecla(&caja, Qt::Key_Return, QStringLiteral("\r"));
        else
            tecla(&caja, Qt::Key(Qt::Key_A + i % 26), QString(QLatin1Char(char('a' + i % 26))));
        soloTecla.push_back(reloj.nsecsElapsed() / 1e6);
        QApplication::processEvents();
        conPintado.push_back(reloj.nsecsElapsed() / 1e6);
    }
    return {cifras(soloTecla), cifras(conPintado)};
}

double mb(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lineas = argc > 1 ? QString::fromLatin1(argv[1]).toInt() : 10000;
    const int teclas = argc > 2 ? QString::fromLatin1(argv[2]).toInt() : 400;

    QWidget ventana;
    ventana.resize(800, 600);
    Lumora control(&ventana);
    control.setGeometry(0, 0, 800, 600);
    ventana.show();
    QApplication::processEvents();
    const QString texto = programa(lineas);

    // 1. Load and type, colouring off.
    QElapsedTimer reloj;
    reloj.start();
    control.setText(texto);
    const double carga = reloj.nsecsElapsed() / 1e6;
    QApplication::processEvents();
    const double cargaPintada = reloj.nsecsElapsed() / 1e6;
    const auto [k, p] = teclea(control, lineas, teclas);

    std::printf("lines: %d (%d characters)\n", lineas, int(texto.size()));
    std::printf("load: %.1f ms; with the first paint: %.1f ms (goal 200 ms)\n", carga, cargaPintada);
    std::printf("keystroke, colouring off (%d keys): mean %.3f ms, 95%% %.3f ms, max %.3f ms (goal 5 ms)\n", teclas,
                k.media, k.p95, k.maxima);
    std::printf("keystroke with repaint: mean %.3f ms, 95%% %.3f ms, max %.3f ms\n", p.media, p.p95, p.maxima);

    // 2. The assembly language: colour it all, type, undo, redo.
    cargaEnsamblador(control);
    control.setColorear(true);
    control.setText(texto);
    QApplication::processEvents();
    reloj.restart();
    control.ColoreaTodo();
    const double coloreado = reloj.nsecsElapsed() / 1e6;
    QApplication::processEvents();
    const double coloreadoPintado = reloj.nsecsElapsed() / 1e6;
    std::printf("token definitions: %d\n", control.lenguaje().lexico.getNumTokensLenguaje());
    std::printf("ColoreaTodo: %.1f ms; with the paint: %.1f ms (goal 500 ms)\n", coloreado, coloreadoPintado);

    control.InicializaUndosYRedos();
    const auto [kc, pc] = teclea(control, lineas, teclas);
    std::printf("keystroke, colouring on (%d keys): mean %.3f ms, 95%% %.3f ms, max %.3f ms (goal 5 ms)\n", teclas,
                kc.media, kc.p95, kc.maxima);
    std::printf("keystroke with repaint: mean %.3f ms, 95%% %.3f ms, max %.3f ms\n", pc.media, pc.p95, pc.maxima);

    const int veces = 20;
    std::vector<double> deshechos;
    std::vector<double> rehechos;
    for (int i = 0; i < veces; ++i) {
        reloj.restart();
        control.Undo();
        deshechos.push_back(reloj.nsecsElapsed() / 1e6);
    }
    for (int i = 0; i < veces; ++i) {
        reloj.restart();
        control.Redo();
        rehechos.push_back(reloj.nsecsElapsed() / 1e6);
    }
    const Cifras u = cifras(deshechos);
    const Cifras r = cifras(rehechos);
    std::printf("undo (%d): mean %.3f ms, max %.3f ms; redo: mean %.3f ms, max %.3f ms (goal 50 ms)\n", veces,
                u.media, u.maxima, r.media, r.maxima);

    // What the snapshots of 100 edits hold, against 100 whole copies.
    control.InicializaUndosYRedos();
    teclea(control, lineas, 100);
    const HistorialUndo& historial = control.historial();
    const qint64 copia = qint64(control.Text().size()) * 2;
    std::printf("undo snapshots of 100 edits: %d snapshots, %.2f MB held (100 whole copies: %.1f MB; goal 50 MB)\n",
                int(historial.listaUndo.size()), mb(historial.bytesRetenidos()),
                mb(copia * historial.listaUndo.size()));

    // 3. Parse a long expression text.
    Lumora analizador;
    cargaExpresiones(analizador);
    reloj.restart();
    const bool construido = analizador.GeneraCompilador();
    const double construccion = reloj.nsecsElapsed() / 1e6;
    const QString fuente = expresiones(lineas);
    analizador.setText(fuente);
    reloj.restart();
    const bool aceptado = analizador.ConstruyeArbolSintactico();
    const double analisis = reloj.nsecsElapsed() / 1e6;
    std::printf("expression grammar built: %s in %.1f ms\n", construido ? "yes" : "no", construccion);
    std::printf("parse of %d lines (%d characters): %s in %.1f ms (goal 200 ms); tree root %s with %d children\n",
                lineas, int(fuente.size()), aceptado ? "accepted" : "refused", analisis,
                qPrintable(analizador.GetArbolSintactico()->GetNomRegla()),
                analizador.GetArbolSintactico()->GetNumHijos());
    if (!aceptado)
        std::printf("  %s\n", qPrintable(analizador.GetmensajeError()));
    return 0;
}
