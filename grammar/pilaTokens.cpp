/*
 * Implements the lexer. SetER turns a definition's text into an engine pattern through resuelve,
 * tries it on a sample and colours it from the current colour settings. It then appends the
 * definition to the list of all definitions and, for tokens, to the token list, with a search
 * object at the same index. ReconoceTokens cuts out the requested stretch, runs each token search
 * over it in list order and lets the result keep the longest match at each position, so the order
 * of SetER calls settles ties. The two string helpers at the end turn token names back into
 * readable text for syntax-error messages.
 */
#include "grammar/pilaTokens.h"

#include "platform/SujetoVB.h"
#include "grammar/TipoExpReg.h"
#include "platform/Windows1252.h"
#include "grammar/parLT.h"

#include <limits>

namespace {

// Line break used inside the multi-line error messages below.
const QString crlf = QStringLiteral("\r\n");

QString mensajeCodAscii(const QString& nomER)
{
    return QStringLiteral("Error en el uso del operador codAscii (sintaxis: '\\c(numero)') en la expresión regular '")
        + nomER + QStringLiteral("'.");
}

QString mensajeReferencia(const QString& nombre, const QString& nomER)
{
    return QStringLiteral("Error en la invocación de la expresión regular '") + nombre
        + QStringLiteral("' desde la expresión regular '") + nomER + QStringLiteral("'.") + crlf
        + QStringLiteral("La expresión regular '") + nombre
        + QStringLiteral("' o no existe o no se ha definido antes que '") + nomER + QStringLiteral("'.");
}

QString mensajeDefinicion(const QString& nomER, const QString& expresion)
{
    return QStringLiteral("La definición de la expresión regular '") + nomER + QStringLiteral("':") + crlf
        + QStringLiteral("\t\t") + expresion + crlf
        + QStringLiteral("es incorrecta. Revísela para obtener un análisis léxico adecuado.");
}

// The signed 16-bit range is -32768 to 32767; for example, 40000 fails this check and SetER
// refuses the definition.
bool cabeEn16Bits(qint32 valor)
{
    return valor >= std::numeric_limits<qint16>::min() && valor <= std::numeric_limits<qint16>::max();
}

const QString finalDelFichero = QStringLiteral("final del fichero");

// Both spellings of the end of input map to the same readable text in the message helpers.
bool esFinal(const QString& token)
{
    return token == QLatin1String("$") || token == QLatin1String("EOF");
}

} // namespace

// The colour fields and AutoNumero keep their in-class initial values, because Inicializa does not
// touch them.
pilaTokens::pilaTokens()
{
    Inicializa();
}

// The three lists are cleared together so that busquedas stays index-aligned with listaTokens, and
// the stored scan result is reset.
void pilaTokens::Inicializa()
{
    listaER.clear();
    listaTokens.clear();
    busquedas.clear();
    tokensReconocidos = TokensReconocidos();
}

