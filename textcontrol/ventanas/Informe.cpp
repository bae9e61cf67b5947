/*
 * Implements the grammar report dialog. It has three tabs, for the general text, the SLR automaton
 * and the SLR table, which rellena fills once from a built gramatica, with the Guardar and
 * Problemas buttons above them. MuestraInforme is the entry point: it publishes the grammar and
 * lexer in libreria.informe while the dialog runs modally and clears both afterwards, and the
 * destructor also clears the grammar. guarda and muestraProblemas act on the grammar only while it
 * is set in that shared state.
 */
#include "textcontrol/ventanas/Informe.h"

#include "textcontrol/ventanas/LibreriaLumora.h"
#include "platform/ServicioDialogos.h"
#include "controls/ControlBase/Twips.h"
#include "textcontrol/ventanas/directorio.h"
#include "grammar/gramatica.h"
#include "grammar/informeGramatica.h"
#include "grammar/problemasGramatica.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// A tab's page holding one view, 60 twips in from the strip's sides.
QWidget* pagina(QWidget* vista)
{
    auto* p = new QWidget;
    auto* capa = new QVBoxLayout(p);
    // The margin is the same 60 twips by which the buttons are set in.
    const int margen = Twips::aPixeles(60);
    capa->setContentsMargins(margen, margen, margen, margen);
    capa->addWidget(vista);
    return p;
}

} // namespace

Informe::Informe(LibreriaLumora& libreria, QWidget* padre)
    : QDialog(padre)
    , libreria(libreria)
{
    setObjectName(QStringLiteral("Informe"));
    setWindowTitle(QStringLiteral("Informe sobre la gramática especificada"));
    botonGuardar = new QPushButton(QStringLiteral("Guardar"), this);
    botonGuardar->setObjectName(QStringLiteral("Command1"));
    botonProblemas = new QPushButton(QStringLiteral("Problemas"), this);
    botonProblemas->setObjectName(QStringLiteral("Command3"));
    botonImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    botonImprimir->setObjectName(QStringLiteral("Command2"));
    // The buttons are placed by absolute geometry in one row, each 1215 twips wide with 60 twips
    // between them, starting 60 twips in. The second therefore starts at 1335 twips and the third
    // at 2610.
    int x = Twips::aPixeles(60);
    for (QPushButton* b : {botonGuardar, botonProblemas, botonImprimir}) {
        b->setAutoDefault(false);
        b->setGeometry(x, Twips::aPixeles(60), Twips::aPixeles(1215), Twips::aPixeles(375));
        x += Twips::aPixeles(1215 + 60);
    }

    // The views are created without a parent; pagina and addTab place them inside the tab widget.
    texto = new QPlainTextEdit;
    texto->setObjectName(QStringLiteral("Texto"));
    texto->setReadOnly(true);
    texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    vistaAutomata = new QTextEdit;
    vistaAutomata->setObjectName(QStringLiteral("automata"));
    vistaAutomata->setReadOnly(true);
    vistaAutomata->setLineWrapMode(QTextEdit::NoWrap);
    rejilla = new QTableWidget;
    rejilla->setObjectName(QStringLiteral("tabla"));
    rejilla->horizontalHeader()->hide();
    rejilla->verticalHeader()->hide();
    rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pestanas = new QTabWidget(this);
    pestanas->setObjectName(QStringLiteral("SSTab1"));
    pestanas->addTab(pagina(texto), QStringLiteral(" &Informe general"));
    pestanas->addTab(pagina(vistaAutomata), QStringLiteral("&Autómata SLR"));
    pestanas->addTab(pagina(rejilla), QStringLiteral("&Tabla SLR"));

    connect(botonGuardar, &QPushButton::clicked, this, &Informe::guarda);
    connect(botonProblemas, &QPushButton::clicked, this, &Informe::muestraProblemas);
    // "Imprimir" has no action.
    resize(720, 540);
}

Informe::~Informe()
{
    // The shared state holds no grammar once the report is gone.
    libreria.informe.gramaticaInforme = nullptr;
}

