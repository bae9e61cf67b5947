#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <optional>

class DocumentoEnsamblador;
enum class Numeracion;

/// The assembler editor's data grid `grid` without its widget: one row per
/// data byte, column 0 the byte's memory position and column 1 its value
/// (the document's data cells), both as text in the base the grid holds.
/// The header row ("Posición", "Datos") is the model's horizontal header.
/// It rebuilds itself from the three address fields and the view's number
/// base (`cambiaGrid`) and takes one typed value at a time (`cambiaMemo`).
/// Every text is checked before it is converted: a refusal changes nothing
/// and comes back as the message for the user.
class RejillaDatos : public QAbstractTableModel
{
    Q_OBJECT

public:
    /// Most data bytes a program can have: one per memory byte.
    static constexpr qint64 maxDatos = 65536;

    explicit RejillaDatos(DocumentoEnsamblador& documento, QObject* padre = nullptr);

    int rowCount(const QModelIndex& padre = {}) const override;
    int columnCount(const QModelIndex& padre = {}) const override;
    QVariant data(const QModelIndex& indice, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int seccion, Qt::Orientation orientacion, int rol = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

    /// True when the grid and the address fields hold hexadecimal text.
    bool vistaHexadecimal() const { return hexadecimal; }
    /// Column 0 of data row `fila` (from 0).
    QString posicion(int fila) const { return posiciones.value(fila); }
    /// Column 1 of data row `fila` (from 0).
    QString valor(int fila) const;

    /// Takes the document's content as it stands (a new program or a file
    /// just opened): positions from its data address in its base. Returns a
    /// message when that address is not a number (the positions stay empty).
    QString recarga();
    /// No data rows at all, data count "0" (a disassembly handed over).
    void soloCabecera();

    /// Rebuilds the grid from the data count, the data address and the
    /// view's number base, converting positions, values and both address
    /// fields when the base changes; empty cells become "00". Returns an
    /// empty text when done, else the message and nothing has changed.
    QString cambiaGrid();

    /// The prompt and title of the input box for data row `fila`.
    QString preguntaMemo(int fila) const;
    QString tituloMemo(int fila) const;
    /// Takes an answer for data row `fila` (no value or an empty answer:
    /// nothing changes). The answer is trimmed, one character gets a leading
    /// "0", letters are made upper case, and in the hexadecimal view only its
    /// last two characters count. Returns the message for a value that is not
    /// a byte in the view's base (nothing stored), else an empty text.
    QString cambiaMemo(int fila, const std::optional<QString>& respuesta);

    /// Sets data cells 1 to n to "00", n the data count. Returns the message
    /// when the count is not a whole number (nothing changes).
    QString borraValores();

    /// What saving and translating need to be sound: both addresses are
    /// numbers of 0 to FFFFh (65535 in decimal), the count is a whole number
    /// of cells the grid holds, and each of those cells is a byte in the
    /// view's base. Empty when all is well, else the first fault's message.
    QString compruebaValores() const;

    /// A position in a base: four hexadecimal digits, or decimal with
    /// leading zeros to four digits. Positions past FFFFh wrap to 0000h.
    static QString textoPosicion(quint32 posicion, bool enHexadecimal);

private:
    /// The data address read in the base the grid holds, or a message.
    std::optional<quint32> leeDireccion(const QString& texto, bool enHexadecimal) const;
    static std::optional<quint32> leeByte(const QString& texto, bool enHexadecimal);
    static QString noEsByte(int fila, const QString& texto, bool enHexadecimal);
    static QString noEsDireccion(const QString& que, const QString& texto, bool enHexadecimal);
    /// The count as a whole number, or no value when it is not one.
    static std::optional<qint64> cuenta(const QString& texto);

    DocumentoEnsamblador& documento;
    QStringList posiciones;
    bool hexadecimal = true;
};