// Walks expresion one character at a time with two flags: escapado after a backslash, and
// enReferencia between '<' and '>'. Plain characters go to both outputs. Escaped ones keep their
// backslash in patron only, so legible shows the text without escapes.
QString pilaTokens::resuelve(const QString& e, const QString& nomER, QString& patron, QString& legible) const
{
    patron.clear();
    legible.clear();
    QString nombre;
    bool escapado = false;
    bool enReferencia = false;
    const qsizetype n = e.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = e.at(i);
        if (c == u'\\') {
            // Two backslashes in a row count as one escape.
            escapado = true;
        } else if (c == u'c' && escapado) {
            // The character-code operator: \c(digits).
            ++i;
            // For example, '\c(65)' reads the digits '65', finds ')' and appends the character
            // with that Windows-1252 code. A missing '(', no digits, or text that ends before ')'
            // gives the codAscii message.
            if (i >= n || e.at(i) != u'(')
                return mensajeCodAscii(nomER);
            ++i;
            if (i >= n)
                return mensajeCodAscii(nomER);
            QString digitos;
            // The loop stops at the first non-digit. Running off the end inside it is an error,
            // because a ')' is still required.
            while (e.at(i) >= u'0' && e.at(i) <= u'9') {
                digitos += e.at(i);
                ++i;
                if (i >= n)
                    return mensajeCodAscii(nomER);
            }
            if (digitos.isEmpty() || e.at(i) != u')')
                return mensajeCodAscii(nomER);
            bool ok = false;
            const qulonglong codigo = digitos.toULongLong(&ok);
            // Codes above one byte get the definition message rather than the syntax one; for
            // example, \c(300) fails here.
            if (!ok || codigo > 255)
                return mensajeDefinicion(nomER, e);
            // Codes are read in the Windows code page, as the system's texts are.
            patron += Windows1252::aCaracter(quint8(codigo));
            // The ')' is consumed by the for loop's own increment, and the escape is cleared so
            // the next character is read normally.
            escapado = false;
        } else if (c == u'<' && !enReferencia && !escapado) {
            // An unescaped '<' starts collecting a name; a second '<' inside a name just becomes
            // part of that name.
            enReferencia = true;
            nombre.clear();
        } else if (c == u'>' && enReferencia && !escapado) {
            // Every earlier definition of that name is spliced in, as written.
            bool hallada = false;
            // Only definitions stored before this call are in listaER, so a reference to a later
            // definition fails. When several earlier definitions share the name, all their
            // patterns are concatenated in the order added.
            for (const Definicion& d : listaER) {
                if (d->nomER == nombre) {
                    patron += d->expReg.Pattern();
                    legible += d->GetPseudoToken();
                    hallada = true;
                }
            }
            if (!hallada)
                return mensajeReferencia(nombre, nomER);
            enReferencia = false;
        } else if (enReferencia) {
            // Inside a name an escape keeps its backslash; for example, '<a\>b>' yields the name
            // 'a\>b'.
            if (escapado)
                nombre += u'\\';
            nombre += c;
            escapado = false;
        } else if (escapado) {
            patron += u'\\';
            patron += c;
            legible += c;
            escapado = false;
        } else {
            patron += c;
            legible += c;
        }
    }
    // A pending escape and an unfinished reference are dropped.
    return {};
}

// Nothing is appended until every check passes, so a refused definition leaves all lists
// unchanged.
QString pilaTokens::SetER(const QString& expresion, const QString& nomER, bool esToken, bool sensible,
                          const QString& pseudoToken, qint32 tipo, qint32 base, qint32 /*color*/)
{
    QString patron, legible;
    const QString fallo = resuelve(expresion, nomER, patron, legible);
    if (!fallo.isEmpty())
        return fallo;
    // Type and base are stored as 16-bit numbers.
    if (!cabeEn16Bits(tipo) || !cabeEn16Bits(base))
        return mensajeDefinicion(nomER, expresion);

    // The narrowing to qint16 below loses nothing, because both values passed the 16-bit check.
    auto definicion = std::make_shared<expresionRegular>();
    definicion->SetExpReg(patron, nomER, esToken, sensible, pseudoToken, qint16(tipo), qint16(base), legible);

    // Probe: an expression the engine refuses fails here.
    if (!definicion->expReg.valida().isEmpty()
        || definicion->expReg.Execute(QStringLiteral("test")).hayError())
        return mensajeDefinicion(nomER, expresion);

    // The colour is copied at this moment, so changing a Color field later does not recolour
    // definitions already stored.
    definicion->SetColor(colorDeTipo(tipo));
    // Every definition, token or auxiliary, goes into listaER so that later definitions can
    // reference it by name.
    listaER.append(definicion);
    if (esToken) {
        listaTokens.append(definicion);
        // The search object is built from the stored pattern and appended at the same index as its
        // token, which ReconoceTokens relies on when it pairs busquedas with listaTokens.
        busquedas.append(busquedaLexica(definicion->expReg));
    }
    return {};
}

QString pilaTokens::SetPalabraReservada(const QString& lexema, const QString& token, bool sensible,
                                        const QString& pseudoToken)
{
    // The trailing -1 colour is ignored by SetER; the colour comes from the type.
    return SetER(lexema, token, true, sensible, pseudoToken, Lumora_PalabraReservada, 0, -1);
}

QString pilaTokens::SetOperador(const QString& lexema, const QString& token, bool sensible,
                                const QString& pseudoToken)
{
    return SetER(lexema, token, true, sensible, pseudoToken, Lumora_Operador, 0, -1);
}

// Types without a colour setting map to -1.
qint32 pilaTokens::colorDeTipo(qint32 tipo) const
{
    switch (tipo) {
    case Lumora_PalabraReservada:
        return ColorPR;
    case Lumora_Operador:
        return ColorOperadores;
    case Lumora_ComentarioBloque:
    case Lumora_ComentarioLinea:
        return ColorComentarios;
    case Lumora_Cadena:
        return ColorCadena;
    case Lumora_Caracter:
        return ColorCaracter;
    case Lumora_Numero:
        return ColorNumeros;
    case Lumora_Etiqueta:
        return ColorEtiquetas;
    case Lumora_Fecha:
        return ColorFechas;
    default:
        return -1;
    }
}

