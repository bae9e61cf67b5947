#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class gramatica;
class estadoAutomata;

/// The report on a built grammar: its rules, its FIRST, FOLLOW and PREDICT
/// sets, its LR(0) automaton and its SLR table. Gives the three views of the
/// report window (general text, automaton, table grid) as data, and writes
/// the report file "informeGramatica.txt" (Windows-1252, CR LF). Nothing
/// here changes the grammar.
class informeGramatica
{
public:
    /// How a piece of the automaton view is written.
    enum Estilo {
        Normal,    ///< plain text
        Negrita,   ///< a state heading
        Resaltado, ///< a complete item: any emphasis other than bold
    };
    /// One piece of the automaton view, appended after the one before.
    struct Tramo
    {
        QString texto;
        Estilo estilo = Normal;
        friend bool operator==(const Tramo&, const Tramo&) = default;
    };

    /// The file name of the report.
    static QString nombreArchivo() { return QStringLiteral("informeGramatica.txt"); }

    /// The general text view: its lines, each ending with CR LF.
    static QString textoGeneral(const gramatica& g);
    /// The automaton view: every state with its items and transitions.
    static QList<Tramo> automata(const gramatica& g);
    /// The table grid, row by row from row 0 (column symbols) and column 0
    /// (state numbers): a shift "D" and its state, a reduce "R" and its rule,
    /// a goto its state, "1" and "ACEPTAR" for the two built-in entries, and
    /// " / R" with the recorded rule in conflict cells.
    static QList<QStringList> tabla(const gramatica& g);
    /// The text the grid shows for the stored entry at row r and column j of
    /// the table (1-based); "" when there is none.
    static QString textoCelda(const gramatica& g, int r, int j);
    /// The lines of the report file, without their line ends.
    static QStringList lineasArchivo(const gramatica& g);

    /// Writes the report file into the folder carpeta, which it first
    /// normalises in place (normalizaCarpeta). An empty folder (the folder
    /// window was cancelled) writes nothing. Returns "" or, when the file
    /// cannot be written, a message with the system's reason; an existing
    /// file stays whole then.
    static QString GuardaInforme(const gramatica& g, QString& carpeta);
    /// Trims the blanks around a folder text and ends it with a separator;
    /// an empty text stays empty.
    static void normalizaCarpeta(QString& carpeta);

    /// The rule line of slot i: "i.", a tab, "left -> right".
    static QString lineaRegla(const gramatica& g, int i);

private:
    static QStringList lineasConjuntos(const gramatica& g, int familia);
    static QString textoItem(const gramatica& g, const estadoAutomata& e, int i);
    static QStringList lineasTransiciones(const gramatica& g, const estadoAutomata& e);
};
