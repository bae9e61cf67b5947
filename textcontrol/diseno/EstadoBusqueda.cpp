/*
 * Runs the find dialog's search. buscaSiguiente stores the options of one click and builds the
 * pattern, then buscaTexto runs the expression over the whole text, picks a match relative to the
 * caret and fills a Busqueda with either the selection or the box to show. bastan decides whether
 * matches found before an engine failure still settle the answer. Only a search whose pattern is
 * valid reaches the history.
 */
#include "textcontrol/diseno/EstadoBusqueda.h"

EstadoBusqueda::Busqueda EstadoBusqueda::buscaSiguiente(const QString& textoBuscado, bool soloPalabrasCompletas,
                                                        bool coincidirMayusculas, const QString& direccion,
                                                        const QString& texto, qint32 selStart)
{
    // The expression object is made on first use, which is why expRegBusqueda returns null until a
    // search has run.
    if (!expresion)
        expresion = std::make_unique<ExpresionVB>();
    expresion->setIgnoreCase(!coincidirMayusculas);
    // The text is a regular expression as typed.
    textoBusqueda = textoBuscado;
    soloPalabras = soloPalabrasCompletas;
    // Whole words wrap the typed text in word boundaries, so "ab" becomes "\bab\b".
    expresion->setPattern(soloPalabras ? QStringLiteral("\\b") + textoBuscado + QStringLiteral("\\b")
                                       : textoBuscado);
    direccionBusqueda = direccion;
    return buscaTexto(texto, selStart);
}

bool EstadoBusqueda::bastan(const ColeccionVB& coincidencias, qint32 selStart) const
{
    // The matches come from left to right: every match that starts before
    // the place where the engine gave up was found.
    if (coincidencias.Count() == 0)
        return false;
    const CoincidenciaVB& ultima = coincidencias.Item(coincidencias.Count() - 1);
    // reanuda is where the engine would go on after the last match. A match at 5 of length 3 gives
    // 8, and an empty match at 5 gives 6. It is computed in 64 bits so the sum cannot overflow.
    const qint64 reanuda = qint64(ultima.FirstIndex) + ultima.Length + (ultima.Length == 0 ? 1 : 0);
    if (direccionBusqueda == QLatin1String("Abajo"))
        return ultima.FirstIndex > selStart;
    if (direccionBusqueda == QLatin1String("Arriba"))
        return reanuda >= selStart;
    return false;
}

EstadoBusqueda::Busqueda EstadoBusqueda::buscaTexto(const QString& texto, qint32 selStart)
{
    Busqueda b;
    if (!expresion)
        expresion = std::make_unique<ExpresionVB>();
    expresion->setGlobal(true);
    if (direccionBusqueda == QLatin1String("Todo"))
        direccionBusqueda = QStringLiteral("Abajo");

    // A text that is no regular expression is said so; nothing else changes.
    const QString invalido = expresion->valida();
    // An invalid pattern returns before the history step, so it is not recorded and textoNuevo
    // stays false.
    if (!invalido.isEmpty()) {
        b.resultado = Resultado::PatronInvalido;
        b.mensaje = QStringLiteral("El texto de búsqueda no es una expresión regular válida:\r\n\r\n") + invalido;
        b.titulo = tituloLibreria();
        return b;
    }

    const ColeccionVB coincidencias = expresion->Execute(texto);
    // A failure whose found matches settle the search falls through to the ordinary choice below.
    // A failure with no matches at all always ends here, because bastan gives false for an empty
    // collection.
    if (coincidencias.hayError() && !bastan(coincidencias, selStart)) {
        b.resultado = Resultado::Incompleta;
        // The engine's reason is worded to follow a colon; here it opens a line.
        QString razon = coincidencias.error();
        // The check guards against an empty reason before the first letter is raised.
        if (!razon.isEmpty())
            razon[0] = razon.at(0).toUpper();
        b.mensaje = QStringLiteral("No se pudo completar la búsqueda:\r\n\r\n") + razon;
        b.titulo = tituloLibreria();
    } else if (coincidencias.Count() > 0) {
        const CoincidenciaVB* elegida = nullptr;
        if (direccionBusqueda == QLatin1String("Abajo")) {
            for (const CoincidenciaVB& c : coincidencias)
                if (c.FirstIndex > selStart) {
                    elegida = &c;
                    break;
                }
        } else if (direccionBusqueda == QLatin1String("Arriba")) {
            for (qint32 i = coincidencias.Count() - 1; i >= 0; --i)
                if (coincidencias.Item(i).FirstIndex < selStart) {
                    elegida = &coincidencias.Item(i);
                    break;
                }
        }
        // No match in the direction chosen gives Completada. The search never wraps around to the
        // other end.
        if (elegida) {
            b.resultado = Resultado::Seleccion;
            b.inicio = elegida->FirstIndex;
            b.longitud = elegida->Length;
        } else {
            b.resultado = Resultado::Completada;
            b.mensaje = QStringLiteral("Se ha buscado en la región especificada");
            b.titulo = QStringLiteral("Busqueda completada");
        }
    } else {
        b.resultado = Resultado::NoEncontrado;
        b.mensaje = QStringLiteral("No se encontró el texto de busqueda");
        b.titulo = tituloLibreria();
    }
    // Duplicates are found by exact, case-sensitive comparison of textoBusqueda, the text of the
    // last buscaSiguiente.
    if (!historialBusqueda.contains(textoBusqueda)) {
        historialBusqueda.append(textoBusqueda);
        b.textoNuevo = true;
    }
    return b;
}