void Informe::MuestraInforme(gramatica& g, pilaTokens& lexer, LibreriaLumora& libreria, QWidget* padre)
{
    // The lexer is published before the dialog is built, but the grammar only after rellena has
    // filled the views.
    libreria.informe.tokensInforme = &lexer;
    {
        Informe ventana(libreria, padre);
        ventana.rellena(g);
        libreria.informe.gramaticaInforme = &g;
        libreria.muestraModal(ventana);
    }
    libreria.informe.gramaticaInforme = nullptr;
    libreria.informe.tokensInforme = nullptr;
}

void Informe::rellena(const gramatica& g)
{
    QString general = informeGramatica::textoGeneral(g);
    // Each CR LF pair becomes a single newline and one final newline is dropped, so the view has
    // no empty last line.
    general.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (general.endsWith(u'\n'))
        general.chop(1);
    texto->setPlainText(general);

    vistaAutomata->clear();
    QTextCursor cursor(vistaAutomata->document());
    // Each piece is inserted with its own format: Negrita is bold, Resaltado is italic, and any
    // other style is plain.
    for (const informeGramatica::Tramo& t : informeGramatica::automata(g)) {
        QTextCharFormat formato;
        formato.setFontWeight(t.estilo == informeGramatica::Negrita ? QFont::Bold : QFont::Normal);
        formato.setFontItalic(t.estilo == informeGramatica::Resaltado);
        QString pieza = t.texto;
        pieza.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        cursor.insertText(pieza, formato);
    }
    vistaAutomata->moveCursor(QTextCursor::Start);

    const QList<QStringList> celdas = informeGramatica::tabla(g);
    const int filas = int(celdas.size());
    // The column count comes from the first row. For rows of 5, 3 and 6 cells, the grid has 5
    // columns, row 2 has two empty cells and the sixth cell of row 3 is dropped.
    const int columnas = filas > 0 ? int(celdas.first().size()) : 0;
    rejilla->clear();
    rejilla->setRowCount(filas);
    rejilla->setColumnCount(columnas);
    // The heading cells take the palette's button brush.
    const QBrush fijo = palette().button();
    for (int r = 0; r < filas; ++r)
        for (int c = 0; c < columnas && c < celdas.at(r).size(); ++c) {
            auto* celda = new QTableWidgetItem(celdas.at(r).at(c));
            celda->setTextAlignment(Qt::AlignCenter);
            // Row 0 and column 0 are the grid's fixed headings.
            if (r == 0 || c == 0)
                celda->setBackground(fijo);
            rejilla->setItem(r, c, celda);
        }
    rejilla->resizeColumnsToContents();
}

void Informe::resizeEvent(QResizeEvent* evento)
{
    QDialog::resizeEvent(evento);
    pestanas->setCurrentIndex(0);
    // The size is converted to twips, and the tabs are moved only when both sides exceed 600
    // twips. They then fill the width from 500 twips down, below the buttons, which end at 435
    // twips (60 + 375).
    const int ancho = width() * Twips::porPixel;
    const int alto = height() * Twips::porPixel;
    if (ancho > 600 && alto > 600)
        pestanas->setGeometry(0, Twips::aPixeles(500), width(), std::max(0, height() - Twips::aPixeles(500)));
}

void Informe::guarda()
{
    // The directory dialog is given the shared report state, from which the chosen folder is read
    // afterwards.
    directorio eleccion(libreria.informe, libreria.dialogos(), this);
    libreria.muestraModal(eleccion);
    // A cancelled choice writes nothing.
    if (libreria.informe.dirDestinoElegido.isEmpty() || !libreria.informe.gramaticaInforme)
        return;
    LibreriaLumora::punteroEspera();
    // GuardaInforme returns an error text, which is empty when the report was written.
    const QString error =
        informeGramatica::GuardaInforme(*libreria.informe.gramaticaInforme, libreria.informe.dirDestinoElegido);
    LibreriaLumora::punteroNormal();
    if (!error.isEmpty())
        libreria.dialogos().mensaje(error, IconoMensaje::Critico, LibreriaLumora::titulo());
}

void Informe::muestraProblemas()
{
    if (!libreria.informe.gramaticaInforme)
        return;
    // The grammar's problems are shown in a single information box.
    libreria.dialogos().mensaje(problemasGramatica::MuestraProblemas(*libreria.informe.gramaticaInforme),
                                IconoMensaje::Informacion, problemasGramatica::titulo());
}
