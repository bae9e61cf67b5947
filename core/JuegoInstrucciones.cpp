/*
 * Builds the machine's 256-entry opcode table once and answers lookups and instruction texts from
 * it. construyeTabla starts every entry as an unknown byte that carries its own code, fills in the
 * 25 register moves from the movimientos grid and its matching texts, then copies each filas row
 * over its opcode. tabla keeps the result in a function-local static that is built on first use.
 * instruccion indexes that table, and texto fills a template's placeholders from the operand bytes
 * in memory order.
 */
#include "core/JuegoInstrucciones.h"
#include "platform/Hex.h"

namespace {

using O = Operacion;
using F = FormaOperando;
using E = EfectoFlags;

// Register indices 0 to 4, as Instruccion's origen and destino take them, with _ as -1 for no
// register. The E register is spelled R_E because E already names EfectoFlags in this namespace.
constexpr int A = 0, B = 1, C = 2, D = 3, R_E = 4, _ = -1;

// One opcode's entry in compact form: construyeTabla copies every field into the Instruccion at
// index codigo.
struct Fila {
    quint8 codigo;
    O operacion;
    const char* mnemonico;
    F operando;
    // origen and destino use the indices above or _; longitud counts the opcode plus its operand
    // bytes (2 for Byte, 3 for Palabra in every row).
    int origen, destino, longitud, clase;
    // Placeholders are filled by texto, so a template only names those its operand form supplies,
    // e.g. {b} for Byte rows and {w} or {t} for Palabra rows.
    const char* plantilla;
    E flags;
};

// Every opcode but the 25 register moves, which are built from their grid.
constexpr Fila filas[] = {
    {0x64, O::MVI, "MVI", F::Byte, _, A, 2, 5, "MVI {b}h, A", E::Ninguno},
    {0x60, O::MVI, "MVI", F::Byte, _, B, 2, 5, "MVI {b}h, B", E::Ninguno},
    {0x61, O::MVI, "MVI", F::Byte, _, C, 2, 5, "MVI {b}h, C", E::Ninguno},
    {0x62, O::MVI, "MVI", F::Byte, _, D, 2, 5, "MVI {b}h, D", E::Ninguno},
    {0x63, O::MVI, "MVI", F::Byte, _, R_E, 2, 5, "MVI {b}h, E", E::Ninguno},
    {0x65, O::MVI_SP, "MVI", F::Palabra, _, _, 3, 5, "MVI {w}h, SP", E::Ninguno},
    {0x55, O::PUSH, "PUSH", F::Ninguno, A, _, 1, 12, "PUSH A", E::Ninguno},
    {0x56, O::PUSH, "PUSH", F::Ninguno, B, _, 1, 12, "PUSH B", E::Ninguno},
    {0x57, O::PUSH, "PUSH", F::Ninguno, C, _, 1, 12, "PUSH C", E::Ninguno},
    {0x58, O::PUSH, "PUSH", F::Ninguno, D, _, 1, 12, "PUSH D", E::Ninguno},
    {0x59, O::PUSH, "PUSH", F::Ninguno, R_E, _, 1, 12, "PUSH E", E::Ninguno},
    {0x50, O::PUSHF, "PUSHF", F::Ninguno, _, _, 1, 12, "PUSHF", E::Ninguno},
    {0x51, O::POPF, "POPF", F::Ninguno, _, _, 1, 12, "POPF", E::Todos},
    {0x5A, O::POP, "POP", F::Ninguno, _, A, 1, 13, "POP A", E::Ninguno},
    {0x5B, O::POP, "POP", F::Ninguno, _, B, 1, 13, "POP B", E::Ninguno},
    {0x5C, O::POP, "POP", F::Ninguno, _, C, 1, 13, "POP C", E::Ninguno},
    {0x5D, O::POP, "POP", F::Ninguno, _, D, 1, 13, "POP D", E::Ninguno},
    {0x5E, O::POP, "POP", F::Ninguno, _, R_E, 1, 13, "POP E", E::Ninguno},
    {0x7A, O::CALL, "CALL", F::Palabra, _, _, 3, 16, "CALL [{t}h]", E::Ninguno},
    {0x7B, O::RET, "RET", F::Ninguno, _, _, 1, 17, "RET", E::Ninguno},
    {0x7C, O::IRET, "IRET", F::Ninguno, _, _, 1, 17, "IRET", E::Todos},
    {0x54, O::INT, "INT", F::Byte, _, _, 2, 14, "INT {n}", E::Ninguno},
    {0x72, O::JZ, "JZ", F::Palabra, _, _, 3, 7, "JZ [{t}h]", E::Ninguno},
    {0x73, O::JC, "JC", F::Palabra, _, _, 3, 7, "JC [{t}h]", E::Ninguno},
    {0x75, O::JO, "JO", F::Palabra, _, _, 3, 7, "JO [{t}h]", E::Ninguno},
    {0x74, O::JMP, "JMP", F::Palabra, _, _, 3, 7, "JMP [{t}h]", E::Ninguno},
    {0x70, O::LDA, "LDA", F::Palabra, _, A, 3, 6, "LDA {w}h", E::Ninguno},
    {0x71, O::STA, "STA", F::Palabra, A, _, 3, 6, "STA {w}h", E::Ninguno},
    {0xB0, O::LDAX, "LDAX", F::Ninguno, _, A, 1, 6, "LDAX", E::Ninguno},
    {0x90, O::STAX, "STAX", F::Ninguno, A, _, 1, 6, "STAX", E::Ninguno},
    {0x45, O::ADD, "ADD", F::Ninguno, A, A, 1, 1, "ADD A", E::ALU},
    {0x30, O::ADD, "ADD", F::Ninguno, B, A, 1, 1, "ADD B", E::ALU},
    {0x31, O::ADD, "ADD", F::Ninguno, C, A, 1, 1, "ADD C", E::ALU},
    {0x32, O::ADD, "ADD", F::Ninguno, D, A, 1, 1, "ADD D", E::ALU},
    {0x33, O::ADD, "ADD", F::Ninguno, R_E, A, 1, 1, "ADD E", E::ALU},
    {0x46, O::SUB, "SUB", F::Ninguno, A, A, 1, 2, "SUB A", E::ALU},
    {0x18, O::SUB, "SUB", F::Ninguno, B, A, 1, 2, "SUB B", E::ALU},
    {0x19, O::SUB, "SUB", F::Ninguno, C, A, 1, 2, "SUB C", E::ALU},
    {0x1A, O::SUB, "SUB", F::Ninguno, D, A, 1, 2, "SUB D", E::ALU},
    {0x1B, O::SUB, "SUB", F::Ninguno, R_E, A, 1, 2, "SUB E", E::ALU},
    {0x47, O::CMP, "CMP", F::Ninguno, A, _, 1, 3, "CMP A", E::ALU},
    {0x1C, O::CMP, "CMP", F::Ninguno, B, _, 1, 3, "CMP B", E::ALU},
    {0x1D, O::CMP, "CMP", F::Ninguno, C, _, 1, 3, "CMP C", E::ALU},
    {0x1E, O::CMP, "CMP", F::Ninguno, D, _, 1, 3, "CMP D", E::ALU},
    {0x1F, O::CMP, "CMP", F::Ninguno, R_E, _, 1, 3, "CMP E", E::ALU},
    {0x4B, O::INR, "INR", F::Ninguno, A, A, 1, 1, "INR A", E::ALU},
    {0x2C, O::INR, "INR", F::Ninguno, B, B, 1, 1, "INR B", E::ALU},
    {0x2D, O::INR, "INR", F::Ninguno, C, C, 1, 1, "INR C", E::ALU},
    {0x2E, O::INR, "INR", F::Ninguno, D, D, 1, 1, "INR D", E::ALU},
    {0x2F, O::INR, "INR", F::Ninguno, R_E, R_E, 1, 1, "INR E", E::ALU},
    {0xA0, O::DER, "DER", F::Ninguno, A, A, 1, 2, "DER A", E::ALU},
    {0xA1, O::DER, "DER", F::Ninguno, B, B, 1, 2, "DER B", E::ALU},
    {0xA2, O::DER, "DER", F::Ninguno, C, C, 1, 2, "DER C", E::ALU},
    {0xA3, O::DER, "DER", F::Ninguno, D, D, 1, 2, "DER D", E::ALU},
    {0xA4, O::DER, "DER", F::Ninguno, R_E, R_E, 1, 2, "DER E", E::ALU},
    {0x48, O::ANA, "ANA", F::Ninguno, A, A, 1, 4, "ANA A", E::Logica},
    {0x20, O::ANA, "ANA", F::Ninguno, B, A, 1, 4, "ANA B", E::Logica},
    {0x21, O::ANA, "ANA", F::Ninguno, C, A, 1, 4, "ANA C", E::Logica},
    {0x22, O::ANA, "ANA", F::Ninguno, D, A, 1, 4, "ANA D", E::Logica},
    {0x23, O::ANA, "ANA", F::Ninguno, R_E, A, 1, 4, "ANA E", E::Logica},
    {0x49, O::ORA, "ORA", F::Ninguno, A, A, 1, 4, "ORA A", E::Logica},
    {0x24, O::ORA, "ORA", F::Ninguno, B, A, 1, 4, "ORA B", E::Logica},
    {0x25, O::ORA, "ORA", F::Ninguno, C, A, 1, 4, "ORA C", E::Logica},
    {0x26, O::ORA, "ORA", F::Ninguno, D, A, 1, 4, "ORA D", E::Logica},
    {0x27, O::ORA, "ORA", F::Ninguno, R_E, A, 1, 4, "ORA E", E::Logica},
    {0x4A, O::XRA, "XRA", F::Ninguno, A, A, 1, 4, "XRA A", E::Logica},
    {0x28, O::XRA, "XRA", F::Ninguno, B, A, 1, 4, "XRA B", E::Logica},
    {0x29, O::XRA, "XRA", F::Ninguno, C, A, 1, 4, "XRA C", E::Logica},
    {0x2A, O::XRA, "XRA", F::Ninguno, D, A, 1, 4, "XRA D", E::Logica},
    {0x2B, O::XRA, "XRA", F::Ninguno, R_E, A, 1, 4, "XRA E", E::Logica},
    {0x35, O::ADI, "ADI", F::Byte, _, A, 2, 1, "ADI {b}h", E::ALU},
    {0x36, O::SUI, "SUI", F::Byte, _, A, 2, 2, "SUI {b}h", E::ALU},
    {0x37, O::CPI, "CPI", F::Byte, _, _, 2, 3, "CPI {b}h", E::ALU},
    {0x68, O::ANI, "ANI", F::Byte, _, A, 2, 4, "ANI {b}h", E::Logica},
    {0x69, O::ORI, "ORI", F::Byte, _, A, 2, 4, "ORI {b}h", E::Logica},
    {0x6A, O::XRI, "XRI", F::Byte, _, A, 2, 4, "XRI {b}h", E::Logica},
    {0x80, O::CMA, "CMA", F::Ninguno, A, A, 1, 4, "CMA", E::Logica},
    {0x52, O::IN, "IN", F::Byte, _, _, 2, 18, "IN {n}", E::Ninguno},
    {0x53, O::OUT, "OUT", F::Byte, A, _, 2, 19, "OUT {n}", E::Ninguno},
    {0x81, O::LFA, "LFA", F::Ninguno, _, A, 1, 8, "LFA", E::Ninguno},
    {0x82, O::SFA, "SFA", F::Ninguno, A, _, 1, 8, "SFA", E::SinFI},
    {0xAA, O::STI, "STI", F::Ninguno, _, _, 1, 8, "STI", E::SoloFI},
    {0xAB, O::CLI, "CLI", F::Ninguno, _, _, 1, 8, "CLI", E::SoloFI},
    {0xFF, O::NOP, "NOP", F::Ninguno, _, _, 1, 15, "NOP", E::Ninguno},
};

// MOV source (row) into destination (column), registers A to E.
constexpr quint8 movimientos[5][5] = {
    {0x44, 0x40, 0x41, 0x42, 0x43},
    {0x00, 0x04, 0x08, 0x0C, 0x10},
    {0x01, 0x05, 0x09, 0x0D, 0x11},
    {0x02, 0x06, 0x0A, 0x0E, 0x12},
    {0x03, 0x07, 0x0B, 0x0F, 0x13},
};

// Texts of the moves, indexed like the grid; 03 has no blank after its comma.
const char* const textosMov[5][5] = {
    {"MOV A, A", "MOV A, B", "MOV A, C", "MOV A, D", "MOV A, E"},
    {"MOV B, A", "MOV B, B", "MOV B, C", "MOV B, D", "MOV B, E"},
    {"MOV C, A", "MOV C, B", "MOV C, C", "MOV C, D", "MOV C, E"},
    {"MOV D, A", "MOV D, B", "MOV D, C", "MOV D, D", "MOV D, E"},
    {"MOV E,A", "MOV E, B", "MOV E, C", "MOV E, D", "MOV E, E"},
};

// Fills the table in three passes whose order matters: defaults, then moves, then the filas rows,
// so a code listed in both the grid and filas would keep the filas entry.
std::array<Instruccion, 256> construyeTabla()
{
    // Value-initialisation gives every entry Instruccion's defaults: Desconocida, class 10, one
    // byte long and the "Código erroneo ({c}h)" template, so any byte that neither pass touches
    // stays an unknown code.
    std::array<Instruccion, 256> t{};
    for (int c = 0; c < 256; ++c)
        t[c].codigo = quint8(c);
    for (int s = 0; s < 5; ++s)
        for (int d = 0; d < 5; ++d) {
            // The grid's row is the source and its column the destination, so movimientos[1][0],
            // 00h, becomes MOV with origen B and destino A.
            Instruccion& i = t[movimientos[s][d]];
            i.operacion = O::MOV;
            i.mnemonico = "MOV";
            i.origen = s;
            i.destino = d;
            i.longitud = 1;
            i.clase = 5;
            // MOV entries keep the default operand form (none) and the default flag effect (none)
            // from the first pass.
            i.plantilla = textosMov[s][d];
        }
    for (const Fila& f : filas) {
        // Every field of the entry is overwritten here, unlike the move pass, which relies on the
        // defaults for operando and flags.
        Instruccion& i = t[f.codigo];
        i.operacion = f.operacion;
        i.mnemonico = f.mnemonico;
        i.operando = f.operando;
        i.origen = f.origen;
        i.destino = f.destino;
        i.longitud = f.longitud;
        i.clase = f.clase;
        i.plantilla = f.plantilla;
        i.flags = f.flags;
    }
    return t;
}

} // namespace

