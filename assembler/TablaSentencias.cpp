/*
 * Holds the fixed list of assembler statements and the opcode lookups built from the instruction
 * set. reconoce tries the statements in list order and returns the first whose mnemonic and
 * operand shape fit the text. codigo and codigoMov turn an operation and register numbers (0 to 4
 * for A to E, as registro gives them) into an opcode, through tables filled once from
 * JuegoInstrucciones::tabla.
 */
#include "assembler/TablaSentencias.h"

#include <array>

// The CR LF splits each message into two lines.
const QString TablaSentencias::mensajeRangoSP =
    QStringLiteral("El número a mover ha de encontrarse \r\ndentro del rango de 0000h a FFFFh");

namespace {

using O = Operacion;
using F = FormaSentencia;

const QString rangoByte = QStringLiteral("El número a mover ha de encontrarse \r\ndentro del rango de 00h a FFh");
const QString rangoInt =
    QStringLiteral("El número de interrupción ha de estar\r\ncomprendido desde 0 a 31 (00h a 1Fh).");
const QString rangoPuerto = QStringLiteral("El número de puerto ha de estar comprendido\r\ndesde 0 a 255 (00h a FFh)");
const QString rangoMemoria =
    QStringLiteral("La dirección de memoria ha de estar\r\ncomprendida desde 0000h a FFFFh");
QString rangoOperacion(const char* que)
{
    return QStringLiteral("El número a %1 ha de estar comprendido\r\nen el rango de 0 a 255 (00h a FFh)")
        .arg(QLatin1String(que));
}

std::vector<Sentencia> construyeSentencias()
{
    const QString sumar = rangoOperacion("sumar");
    const QString restar = rangoOperacion("restar");
    const QString comparar = rangoOperacion("comparar");
    const QString operar = rangoOperacion("operar");
    // Each number matches the top of the range its message states: INT 31 with 0 to 31, IN and OUT
    // 255 with ports, LDA and STA FFFFh with memory. Because a blank must follow the mnemonic,
    // "INT 5" is never taken for IN.
    return {
        {"MOV", O::MOV, F::Mov, 0, {}},
        {"MVI", O::MVI, F::Mvi, 255, rangoByte},
        {"PUSHF", O::PUSHF, F::Sola, 0, {}},
        {"POPF", O::POPF, F::Sola, 0, {}},
        {"PUSH", O::PUSH, F::Registro, 0, {}},
        {"POP", O::POP, F::Registro, 0, {}},
        {"CALL", O::CALL, F::Destino, 0, {}},
        {"RET", O::RET, F::Sola, 0, {}},
        {"IRET", O::IRET, F::Sola, 0, {}},
        {"INT", O::INT, F::Valor, 31, rangoInt},
        {"IN", O::IN, F::Valor, 255, rangoPuerto},
        {"OUT", O::OUT, F::Valor, 255, rangoPuerto},
        {"LDA", O::LDA, F::Valor, 0xFFFF, rangoMemoria},
        {"STA", O::STA, F::Valor, 0xFFFF, rangoMemoria},
        {"LDAX", O::LDAX, F::Sola, 0, {}},
        {"STAX", O::STAX, F::Sola, 0, {}},
        {"ADD", O::ADD, F::Registro, 0, {}},
        {"SUB", O::SUB, F::Registro, 0, {}},
        {"CMP", O::CMP, F::Registro, 0, {}},
        {"INR", O::INR, F::Registro, 0, {}},
        {"DER", O::DER, F::Registro, 0, {}},
        {"ANA", O::ANA, F::Registro, 0, {}},
        {"ORA", O::ORA, F::Registro, 0, {}},
        {"XRA", O::XRA, F::Registro, 0, {}},
        {"ADI", O::ADI, F::Valor, 255, sumar},
        {"SUI", O::SUI, F::Valor, 255, restar},
        {"CPI", O::CPI, F::Valor, 255, comparar},
        {"ANI", O::ANI, F::Valor, 255, operar},
        {"ORI", O::ORI, F::Valor, 255, operar},
        {"XRI", O::XRI, F::Valor, 255, operar},
        {"CMA", O::CMA, F::Sola, 0, {}},
        {"LFA", O::LFA, F::Sola, 0, {}},
        {"SFA", O::SFA, F::Sola, 0, {}},
        {"STI", O::STI, F::Sola, 0, {}},
        {"CLI", O::CLI, F::Sola, 0, {}},
        {"JZ", O::JZ, F::Destino, 0, {}},
        {"JC", O::JC, F::Destino, 0, {}},
        {"JO", O::JO, F::Destino, 0, {}},
        {"JMP", O::JMP, F::Destino, 0, {}},
        {"NOP", O::NOP, F::Sola, 0, {}},
    };
}

// Sized from NOP's value, so porRegistro has a row for each operation value from 0 to NOP.
constexpr int numOperaciones = int(O::NOP) + 1;

/// Opcodes by operation and register (index 0 for none, 1-5 for A to E),
/// and the register moves by source and destination; -1 where none.
struct Codigos {
    std::array<std::array<int, 6>, numOperaciones> porRegistro;
    std::array<std::array<int, 5>, 5> mov;

