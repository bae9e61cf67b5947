// The text control's language members: token definitions and rules,
// building the table, colouring, undo and the parse.

#include "Lumora.h"

#include "AlSalir.h"
#include "Arbol.h"
#include "ColorWindows.h"
#include "DocumentoCRLF.h"
#include "EstadoEdicion.h"
#include "LibreriaLumora.h"
#include "ServicioDialogos.h"
#include "SuperficieTexto.h"
#include "analizadorSLR.h"

namespace {

// The title shared by every lexical definition warning in this file.
const QString tituloLexico = QStringLiteral("Lumora: Error en especificación léxica");

} // namespace

void Lumora::SetER(const QString& expresion, const QString& nomER, bool esToken, qint32 tipoToken,
                   const QString& pseudoToken, qint32 baseToken, qint32 colorTexto)
{
    // The lexer reports problems as text. Non-empty text is shown as a warning, and the call still
    // returns normally.
    const QString m = lenguajeLumora.lexico.SetER(expresion, nomER, esToken, LenguajeSensible(), pseudoToken,
                                                  tipoToken, baseToken, colorTexto);
    if (!m.isEmpty())
        libreria().dialogos().mensaje(m, IconoMensaje::Exclamacion, tituloLexico);
}

void Lumora::SetComentarioLinea(const QString& lexema)
{
    // A line comment is the lexeme followed by anything up to a newline or the end of the text. It
    // is registered as token type 4 under the name comentario.
    SetER(lexema + QStringLiteral(".*(\\n|$)"), QStringLiteral("comentario"), true, 4);
}

void Lumora::SetPalabraReservada(QString& lexema, QString& token, const QString& pseudoToken)
{
    // An empty token name defaults to the lowercased lexeme and is written back to the caller:
    // "BEGIN" becomes "begin".
    if (token.isEmpty())
        token = lexema.toLower();
    const QString m = lenguajeLumora.lexico.SetPalabraReservada(lexema, token, LenguajeSensible(), pseudoToken);
    if (!m.isEmpty())
        libreria().dialogos().mensaje(m, IconoMensaje::Exclamacion, tituloLexico);
}

void Lumora::SetOperador(const QString& lexema, const QString& token, const QString& pseudoToken)
{
    const QString m = lenguajeLumora.lexico.SetOperador(lexema, token, LenguajeSensible(), pseudoToken);
    if (!m.isEmpty())
        libreria().dialogos().mensaje(m, IconoMensaje::Exclamacion, tituloLexico);
}

void Lumora::SetRegla(const QString& regla)
{
    // The number assigned to the rule is discarded.
    qint16 numero = 0;
    SetRegla(regla, numero);
}

void Lumora::SetRegla(const QString& regla, qint16& numIdentificacion)
{
    // The rule is split at the first "->". "E -> E + T" gives the left side "E" and the right side
    // "E + T", both trimmed.
    const qsizetype flecha = regla.indexOf(QStringLiteral("->"));
    // A rule without an arrow throws std::invalid_argument, and nothing is added.
    if (flecha < 0)
        throw std::invalid_argument("SetRegla: la regla no tiene \"->\"");
    lenguajeLumora.gramaticaLenguaje.SetRegla(regla.left(flecha).trimmed(), regla.mid(flecha + 2).trimmed(),
                                              numIdentificacion);
}

bool Lumora::GeneraCompilador()
{
    gramatica& g = lenguajeLumora.gramaticaLenguaje;
    // A grammar with no rules needs no table and counts as success.
    if (g.getNumReglas() == 0)
        return true;
    const QString m = g.chequeaGramatica();
    // A grammar that fails the check is reported in a critical box, and no sets are built.
    if (!m.isEmpty()) {
        mensajeError = m;
        libreria().dialogos().mensaje(m, IconoMensaje::Critico, QStringLiteral("ERROR en la definición de la gramática"));
        return false;
    }
    LibreriaLumora::punteroEspera();
    AlSalir normal([] { LibreriaLumora::punteroNormal(); });
    g.inicializaConjuntos();
    // Each stage runs only if the previous one reported nothing. The first failure's text ends up
    // in mensajeError, which is empty on success.
    QString fallo = g.creaConjuntos();
    if (fallo.isEmpty())
        fallo = g.creaAutomata();
    if (fallo.isEmpty())
        fallo = g.creaTablaSLR();
    mensajeError = fallo;
    return fallo.isEmpty();
}

void Lumora::ColoreaTodo()
{
    // The editing state is marked busy for the whole run, and the guard clears the mark even if an
    // exception is thrown.
    estadoEdicion().ocupado = true;
    AlSalir libre([this] { estadoEdicion().ocupado = false; });
    const QString texto = Text();
    DocumentoCRLF& documento = Texto->documentoCRLF();
    // Everything is painted black first, so text that falls in no token loses its earlier colour.
    documento.pintaRango(0, qint32(texto.size()), Qt::black);
    const TokensReconocidos tokens = lenguajeLumora.lexico.ReconoceTokens(texto, -1, -1);
    for (const qint32 p : tokens.posiciones()) {
        const expresionRegular* d = tokens.definicion(p);
        if (d && d->GetColor() >= 0)
            documento.pintaRango(p - 1, tokens.longitud(p), colorWindows(quint32(d->GetColor())));
    }
}

void Lumora::Undo()
{
    Texto->undo();
}

void Lumora::Redo()
{
    Texto->redo();
}

bool Lumora::analiza(const QString& texto, bool visible)
{
    analizadorSLR analizador(lenguajeLumora.lexico, lenguajeLumora.gramaticaLenguaje);
    const bool correcto = analizador.analiza(texto, visible);
    // The tree, the code and the message are kept after every run, failed or not, so they always
    // describe the latest parse.
    lenguajeLumora.arbolSintactico = analizador.GetArbolSintactico();
    codigoError = qint16(analizador.GetCodigoError());
    mensajeError = analizador.GetmensajeError();
    // A box appears only when error messages are enabled. Its title uses the code to tell lexical
    // errors from syntax errors.
    if (!correcto && MuestraMensajesDeError())
        libreria().dialogos().mensaje(mensajeError, IconoMensaje::Exclamacion,
                                      codigoError == analizadorSLR::errorLexico ? QStringLiteral("ERROR Léxico")
                                                                                : QStringLiteral("ERROR de Sintaxis"));
    return correcto;
}

bool Lumora::ConstruyeArbolSintactico()
{
    return analiza(Text(), true);
}

bool Lumora::ConstruyeArbolSintacticoTextoInvisible()
{
    return analiza(textoInvisible, true);
}
