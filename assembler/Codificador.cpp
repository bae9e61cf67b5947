/*
 * Translates one line of assembly into the hex text of its machine code, or into a marker string
 * that says what kind of line it was, over two passes that share the label and constant tables.
 * `codifica` normalises the line and peels off a label, recording it in pass 1 through
 * `registraEtiqueta`. It then sends "DEFINE" lines to `declaraConstante` and everything else to
 * `codificaSentencia`, which looks the statement up in `TablaSentencias` and builds the code
 * according to its form. Operand numbers are read by `leeValor` for statements and by `numero` for
 * constants and bracketed addresses, and both hold values at `tope`. Pass 1 has to run over the
 * whole program before pass 2, because pass 2 resolves labels through the tables pass 1 filled;
 * `limpia` empties those tables.
 */
#include "assembler/Codificador.h"

#include "platform/Blancos.h"
#include "core/Generico.h"
#include "platform/Hex.h"
#include "assembler/TablaSentencias.h"
#include "platform/Hex.h"

const QString Codificador::ETIQUETA = QStringLiteral("ETIQUETA");
const QString Codificador::CONSTANTE = QStringLiteral("CONSTANTE");
const QString Codificador::NADA = QStringLiteral("NADA");
const QString Codificador::ERROR = QStringLiteral("ERROR");
const QString Codificador::REPETIDO = QStringLiteral("REPETIDO");
const QString Codificador::ERROR_CONSTANTE = QStringLiteral("ERROR_CONSTANTE");
const QString Codificador::CONSTANTE_NO_DEFINIDA = QStringLiteral("CONSTANTE_NO_DEFINIDA");
const QString Codificador::FALLO = QStringLiteral("FALLO");

namespace {

const QString mensajeBinario = QStringLiteral("Error en expresión de número binario.");
const QString mensajeFormato = QStringLiteral("Formato numérico no válido");
const QString mensajeDireccion =
    QStringLiteral("Una dirección de memoria ha de estar\r\ndentro del rango de 0000h a FFFFh.");
const QString mensajeNombreConstante =
    QStringLiteral("Declaración de constante erronea.\r\nLos nombres de las constantes empiezan por K");
const QString mensajeSintaxisConstante =
    QStringLiteral("Declaración de constante erronea.\r\nLa sintaxis para declarar una constante es:\r\n\r\n"
                   "DEFINE nomConstante valor");

/// Values beyond every range are kept at this, so no reading overflows.
constexpr qint64 tope = qint64(1) << 40;

QString noEsNumero(const QString& texto)
{
    return QStringLiteral("No se puede leer \"%1\" como número.").arg(texto);
}

/// Hex digits, upper or lower case, as an unsigned value (held at `tope`).
bool leeHexadecimal(QStringView digitos, qint64& valor)
{
    quint64 v = 0;
    if (!Hex::leeHastaTope(digitos, v, quint64(tope)))
        return false;
    valor = qint64(v);
    return true;
}

/// A whole decimal number: blanks around it, an optional sign, digits.
bool leeDecimal(const QString& texto, qint64& valor)
{
    const QString t = Blancos::quita(texto);
    qsizetype i = 0;
    bool negativo = false;
    // Only one sign is taken. A sign with nothing after it, such as "-", leaves no digits and is
    // refused by the next check.
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        negativo = t[i++] == u'-';
    if (i == t.size())
        return false;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9')
            return false;
        // Holding at `tope` on every digit keeps `v * 10` below 2^44, so the loop cannot overflow;
        // "12" goes 1, then 12.
        v = qMin(v * 10 + (t[i].unicode() - u'0'), tope);
    }
    // A negative result is returned as it is; the callers refuse it in their range checks, so "MVI
    // -5,A" ends in ERROR with the range message.
    valor = negativo ? -v : v;
    return true;
}

/// "?* ?*" as a whole-text match: a blank with a character on each side.
bool tieneBlancoInterior(QStringView texto)
{
    // Starting at 1 and stopping before the last character means the blank has a character on each
    // side: "K1 5" passes, "K1" does not.
    for (qsizetype i = 1; i + 1 < texto.size(); ++i)
        if (texto[i] == u' ')
            return true;
    return false;
}

QString hex2(qint64 v)
{
    return Hex::texto(quint32(v), 2);
}

QString hex4(qint64 v)
{
    return Hex::texto(quint32(v), 4);
}

} // namespace

// The message is cleared with the tables; the per-call fields are reset by `codifica` itself.
void Codificador::limpia()
{
    tablaEtiquetas.clear();
    indiceEtiquetas.clear();
    tablaConstantes.clear();
    indiceConstantes.clear();
    mensajeErrorEnsamblado.clear();
}

