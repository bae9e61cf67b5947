#pragma once

#include "TraspasoDesensamblado.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class BancoMemoria;
class PantallaCaracteres;
class ServicioDialogos;

/// The program-wide state of the main program and its small helpers: the
/// open memory image, the trace counters, the ALU's remembered sign, the
/// port and program tables, the traced registers, the run delay and the
/// disassembly hand-over. One instance is made at start-up and passed to
/// whoever needs it.
class Generico
{
public:
    static constexpr int numPuertos = 256;
    static constexpr int maxProgramas = 32;
    static const QString puertoLibre; ///< "NULL"

    /// One row of the program table: name, first and last instruction
    /// address, first and last data address.
    using FilaPrograma = std::array<QString, 5>;

    explicit Generico(ServicioDialogos& dialogos);
    ~Generico();

    // --- Shared state -----------------------------------------------------

    /// The working memory image; null until one is opened.
    std::unique_ptr<BancoMemoria> baseDatosMemoria;
    /// The character screen the memory image redraws; may be null.
    PantallaCaracteres* pantalla = nullptr;
    QString rutaAplicacion;
    QString imagenMemoria = QStringLiteral("Memoria.mdb");
    /// Trace roots made so far (key "R" & n). Wide enough never to overflow.
    qint64 contadorTraza = 0;
    /// Traced instruction nodes so far (key "I" & n).
    qint64 contadorInstrucciones = 0;
    bool nodoTrazaAbierto = false;
    /// Bit 7 of the last arithmetic result, for the sign-change flag.
    int signoAnterior = 0;
    bool memoriaModificada = false;
    /// Peripheral name per port, "NULL" when free.
    std::array<QString, numPuertos> puertos;
    std::array<FilaPrograma, maxProgramas> programas;
    QString ficheroPrograma;
    /// Registers shown as trace-grid columns.
    std::array<QString, 9> registrosSeguidos;
    qint32 retardoInstrucciones = 0;
    /// The disassembly waiting for the assembler editor.
    TraspasoDesensamblado traspaso;

    ServicioDialogos& dialogos;

    // --- Messages ---------------------------------------------------------

    /// Modal message with the critical icon and the title "ERROR".
    void muestraError(const QString& mensaje);
    /// Modal message with the information icon and the title "Vescora".
    void muestraInformacion(const QString& mensaje);

    // --- Memory -----------------------------------------------------------

    /// The cell at an address given as hex text (blanks, lower case and
    /// fewer than four digits allowed): two upper-case digits.
    /// Throws ErrorMemoria when no image is open or the address is not hex.
    QString leeMemoria(const QString& direccion);
    /// Stores a byte given as one or two hex digits (one digit is stored as
    /// two), sets memoriaModificada and redraws the screen for FFE2h and up.
    /// Anything else is refused with ErrorMemoria and nothing changes.
    void escribeMemoria(const QString& direccion, const QString& valor);
    /// Stores "00" in FFE2h to FFFFh and sets memoriaModificada; the screen
    /// is not redrawn.
    void borraDisplayMemoria();
    /// Redraws both screen rows from the image.
    void redibujaPantalla();

    // --- Text helpers -----------------------------------------------------

    /// Trims blanks, pads with "0" on the left to four characters or keeps
    /// the first four, in upper case.
    static QString completaDireccion(const QString& texto);
    /// Trims blanks, pads one character to two or keeps the last two, in
    /// upper case; an empty text stays empty.
    static QString completaByte(const QString& texto);
    /// The next 16-bit address as four digits (FFFF gives 0000).
    static QString direccionSiguiente(const QString& direccion);
    /// The previous 16-bit address as four digits (0000 gives FFFF).
    static QString direccionAnterior(const QString& direccion);
    /// Binary digit text to a number; text from the first "B" on is ignored;
    /// -1 on any other digit.
    static double binarioADecimal(const QString& texto);

    /// Reads hex digits (upper or lower case) as a number, as `Hex::lee`
    /// does. Returns false for an empty text or any other character, or a
    /// value above the limit.
    static bool leeHex(const QString& texto, quint32& valor, quint32 limite = 0xFFFFFFFFu);
    /// A value as upper-case hex digits, padded with "0" to the width.
    static QString hex(quint32 valor, int ancho);

private:
    BancoMemoria& banco();
    quint16 direccionDe(const QString& texto);
};