    Codigos()
    {
        // A -1 marks a pair that has no valid instruction, and codigo and codigoMov return it as
        // it is.
        for (auto& fila : porRegistro)
            fila.fill(-1);
        for (auto& fila : mov)
            fila.fill(-1);
        for (const Instruccion& i : JuegoInstrucciones::tabla()) {
            if (!i.valida())
                continue;
            if (i.operacion == O::MOV) {
                mov[i.origen][i.destino] = i.codigo;
                continue;
            }
            auto& fila = porRegistro[int(i.operacion)];
            // Column 0 takes the first valid instruction of the operation, whatever its register,
            // so a lookup with no register still finds a code; no later entry overwrites a filled
            // cell.
            if (fila[0] < 0)
                fila[0] = i.codigo;
            // The register a statement names: where POP and MVI write, what
            // the others read.
            const int r = (i.operacion == O::POP || i.operacion == O::MVI) ? i.destino : i.origen;
            // Example: an instruction whose register is 2 (C) lands in column 3; a register of -1
            // fills only column 0.
            if (r >= 0 && fila[r + 1] < 0)
                fila[r + 1] = i.codigo;
        }
    }
};

const Codigos& codigos()
{
    // Built on first use; a function-local static is initialised once, even with several threads.
    static const Codigos c;
    return c;
}

} // namespace

const std::vector<Sentencia>& TablaSentencias::sentencias()
{
    static const std::vector<Sentencia> s = construyeSentencias();
    return s;
}

const Sentencia* TablaSentencias::reconoce(const QString& texto)
{
    for (const Sentencia& s : sentencias()) {
        const qsizetype m = s.mnemonico.size();
        if (s.forma == FormaSentencia::Sola) {
            if (texto == s.mnemonico)
                return &s;
            continue;
        }
        // The other forms need the mnemonic, a blank and at least one more character, so "PUSH"
        // alone fails the size test.
        if (texto.size() <= m + 1 || !texto.startsWith(s.mnemonico) || texto[m] != u' ')
            continue;
        if (s.forma == FormaSentencia::Mov || s.forma == FormaSentencia::Mvi) {
            // "?*,?*" after the blank: a comma with a character on each side.
            const QStringView resto = QStringView(texto).mid(m + 1);
            bool coma = false;
            // Starting at 1 and stopping before the last character demands a character on each
            // side of the comma: "A,B" passes, but ",B" and "A," do not.
            for (qsizetype i = 1; i + 1 < resto.size() && !coma; ++i)
                coma = resto[i] == u',';
            if (!coma)
                continue;
        }
        return &s;
    }
    return nullptr;
}

int TablaSentencias::codigo(Operacion operacion, int registro)
{
    // Register -1 means no register and maps to column 0; anything outside the table gives -1
    // instead of indexing past it.
    if (int(operacion) < 0 || int(operacion) >= numOperaciones || registro < -1 || registro > 4)
        return -1;
    return codigos().porRegistro[int(operacion)][registro + 1];
}

int TablaSentencias::codigoMov(int origen, int destino)
{
    if (origen < 0 || origen > 4 || destino < 0 || destino > 4)
        return -1;
    return codigos().mov[origen][destino];
}

int TablaSentencias::registro(const QString& texto)
{
    // Example: "A" gives 0 and "E" gives 4, while "F", "a" and "AB" give -1.
    if (texto.size() != 1 || texto[0] < u'A' || texto[0] > u'E')
        return -1;
    return texto[0].unicode() - u'A';
}

int TablaSentencias::longitud(int codigo)
{
    // The cast keeps only the low byte of codigo.
    return JuegoInstrucciones::instruccion(quint8(codigo)).longitud;
}
