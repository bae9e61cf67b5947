#pragma once

#include "platform/ExpresionVB.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

/// The find dialog's search, one state for the whole library: the last
/// search text, direction and whole-word option, the history of every
/// distinct text searched, and the regular-expression object. A search
/// looks for every match of a regular expression in a text and chooses the
/// first one after the caret ("Abajo", also "Todo") or the last one before
/// it ("Arriba"), without wrapping around. When the expression engine gives
/// up part way (an engine limit), a match it found after the caret is still
/// chosen going down; otherwise the search says that it could not be
/// completed and why, rather than that nothing was found.
class EstadoBusqueda
{
public:
    /// What a search came to.
    enum class Resultado {
        Seleccion,      ///< a match was chosen: select inicio, longitud
        Completada,     ///< matches, but none in the direction chosen
        NoEncontrado,   ///< no match in the whole text
        PatronInvalido, ///< the search text is no regular expression
        Incompleta,     ///< the engine gave up before the search was done
    };
    struct Busqueda
    {
        Resultado resultado = Resultado::NoEncontrado;
        qint32 inicio = 0;
        qint32 longitud = 0;
        /// The text and title of the box to show; "" for a selection.
        QString mensaje;
        QString titulo;
        /// The search text was new and went into the history: the focus
        /// moves to the text.
        bool textoNuevo = false;
    };

    /// The direction box's entries, in order.
    static QStringList direcciones() { return {QStringLiteral("Todo"), QStringLiteral("Arriba"), QStringLiteral("Abajo")}; }
    /// The title of the box that says no match was found (the library's title).
    static QString tituloLibreria() { return QStringLiteral("Lumora"); }

    /// A click of "Buscar siguiente": the search text as a regular
    /// expression (between word boundaries when soloPalabrasCompletas),
    /// letter case ignored unless coincidirMayusculas, in the direction
    /// named, over texto with the caret at selStart.
    Busqueda buscaSiguiente(const QString& textoBuscado, bool soloPalabrasCompletas, bool coincidirMayusculas,
                            const QString& direccion, const QString& texto, qint32 selStart);
    /// The search with the pattern and direction already set.
    Busqueda buscaTexto(const QString& texto, qint32 selStart);

    /// The search text of the last search.
    QString textoBusqueda;
    /// "Todo", "Abajo" or "Arriba" as the last search took it.
    QString direccionBusqueda;
    /// The whole-word option of the last search.
    bool soloPalabras = false;
    /// Every distinct search text, in the order first searched.
    QStringList historialBusqueda;

    /// The regular-expression object; null until the first search.
    const ExpresionVB* expRegBusqueda() const { return expresion.get(); }

private:
    /// True when the matches found before the engine gave up settle the
    /// search in the direction taken.
    bool bastan(const ColeccionVB& coincidencias, qint32 selStart) const;

    std::unique_ptr<ExpresionVB> expresion;
};
