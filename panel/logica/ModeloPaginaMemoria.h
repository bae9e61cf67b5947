#pragma once

#include <QAbstractTableModel>

class ImagenMemoria;

/// One 4 KB page of the working memory image as a table: 256 rows of 16
/// bytes. Column c holds the bytes whose address ends in the digit c
/// (header "0h" ... "Fh"), row r those of record r (header "00" ... "FF");
/// each cell shows its byte as two upper-case hex digits. The model reads
/// the image's cells as they are whenever it is asked, and follows the
/// image's announcements: the cells of a change on the shown page, the
/// whole page when another file becomes the image.
class ModeloPaginaMemoria : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ModeloPaginaMemoria(const ImagenMemoria& imagen, QObject* padre = nullptr);

    /// The page shown, 0 to 15.
    int pagina() const { return numPagina; }
    /// Shows another page (the whole table is new).
    void fijaPagina(int pagina);
    /// The address of a cell of the shown page.
    quint16 direccion(const QModelIndex& indice) const;
    /// The cell of an address, invalid when the address is on another page.
    QModelIndex indiceDe(quint16 direccion) const;

    /// Reads the whole page again (an image was loaded or cleared).
    void actualiza();
    /// Reads the bytes from `desde` to `hasta` again where they are on the
    /// shown page.
    void celdasCambiadas(quint16 desde, quint16 hasta);

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;

private:
    const ImagenMemoria& imagen;
    int numPagina = 0;
};
