/*
 * Turns the instruction table into HTML rows and splices them into a help template.
 * tablaInstrucciones keeps the valid entries and orders them by operation. For each entry it fills
 * the register placeholders of the effect text, asks the disassembler for the statement with
 * italic operand names, and adds the opcode in hex, the length and the flags text. pagina performs
 * the splice only when the template holds exactly one mark.
 */
#include "panel/ayuda/GeneradorAyuda.h"

#include "core/Desensamblador.h"
#include "platform/Hex.h"
#include "core/JuegoInstrucciones.h"

#include <algorithm>
#include <vector>

// An HTML comment, so a template shown without the splice keeps the mark out of sight.
const QString GeneradorAyuda::marcaInstrucciones = QStringLiteral("<!--INSTRUCCIONES-->");

namespace {

// What each operation does; {s} is the register read, {d} the register written.
QString efecto(Operacion o)
{
    switch (o) {
    // The placeholders are filled in tablaInstrucciones from the entry's source and destination
    // registers. Texts without placeholders, such as NOP's, pass through unchanged.
    case Operacion::MOV: return QStringLiteral("Copia {s} en {d}");
    case Operacion::MVI: return QStringLiteral("Carga el valor <i>nn</i> en {d}");
    case Operacion::MVI_SP: return QStringLiteral("Carga el valor <i>nnnn</i> en SP");
    case Operacion::PUSH: return QStringLiteral("Guarda {s} en la pila");
    case Operacion::PUSHF: return QStringLiteral("Guarda en la pila los indicadores (RF)");
    case Operacion::POPF: return QStringLiteral("Saca de la pila los indicadores");
    case Operacion::POP: return QStringLiteral("Saca de la pila un byte y lo lleva a {d}");
    case Operacion::CALL: return QStringLiteral("Guarda la dirección de vuelta y salta a la subrutina");
    case Operacion::RET: return QStringLiteral("Vuelve de una subrutina");
    case Operacion::IRET: return QStringLiteral("Vuelve de una interrupción y recupera los indicadores");
    case Operacion::INT:
        return QStringLiteral("Guarda RF y la dirección de vuelta y salta a la rutina <i>nn</i> "
                              "de la tabla de vectores (0000h a 0041h)");
    case Operacion::JZ: return QStringLiteral("Salta si FZ = 1");
    case Operacion::JC: return QStringLiteral("Salta si FC = 1");
    case Operacion::JO: return QStringLiteral("Salta si FO = 1");
    case Operacion::JMP: return QStringLiteral("Salta siempre");
    case Operacion::LDA: return QStringLiteral("A := memoria[<i>nnnn</i>]");
    case Operacion::STA: return QStringLiteral("memoria[<i>nnnn</i>] := A");
    case Operacion::LDAX: return QStringLiteral("A := memoria[D·256 + E]");
    case Operacion::STAX: return QStringLiteral("memoria[D·256 + E] := A");
    case Operacion::ADD: return QStringLiteral("A := A + {s}");
    case Operacion::SUB: return QStringLiteral("A := A − {s}");
    case Operacion::CMP: return QStringLiteral("Compara A con {s} (A − {s}, solo indicadores)");
    case Operacion::INR: return QStringLiteral("{d} := {d} + 1");
    case Operacion::DER: return QStringLiteral("{d} := {d} − 1");
    case Operacion::ANA: return QStringLiteral("A := A AND {s}");
    case Operacion::ORA: return QStringLiteral("A := A OR {s}");
    case Operacion::XRA: return QStringLiteral("A := A XOR {s}");
    case Operacion::ADI: return QStringLiteral("A := A + <i>nn</i>");
    case Operacion::SUI: return QStringLiteral("A := A − <i>nn</i>");
    case Operacion::CPI: return QStringLiteral("Compara A con <i>nn</i> (solo indicadores)");
    case Operacion::ANI: return QStringLiteral("A := A AND <i>nn</i>");
    case Operacion::ORI: return QStringLiteral("A := A OR <i>nn</i>");
    case Operacion::XRI: return QStringLiteral("A := A XOR <i>nn</i>");
    case Operacion::CMA: return QStringLiteral("A := NOT A");
    case Operacion::IN: return QStringLiteral("Pide un valor al periférico del puerto <i>nn</i>; su respuesta llega a A");
    case Operacion::OUT: return QStringLiteral("Envía A al periférico del puerto <i>nn</i>");
    case Operacion::LFA: return QStringLiteral("A := FZ + 2·FC + 4·FO");
    case Operacion::SFA: return QStringLiteral("Fija FZ, FC y FO a partir de A");
    case Operacion::STI: return QStringLiteral("Permite las interrupciones (FI := 1)");
    case Operacion::CLI: return QStringLiteral("Impide las interrupciones (FI := 0)");
    case Operacion::NOP: return QStringLiteral("No hace nada");
    case Operacion::Desconocida: break;
    }
    // Desconocida, and any value no case names, gives an empty string, which leaves the row's
    // effect cell empty.
    return {};
}

QString indicadores(EfectoFlags f)
{
    switch (f) {
    case EfectoFlags::Ninguno: return QStringLiteral("—");
    case EfectoFlags::ALU: return QStringLiteral("FZ FC FO");
    case EfectoFlags::Logica: return QStringLiteral("FZ (FC y FO a 0)");
    case EfectoFlags::Todos: return QStringLiteral("FZ FC FO FI");
    // ALU and SinFI give the same text, so the rows do not tell these two apart.
    case EfectoFlags::SinFI: return QStringLiteral("FZ FC FO");
    case EfectoFlags::SoloFI: return QStringLiteral("FI");
    }
    // Reached only for a value none of the cases names; the flags cell is then empty.
    return {};
}

} // namespace

