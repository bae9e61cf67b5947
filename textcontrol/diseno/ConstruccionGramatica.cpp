/*
 * Builds a grammar from source in two stages. A meta lexer and grammar, installed once per object,
 * parse the source into a tree. construyeDesdeArbol then resets the object's own lexer and
 * grammar, translates the tree into them and builds. Failures come back as a Resultado carrying
 * the text, title and icon of the box to show, and warnings from the translation are collected in
 * order.
 */
#include "textcontrol/diseno/ConstruccionGramatica.h"

#include "grammar/Arbol.h"
#include "grammar/analizadorSLR.h"
#include "grammar/lenguajeDeGramaticas.h"

ConstruccionGramatica::ConstruccionGramatica() = default;

QString ConstruccionGramatica::mensajeCompilacion(const QString& error)
{
    return QStringLiteral("Se ha producido el siguiente error al intentar compilar el código de la gramática:")
           + QStringLiteral("\r\n\r\n") + error + QStringLiteral("\r\n\r\n")
           + QStringLiteral("Revise el código fuente para una compilación sin errores.");
}

QString ConstruccionGramatica::construyeDesdeArbol(const Arbol& arbol, gramatica& g, pilaTokens& lexer,
                                                   QStringList& avisos)
{
    g.inicializaConjuntos();
    g.inicializaGramatica();
    lexer.Inicializa();
    // Warnings are appended through the reference as they occur, so they stay in avisos even when
    // the build that follows fails.
    lenguajeDeGramaticas::traduceArbolGramatica(arbol, g, lexer, [&avisos](const QString& aviso) { avisos << aviso; });
    // A grammar without rules builds nothing; construye checks, then builds
    // the sets, the automaton and the table, stopping at a failed phase.
    return g.construye();
}

ConstruccionGramatica::Resultado ConstruccionGramatica::construye(const QString& fuente)
{
    Resultado r;
    // Installed once: installing again would add the language's rules to
    // the ones already there.
    if (instalaciones == 0) {
        lenguajeDeGramaticas::instala(lexicoMeta, gramaticaMeta, lenguajeDeGramaticas::Editor, false);
        ++instalaciones;
    }
    // A new parser is made for each build, over the meta lexer and grammar that persist in the
    // object.
    analizadorSLR analizador(lexicoMeta, gramaticaMeta);
    if (!analizador.analiza(fuente)) {
        // A parse failure returns before construyeDesdeArbol, so the own lexer and grammar keep
        // what the last successful build made.
        r.mensaje = mensajeCompilacion(analizador.GetmensajeError());
        r.titulo = QStringLiteral("Error");
        r.icono = IconoMensaje::Exclamacion;
        return r;
    }
    // The warnings go straight into r.avisos, so a build that fails its check still returns them.
    const QString mensaje = construyeDesdeArbol(*analizador.GetArbolSintactico(), gramaticaPropia, lexicoPropio,
                                                r.avisos);
    if (!mensaje.isEmpty()) {
        r.mensaje = mensaje;
        r.titulo = tituloErrorGramatica();
        r.icono = IconoMensaje::Critico;
        return r;
    }
    r.correcta = true;
    return r;
}
