#pragma once

#include <QHash>
#include <QList>
#include <QString>

struct Sentencia;

/// The statement encoder: turns one line of assembly text into the text of
/// its machine code, or into a marker that says what kind of line it was.
/// It keeps the program's label and constant tables, which pass 1 fills and
/// pass 2 reads, and the message of its last refusal.
///
/// Code text is upper-case hex digits: the opcode, then a byte operand as two
/// digits or a 16-bit operand as four, high byte first. It is always twice as
/// long as the statement's byte count.
class Codificador
{
public:
    /// Pass 1: a line holding only a label; the label was recorded.
    static const QString ETIQUETA;
    /// A "DEFINE" line (pass 1: the constant was recorded).
    static const QString CONSTANTE;
    /// Nothing to translate: an empty line, or a bare label in pass 2.
    static const QString NADA;
    /// The statement is wrong; `mensajeErrorEnsamblado` may say why.
    static const QString ERROR;
    /// Pass 1: the label is already recorded.
    static const QString REPETIDO;
    /// Pass 1: the "DEFINE" line is wrong; `mensajeErrorEnsamblado` says why.
    static const QString ERROR_CONSTANTE;
    /// An operand names a constant that is not recorded; the line holds its name.
    static const QString CONSTANTE_NO_DEFINIDA;
    /// The statement could not be read at all (a number that is no number, a
    /// full table); `mensajeErrorEnsamblado` describes the failure. The passes
    /// report it as a wrong statement, after its line number.
    static const QString FALLO;

    /// Capacity of each table.
    static constexpr int maxEntradas = 500;

    /// One recorded label (name and address as four hex digits) or constant
    /// (name and value as four hex digits followed by "H").
    struct Entrada {
        QString nombre;
        QString valor;
    };

    /// Empties both tables.
    void limpia();

    /// Encodes one statement, whose comment the caller has cut away.
    /// `linea` comes back normalised (tabs as blanks, upper case, trimmed,
    /// label prefix removed); for CONSTANTE_NO_DEFINIDA and a constant
    /// declared twice it holds the constant's name. `posicion` is the address
    /// of the statement's first byte. In pass 1 a label or a constant may be
    /// recorded. Always sets `mensajeErrorEnsamblado`.
    QString codifica(QString& linea, bool primeraPasada, quint16 posicion = 0);

    /// Pass 1: always "1111" (the size of a jump is known before its target).
    /// Pass 2: the address of the label with exactly that name, or "ERROR".
    QString direccion(const QString& nombreEtiqueta, bool primeraPasada) const;
    /// A number with a suffix "H" (hexadecimal) or "B" (binary), or decimal:
    /// four upper-case hex digits; "-1" outside 0 to 65535, for wrong binary
    /// digits and for a suffix without digits; empty when the text cannot be
    /// read as a number at all.
    static QString numero(const QString& textoNumero);
    /// The value text of the constant with exactly that name, or "ERROR".
    QString valConst(const QString& nombreConstante) const;

    const QList<Entrada>& etiquetas() const { return tablaEtiquetas; }
    const QList<Entrada>& constantes() const { return tablaConstantes; }
    int numEtiquetas() const { return int(tablaEtiquetas.size()); }
    int numConstantes() const { return int(tablaConstantes.size()); }

    /// Explains the last ERROR, ERROR_CONSTANTE or FALLO; empty when the
    /// caller gives its own message.
    QString mensajeErrorEnsamblado;
    /// For CONSTANTE_NO_DEFINIDA: the bytes the statement takes once its
    /// constant is known (from its mnemonic, and for MVI its register), so
    /// that pass 1 can place the labels after a constant declared further down.
    int longitudPendiente = 0;
    /// For ERROR: true when the statement is sound but names a label that is
    /// not recorded (pass 2).
    bool etiquetaInexistente = false;

private:
    QString codificaSentencia(QString& linea, bool primeraPasada);
    QString declaraConstante(QString& linea, bool primeraPasada);
    /// Reads a value operand in the order: constant, hexadecimal, binary,
    /// decimal. Returns an empty text with the value, or the marker to give.
    QString leeValor(QString texto, bool esMvi, qint64& valor, QString& linea);
    /// Records a label; returns REPETIDO, FALLO or an empty text.
    QString registraEtiqueta(const QString& nombre, quint16 posicion);

    QList<Entrada> tablaEtiquetas;
    QHash<QString, int> indiceEtiquetas;
    QList<Entrada> tablaConstantes;
    QHash<QString, int> indiceConstantes;
};