// Positions are 1-based: i = 1 gives the first token, and 0 or any value above the count returns
// null.
const expresionRegular* pilaTokens::getTokenLenguaje(qint32 i) const
{
    if (i < 1 || i > listaTokens.size())
        return nullptr;
    return listaTokens.at(i - 1).get();
}

TokensReconocidos pilaTokens::ReconoceTokens(const QString& texto, qint32 inicio, qint32 fin)
{
    // Resets the stored result first, so an early return leaves ultimoResultado empty.
    tokensReconocidos = TokensReconocidos();
    const qint64 largoTexto = texto.size();
    if (inicio == -1)
        inicio = 1;
    if (fin == -1)
        fin = qint32(qMin<qint64>(largoTexto + 1, std::numeric_limits<qint32>::max()));
    if (inicio < 1) {
        tokensReconocidos.marcaError(
            QStringLiteral("Análisis léxico: la posición inicial %1 es incorrecta.").arg(inicio));
        return tokensReconocidos;
    }
    if (fin < inicio) {
        tokensReconocidos.marcaError(
            QStringLiteral("Análisis léxico: la posición final %1 es anterior a la inicial %2.").arg(fin).arg(inicio));
        return tokensReconocidos;
    }

    // The stretch, cut at the end of the text.
    const qint64 desde = qMin<qint64>(inicio - 1, largoTexto);
    // Both ends become 0-based and are clamped to the text length. For example, with length 10,
    // inicio 8 and fin 20, desde is 7 and hasta is 10, a 3-character stretch. An inicio past the
    // end yields an empty stretch, not an error.
    const qint64 hasta = qMin<qint64>(qint64(fin) - 1, largoTexto);
    const QString tramo = texto.mid(desde, qMax<qint64>(0, hasta - desde));

    TokensReconocidos resultado;
    // The result receives the stretch, its 1-based start and the token list before any search
    // runs.
    resultado.empieza(tramo, inicio, listaTokens);
    const SujetoVB sujeto(tramo);
    // Searches run in list order, which the result's tie rule depends on.
    for (qsizetype j = 0; j < listaTokens.size(); ++j) {
        const expresionRegular& d = *listaTokens.at(j);
        const qint32 indice = qint32(j);
        // Each match arrives as a first position and a length and is offered with the definition's
        // 0-based index into listaTokens.
        const QString fallo = busquedas.at(j).recorre(sujeto, [&resultado, indice](qint32 primero, qint32 largo) {
            resultado.ofrece(primero, largo, indice);
        });
        // A failing search adds its message, but the loop goes on with the remaining definitions.
        if (!fallo.isEmpty())
            resultado.marcaError(QStringLiteral("La expresión regular '%1' no pudo analizar el texto: %2")
                                     .arg(d.nomER, fallo));
    }
    // Stored only after every search has run, so ultimoResultado never holds a scan that is still
    // in progress.
    tokensReconocidos = resultado;
    return resultado;
}

QString pilaTokens::toStringLexemasPorToken(const QString& token) const
{
    if (esFinal(token))
        return finalDelFichero;
    QString texto;
    bool primera = true;
    for (const Definicion& d : listaTokens) {
        if (d->GetToken() != token)
            continue;
        if (!primera)
            texto += QStringLiteral(", ");
        primera = false;
        // Each definition with that token name contributes its pseudo-token, or GetPseudoTmp in
        // single quotes when the pseudo-token is empty. Two matching definitions give, for
        // example, 'a', 'b'. A token with no definition gives an empty text.
        texto += d->GetPseudoToken().isEmpty() ? u'\'' + d->GetPseudoTmp() + u'\'' : d->GetPseudoToken();
    }
    return texto;
}

QString pilaTokens::toStringPseudoTokenPorToken(const parLT& par) const
{
    if (esFinal(par.GetToken()))
        return finalDelFichero;
    // The first definition with that token name decides: its pseudo-token, or the lexeme actually
    // read in single quotes when it has none. An unknown token gives an empty text.
    for (const Definicion& d : listaTokens) {
        if (d->GetToken() == par.GetToken())
            return d->GetPseudoToken().isEmpty() ? u'\'' + par.GetLexema() + u'\'' : d->GetPseudoToken();
    }
    return {};
}
