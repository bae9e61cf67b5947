#pragma once

#include "controls/ControlBase/ControlBase.h"
#include "platform/PantallaCaracteres.h"

#include <QStringList>

#include <vector>

namespace Textpane {
class Display;
}

/// A grid of numFilas x numColumnas dot-matrix character cells inside a
/// one-pixel frame. The host writes whole rows with SetTexto; each character
/// of a row shows in its own cell. The grid sizes itself to fit its cells and
/// snaps back to that size when the host resizes it. Positions and sizes are
/// in twips (15 per pixel).
class Gridpane : public ControlBase, public PantallaCaracteres
{
    Q_OBJECT

public:
    /// A grid with no rows, columns or cells until its stored properties are
    /// read or both counts are set.
    explicit Gridpane(QWidget* padre = nullptr, ServiciosControl* servicios = nullptr);
    ~Gridpane() override;

    /// Stores "numFilas", "numColumnas" (default 1), "ColorFondo",
    /// "ColorFondoDisplay" (default &HC0C0C0), "ColorTexto" (0) and "borde3D" (True).
    void escribePropiedades(BolsaPropiedades& bolsa) const override;

    /// Shows the stored row texts: cell (r, c) takes character c of row r,
    /// or nothing where the row is shorter.
    void muestraContenido();
    /// Recreates the cells for the current counts, places them, empties the
    /// row texts and fits the grid's size.
    void redimensionaGridpane();

    /// Number of rows.
    qint16 numFilas() const { return filas; }
    /// Sets the number of rows when it differs and is at least 1: the cells
    /// are rebuilt (in the new cells' own colours, black until the next
    /// colour let), all rows emptied, and "numFilas" notified.
    void setNumFilas(qint16 valor);
    /// Number of columns.
    qint16 numColumnas() const { return columnas; }
    /// As setNumFilas, for the columns ("numColumnas").
    void setNumColumnas(qint16 valor);

    /// Stores the first numColumnas characters of textoFila as row
    /// numeroFila (from 1) when that row exists, then redraws every cell from
    /// the stored rows; a row above numFilas stores nothing but still
    /// redraws. The memory image writes the character screen through this.
    void SetTexto(qint16 numeroFila, const QString& textoFila) override;
    /// SetTexto with its result: false, changing and drawing nothing, when
    /// numeroFila is below 1.
    bool escribeFila(qint16 numeroFila, const QString& textoFila);
    /// The stored text of a row from 1 (empty for a row that does not exist).
    QString textoFila(int numeroFila) const;

    /// Sets dot row filaDisplay of cell (numeroFila, numeroColumna) to the
    /// first five characters of textoFilaDisplay. A cell outside the grid is
    /// ignored. Returns false when the cell refuses the dot row (below 1).
    bool SetCaracter(qint16 numeroFila, qint16 numeroColumna, qint16 filaDisplay, const QString& textoFilaDisplay);
    /// Clears cell (numeroFila, numeroColumna) to its background; a cell
    /// outside the grid is ignored. The row texts do not change.
    void borraCaracter(qint16 numeroFila, qint16 numeroColumna);

    /// Background and unlit-dot colour of every cell (a Windows colour value).
    quint32 ColorFondoDisplay() const { return colorFondoDisplay; }
    /// Colour of the margins and gaps round the cells.
    quint32 ColorFondo() const { return colorFondo; }
    /// Lit-dot colour of every cell.
    quint32 ColorTexto() const { return colorTexto; }
    /// Sets the cells' background; on a change the colours are applied and "ColorFondoDisplay" notified.
    void setColorFondoDisplay(quint32 color);
    /// Sets the grid's background; on a change the colours are applied and "ColorFondo" notified.
    void setColorFondo(quint32 color);
    /// Sets the lit-dot colour; on a change the colours are applied and "ColorTexto" notified.
    void setColorTexto(quint32 color);

    /// True: sunken 3-D frame; false: black frame.
    bool borde3D() const { return bordeHundido; }
    /// Sets the frame's kind; on a change the frame is redrawn and "borde3D" notified.
    void setBorde3D(bool valor);

    /// The cell in row fila and column columna (both from 1), or nullptr.
    Textpane::Display* celda(int fila, int columna) const;
    /// Where cell (fila, columna) lies in the grid, in twips.
    QPoint posicionCelda(int fila, int columna) const;

protected:
    /// Reads the counts, cell size, colours and frame kind, then rebuilds the
    /// cells, applies the colours and shows empty rows.
    void leePropiedades(const BolsaPropiedades& bolsa) override;
    /// A resize snaps the grid back to the size its cells need.
    void disposicion() override;
    void paintEvent(QPaintEvent* evento) override;

private:
    bool ajustaTamanio();
    void dibujaBorde();
    void aplicaColores();
    void reconstruyeArray();

    qint16 filas = 0;
    qint16 columnas = 0;
    qint16 anchoUnidad = 150;
    qint16 altoUnidad = 225;
    quint32 colorFondo = 0xC0C0C0;
    quint32 colorFondoDisplay = 0xC0C0C0;
    quint32 colorTexto = 0;
    bool bordeHundido = true;
    QStringList textos;
    std::vector<Textpane::Display*> celdas;
};
