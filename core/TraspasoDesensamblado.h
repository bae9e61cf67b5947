#pragma once

#include <QString>

#include <optional>

/// The disassembler's hand-over to the assembler editor: the program text it
/// produced and the address the program starts at, waiting until the editor
/// next loads. The disassembler writes it; the editor takes it once.
class TraspasoDesensamblado
{
public:
    /// What the editor receives.
    struct Programa {
        QString texto;  ///< one line per instruction, each ended by CR LF
        QString origen; ///< the start address, four hex digits
    };

    /// Leaves a disassembly for the editor, replacing one still waiting.
    void entrega(const QString& texto, const QString& origen);

    /// The waiting disassembly, once: the flag is cleared, so a second call
    /// (or a call with nothing waiting) gives nothing.
    std::optional<Programa> toma();

    /// True while a disassembly waits for the editor.
    bool desensambladoPendiente() const { return pendiente; }
    /// The last disassembly handed over.
    const QString& textoDesensamblado() const { return texto; }
    /// Its start address.
    const QString& origenDesensamblado() const { return origen; }

private:
    bool pendiente = false;
    QString texto;
    QString origen;
};