QString Codificador::codifica(QString& linea, bool primeraPasada, quint16 posicion)
{
    mensajeErrorEnsamblado.clear();
    longitudPendiente = 0;
    etiquetaInexistente = false;

    // Tabs become blanks before trimming, so a mnemonic separated from its operand by a tab splits
    // the same way as one separated by a blank.
    linea.replace(u'\t', u' ');
    // Upper-casing makes labels, constants and mnemonics case-insensitive: "loop:" and "LOOP:"
    // name the same label.
    linea = Blancos::quita(linea.toUpper());

    // "?*:": a label alone (pass 1).
    if (primeraPasada && linea.size() >= 2 && linea.endsWith(u':')) {
        const QString r = registraEtiqueta(Blancos::quita(linea.chopped(1)), posicion);
        return r.isEmpty() ? ETIQUETA : r;
    }
    // "?*:*": a label before a statement; recognition goes on with the
    // statement, so a DEFINE after a label is no declaration.
    if (linea.indexOf(u':', 1) >= 1) {
        // The first colon splits the line, and any later colons stay in the statement.
        const qsizetype dosPuntos = linea.indexOf(u':');
        if (primeraPasada) {
            const QString r = registraEtiqueta(Blancos::quita(linea.left(dosPuntos)), posicion);
            if (!r.isEmpty())
                return r;
        }
        // In pass 2 the label is only stripped, since its address was recorded in pass 1.
        linea = Blancos::quita(linea.mid(dosPuntos + 1));
        return codificaSentencia(linea, primeraPasada);
    }
    // "DEFINE" must be followed by a name and a value separated by a blank; "DEFINE K1" with no
    // value falls through and is treated as a statement.
    if (linea.startsWith(QStringLiteral("DEFINE ")) && tieneBlancoInterior(QStringView(linea).mid(7)))
        return declaraConstante(linea, primeraPasada);
    return codificaSentencia(linea, primeraPasada);
}

QString Codificador::registraEtiqueta(const QString& nombre, quint16 posicion)
{
    // Duplicates are checked before capacity, so a repeated name gives REPETIDO even when the
    // table is full.
    if (indiceEtiquetas.contains(nombre))
        return REPETIDO;
    if (tablaEtiquetas.size() >= maxEntradas) {
        mensajeErrorEnsamblado = QStringLiteral("No caben más de %1 etiquetas en un programa.").arg(maxEntradas);
        return FALLO;
    }
    // The hash maps each name to its index in the list, and the list keeps declaration order for
    // `etiquetas()`.
    indiceEtiquetas.insert(nombre, int(tablaEtiquetas.size()));
    // The address is stored as four hex digits: position 4096 gives "1000".
    tablaEtiquetas.append({nombre, hex4(posicion)});
    return {};
}

QString Codificador::declaraConstante(QString& linea, bool primeraPasada)
{
    // In pass 2 the line is only acknowledged, because the constant was recorded in pass 1.
    if (!primeraPasada)
        return CONSTANTE;
    // Dropping the six letters of "DEFINE" and trimming turns "DEFINE K1 20" into "K1 20".
    const QString resto = Blancos::quita(linea.mid(6));
    const qsizetype blanco = resto.indexOf(u' ');
    const QString nombre = Blancos::quita(resto.left(blanco < 0 ? resto.size() : blanco));
    const QString valor = blanco < 0 ? QString() : Blancos::quita(resto.mid(blanco + 1));
    if (!nombre.startsWith(u'K')) {
        mensajeErrorEnsamblado = mensajeNombreConstante;
        return ERROR_CONSTANTE;
    }
    // Anything after a second blank makes the declaration malformed; for example "K1 5 6" has the
    // value "5 6".
    if (valor.isEmpty() || valor.contains(u' ')) {
        mensajeErrorEnsamblado = mensajeSintaxisConstante;
        return ERROR_CONSTANTE;
    }
    // An empty result means the text is no number at all (FALLO); "-1" means the value is out of
    // range or has bad binary digits (ERROR_CONSTANTE).
    const QString n = numero(valor);
    if (n.isEmpty()) {
        mensajeErrorEnsamblado = noEsNumero(valor);
        return FALLO;
    }
    if (n == QStringLiteral("-1")) {
        mensajeErrorEnsamblado = QStringLiteral("declaración del valor para la constante %1 erroneo").arg(nombre);
        return ERROR_CONSTANTE;
    }
    if (indiceConstantes.contains(nombre)) {
        mensajeErrorEnsamblado = QStringLiteral("Multiple declaración de la constante ") + nombre;
        // The line is replaced by the name so that the caller can report which constant was
        // repeated.
        linea = nombre;
        return ERROR;
    }
    if (tablaConstantes.size() >= maxEntradas) {
        mensajeErrorEnsamblado = QStringLiteral("No caben más de %1 constantes en un programa.").arg(maxEntradas);
        return FALLO;
    }
    indiceConstantes.insert(nombre, int(tablaConstantes.size()));
    // The value is stored with an "H" suffix so that `leeValor` reads it back as hexadecimal:
    // "DEFINE K1 20" stores "0014H".
    tablaConstantes.append({nombre, n + u'H'});
    return CONSTANTE;
}