// The table is built on the first call only; C++ makes that initialisation run once even with
// concurrent callers, and every later call returns a reference to the same array.
const std::array<Instruccion, 256>& JuegoInstrucciones::tabla()
{
    static const std::array<Instruccion, 256> t = construyeTabla();
    return t;
}

// Any byte is a valid index, so this never fails: an unknown byte gives its default entry, which
// valida() reports as false.
const Instruccion& JuegoInstrucciones::instruccion(quint8 codigo)
{
    return tabla()[codigo];
}

// Maps 0 to 4 onto A to E by adding to 'A'; the index is not checked, so callers pass only a
// register index, never the -1 of "no register".
QChar JuegoInstrucciones::letraRegistro(int registro)
{
    return QChar(u'A' + registro);
}

// Replaces every placeholder whether or not the template has it, and replace does nothing when one
// is absent. Example: JMP (74h) with bytes 34h and 12h gives palabra 1234h, and {t} becomes 1235h,
// so the text reads "JMP [1235h]".
QString JuegoInstrucciones::texto(quint8 codigo, quint8 primero, quint8 segundo)
{
    const Instruccion& i = instruccion(codigo);
    // The operand is little-endian: primero is the low byte, so LDA with bytes 00h and FFh gives
    // FF00h.
    const unsigned palabra = unsigned(segundo) << 8 | primero;
    QString t = QString::fromUtf8(i.plantilla);
    t.replace(QStringLiteral("{b}"), Hex::texto(primero, 2));
    t.replace(QStringLiteral("{w}"), Hex::texto(palabra, 4));
    // The jump target is the word plus 1, masked to 16 bits, so a word of FFFFh shows as 0000h
    // rather than 10000h.
    t.replace(QStringLiteral("{t}"), Hex::texto((palabra + 1) & 0xFFFF, 4));
    // Decimal, not hex: INT with byte 21h shows as "INT 33".
    t.replace(QStringLiteral("{n}"), QString::number(primero));
    t.replace(QStringLiteral("{c}"), Hex::texto(codigo, 2));
    return t;
}
