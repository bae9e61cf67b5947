#pragma once

#include "assembler/Codificador.h"
#include "assembler/ResultadoTraduccion.h"

#include <QObject>
#include <QString>

#include <functional>

class DocumentoEnsamblador;
struct CopiaTemporal;

/// The two-pass translator. It writes the editor's content to the temporary
/// copy "sambler.$$$" in the program's folder, runs pass 1 over the copy's
/// program lines (every line checked, labels and constants recorded, the
/// code size counted, code or a data area that would pass FFFFh refused),
/// then pass 2 into the executable program file or into an Intel HEX file,
/// named after the program and written into the same folder. The copy is
/// gone after every outcome; a file that already held its name is never
/// touched, and the translation is refused instead. A wrong statement (or a
/// data area past FFFFh) removes the output of that name, so an older
/// translation is not taken for this one; any other failure leaves it
/// whole. Nothing is shown: the result says what the window reports and
/// which line it marks.
class Traductor : public QObject
{
    Q_OBJECT

public:
    /// Lets the window system process its pending events (once per line).
    using ProcesaEventos = std::function<void()>;

    explicit Traductor(ProcesaEventos procesaEventos = {}, QObject* padre = nullptr);

    /// The whole translation: Intel HEX when `formatoIntel` is true, else
    /// the executable program file.
    ResultadoTraduccion traduce(const DocumentoEnsamblador& documento, bool formatoIntel);
    /// The translation into the executable program file (*.ejc).
    ResultadoTraduccion ensambla(const DocumentoEnsamblador& documento);
    /// The translation into an Intel HEX file (*.hex).
    ResultadoTraduccion ensamblaHex(const DocumentoEnsamblador& documento);

    /// The output file's name: the program's name cut after its first "."
    /// and followed by `extension` ("Sin Título.ass" gives "Sin Título.ejc");
    /// a name without "." gets one.
    static QString nombreSalida(const QString& programaEnsamblador, const QString& extension);

    /// The encoder with the tables of the last translation.
    const Codificador& codificador() const { return cod; }
    /// The code bytes pass 1 counted.
    quint32 totalLineasPrograma() const { return total; }

Q_SIGNALS:
    /// A new value for the percentage bar, 0 to 100: pass 1 fills the first
    /// half, pass 2 the second.
    void progreso(double valor);
    /// A new status text: "ensamblando linea " and the line (pass 2).
    void estado(const QString& texto);

private:
    /// Which back end pass 2 runs.
    enum class Formato { Ejecutable, Hex };
    ResultadoTraduccion traduceEn(const DocumentoEnsamblador& documento, Formato formato);
    /// Pass 1: false with the report in `r` when a line stops it.
    bool rellenaArrayEtiquetas(const CopiaTemporal& copia, ResultadoTraduccion& r);
    bool pasadaEjecutable(const DocumentoEnsamblador& documento, const CopiaTemporal& copia, ResultadoTraduccion& r);
    bool pasadaHex(const DocumentoEnsamblador& documento, const CopiaTemporal& copia, ResultadoTraduccion& r);
    /// Encodes pass 2's line N; false with the report in `r` for an error.
    bool codificaPasada2(QString& linea, int n, int numLineas, ResultadoTraduccion& r, QString& codigo);
    /// Runs pass 2 over every program line, handing each line's number and
    /// code (empty for a line that makes none) to alCodigo; false with the
    /// report in `r` at the first error.
    bool codificaPrograma(const CopiaTemporal& copia, ResultadoTraduccion& r,
                          const std::function<void(int n, const QString& codigo)>& alCodigo);
    /// The number of data bytes from the data-count text; false with the report.
    bool cuentaDatos(const DocumentoEnsamblador& documento, int& n, ResultadoTraduccion& r) const;
    /// Data cell i (from 0) as the executable file's line: unchanged in the
    /// hexadecimal view, as two hex digits in the decimal view; false with the report.
    bool lineaDato(const DocumentoEnsamblador& documento, int i, QString& linea, ResultadoTraduccion& r) const;
    /// Data cell i (from 0) as a byte; false with the report.
    bool byteDato(const DocumentoEnsamblador& documento, int i, quint8& byte, ResultadoTraduccion& r) const;
    void avanza(double valor);

    ProcesaEventos procesaEventos;
    Codificador cod;
    quint32 total = 0;
};