QString Codificador::leeValor(QString texto, bool esMvi, qint64& valor, QString& linea)
{
    // Any operand starting with K is taken as a constant name, and its stored text, such as
    // "0014H", replaces it before the suffix checks below.
    if (texto.startsWith(u'K')) {
        const QString v = valConst(texto);
        if (v == ERROR) {
            linea = texto;
            return CONSTANTE_NO_DEFINIDA;
        }
        texto = v;
    }
    // "H" is checked before "B", so "0BH" is read as hexadecimal while "0B" is read as binary.
    if (texto.endsWith(u'H')) {
        // A bare suffix is a format error (ERROR), whereas unreadable digits give FALLO.
        if (texto.size() == 1) { // a suffix without digits
            mensajeErrorEnsamblado = mensajeFormato;
            return ERROR;
        }
        if (!leeHexadecimal(QStringView(texto).chopped(1), valor)) {
            mensajeErrorEnsamblado = noEsNumero(texto);
            return FALLO;
        }
        return {};
    }
    if (texto.endsWith(u'B')) {
        // A negative result from the binary reader is taken as bad digits, and a bare "B" is
        // forced to -1 so that it takes the same path.
        const double v = texto.size() == 1 ? -1 : Generico::binarioADecimal(texto.chopped(1));
        if (v < 0) {
            mensajeErrorEnsamblado = mensajeBinario;
            return ERROR;
        }
        valor = qint64(qMin(v, double(tope)));
        return {};
    }
    if (!leeDecimal(texto, valor)) {
        // For MVI an unreadable decimal is a format ERROR; for any other statement it is FALLO
        // with the "cannot read" message.
        mensajeErrorEnsamblado = esMvi ? mensajeFormato : noEsNumero(texto);
        return esMvi ? ERROR : FALLO;
    }
    return {};
}