QString GeneradorAyuda::tablaInstrucciones()
{
    // Grouped by operation, each group in opcode order.
    std::vector<const Instruccion*> filas;
    // Entries whose valida is false get no row.
    for (const Instruccion& i : JuegoInstrucciones::tabla())
        if (i.valida())
            filas.push_back(&i);
    // stable_sort, rather than sort, is what keeps entries of the same operation in the order
    // tabla() lists them. The groups themselves follow the order in which Operacion declares its
    // values.
    std::stable_sort(filas.begin(), filas.end(),
                     [](const Instruccion* a, const Instruccion* b) { return a->operacion < b->operacion; });
    QString t;
    for (const Instruccion* fila : filas) {
        const Instruccion& i = *fila;
        QString que = efecto(i.operacion);
        // A negative origen or destino means the entry has no such register, and the placeholder
        // is left as written.
        if (i.origen >= 0)
            que.replace(QStringLiteral("{s}"), JuegoInstrucciones::letraRegistro(i.origen));
        if (i.destino >= 0)
            que.replace(QStringLiteral("{d}"), JuegoInstrucciones::letraRegistro(i.destino));
        // Both of the last two operand names are the same italic nnnn, while the one-byte operand
        // reads nn.
        const QString sentencia = Desensamblador::lineaConOperandos(
            i.codigo, QStringLiteral("<i>nn</i>"), QStringLiteral("<i>nnnn</i>"), QStringLiteral("<i>nnnn</i>"));
        // Passing all five values in one arg call substitutes them in a single pass, so a % sign
        // inside a value is never taken as a placeholder.
        t += QStringLiteral("<tr><td>%1</td><td><code>%2</code></td><td>%3</td><td>%4</td><td>%5</td></tr>\n")
                 .arg(Hex::texto(i.codigo, 2), sentencia,
                      QString::number(i.longitud), que, indicadores(i.flags));
    }
    return t;
}

QString GeneradorAyuda::pagina(const QString& plantilla)
{
    // count gives 0 for a template without the mark and more than 1 for a repeated mark. Both
    // cases return an empty page, rather than a page with no table or with the table pasted twice.
    if (plantilla.count(marcaInstrucciones) != 1)
        return {};
    QString p = plantilla;
    p.replace(marcaInstrucciones, tablaInstrucciones());
    return p;
}