QString Codificador::codificaSentencia(QString& linea, bool primeraPasada)
{
    const Sentencia* s = TablaSentencias::reconoce(linea);
    // An unrecognised empty line is NADA, and any other unrecognised text is ERROR.
    if (!s)
        return linea.isEmpty() ? NADA : ERROR;
    // The operand starts after the mnemonic and one blank: with mnemonic "ADD", "ADD B" gives "B".
    const QString operando = Blancos::quita(linea.mid(s->mnemonico.size() + 1));

    switch (s->forma) {
    case FormaSentencia::Sola:
        return hex2(TablaSentencias::codigo(s->operacion));

    case FormaSentencia::Registro: {
        const int r = TablaSentencias::registro(operando);
        // The register's number is folded into the opcode, and an unknown register name gives
        // ERROR.
        return r < 0 ? ERROR : hex2(TablaSentencias::codigo(s->operacion, r));
    }

    case FormaSentencia::Mov: {
        // In "A,B" the text before the comma is the origin and the text after it is the
        // destination.
        const qsizetype coma = operando.indexOf(u',');
        const int origen = TablaSentencias::registro(Blancos::quita(operando.left(coma)));
        const int destino = TablaSentencias::registro(Blancos::quita(operando.mid(coma + 1)));
        if (origen < 0 || destino < 0)
            return ERROR;
        return hex2(TablaSentencias::codigoMov(origen, destino));
    }

    case FormaSentencia::Mvi: {
        // MVI writes the value first and the register second, as in "MVI 5,A" or "MVI 1000H,SP".
        const qsizetype coma = operando.indexOf(u',');
        const QString registro = Blancos::quita(operando.mid(coma + 1));
        const bool aSP = registro == QStringLiteral("SP");
        qint64 v = 0;
        const QString r = leeValor(Blancos::quita(operando.left(coma)), true, v, linea);
        if (r == CONSTANTE_NO_DEFINIDA)
            longitudPendiente = TablaSentencias::longitud(TablaSentencias::codigo(aSP ? Operacion::MVI_SP : Operacion::MVI));
        if (!r.isEmpty())
            return r;
        // SP takes a full 16-bit value; every other register is limited to the statement's own
        // maximum.
        if (v < 0 || v > (aSP ? 0xFFFF : s->maximo)) {
            mensajeErrorEnsamblado = aSP ? TablaSentencias::mensajeRangoSP : s->mensajeRango;
            return ERROR;
        }
        if (aSP)
            return hex2(TablaSentencias::codigo(Operacion::MVI_SP)) + hex4(v);
        const int destino = TablaSentencias::registro(registro);
        // The register is resolved only after the value has passed, so a bad value is reported
        // before a bad register.
        return destino < 0 ? ERROR : hex2(TablaSentencias::codigo(Operacion::MVI, destino)) + hex2(v);
    }

    case FormaSentencia::Valor: {
        const int codigo = TablaSentencias::codigo(s->operacion);
        qint64 v = 0;
        const QString r = leeValor(operando, false, v, linea);
        if (r == CONSTANTE_NO_DEFINIDA)
            longitudPendiente = TablaSentencias::longitud(codigo);
        if (!r.isEmpty())
            return r;
        if (v < 0 || v > s->maximo) {
            mensajeErrorEnsamblado = s->mensajeRango;
            return ERROR;
        }
        // The operand width follows the maximum: with a maximum above FFh the value 20h is written
        // as "0020", otherwise as "20".
        return hex2(codigo) + (s->maximo > 0xFF ? hex4(v) : hex2(v));
    }

    case FormaSentencia::Destino: {
        QString destino;
        // A bracketed operand such as "[1000H]" is a literal address; any other operand is taken
        // as a label name.
        if (operando.size() >= 3 && operando.startsWith(u'[') && operando.endsWith(u']')) {
            // CALL trims the number; the jumps take it as written.
            QString dentro = operando.mid(1, operando.size() - 2);
            if (s->operacion == Operacion::CALL)
                dentro = Blancos::quita(dentro);
            destino = numero(dentro);
            if (destino.isEmpty()) {
                mensajeErrorEnsamblado = noEsNumero(dentro);
                return FALLO;
            }
            // "-1" covers an address above FFFFh, bad binary digits and a bare suffix.
            if (destino == QStringLiteral("-1")) {
                mensajeErrorEnsamblado = mensajeDireccion;
                return ERROR;
            }
        } else {
            // In pass 1 this yields the placeholder "1111", so the statement still counts three
            // bytes before its label is known.
            destino = direccion(operando, primeraPasada);
            if (destino == ERROR) {
                // The flag is set only on this path, so it marks a well-formed jump whose label is
                // missing in pass 2.
                etiquetaInexistente = true;
                return ERROR;
            }
        }
        return hex2(TablaSentencias::codigo(s->operacion)) + destino;
    }
    }
    // Reached only when the statement's form matches none of the cases above.
    return ERROR;
}

QString Codificador::direccion(const QString& nombreEtiqueta, bool primeraPasada) const
{
    // Four digits of placeholder keep the code text, and so the statement's size, the same as in
    // pass 2.
    if (primeraPasada)
        return QStringLiteral("1111");
    const auto i = indiceEtiquetas.constFind(nombreEtiqueta);
    // The lookup is exact, and names were upper-cased by `codifica` before they were recorded.
    return i == indiceEtiquetas.cend() ? ERROR : tablaEtiquetas[*i].valor;
}

QString Codificador::valConst(const QString& nombreConstante) const
{
    const auto i = indiceConstantes.constFind(nombreConstante);
    return i == indiceConstantes.cend() ? ERROR : tablaConstantes[*i].valor;
}

QString Codificador::numero(const QString& textoNumero)
{
    // "-1" is the marker for an out-of-range value or bad digits; an empty text means the input is
    // not a number at all.
    static const QString fuera = QStringLiteral("-1");
    qint64 v = 0;
    if (textoNumero.endsWith(u'H') || textoNumero.endsWith(u'B')) {
        const QString digitos = textoNumero.chopped(1);
        // A bare "H" or "B" gives "-1", not an empty text.
        if (digitos.isEmpty())
            return fuera;
        if (textoNumero.endsWith(u'H')) {
            if (!leeHexadecimal(digitos, v))
                return {};
        } else {
            const double b = Generico::binarioADecimal(digitos);
            if (b < 0)
                return fuera;
            // Binary values are held at `tope` so that the range check below can reject them
            // without overflowing.
            v = qint64(qMin(b, double(tope)));
        }
    } else if (!leeDecimal(textoNumero, v)) {
        return {};
    }
    // "4096" gives "1000", while "65536" and any negative value give "-1".
    return v < 0 || v > 0xFFFF ? fuera : hex4(v);
}
