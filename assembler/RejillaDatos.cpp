/*
 * Presents the document's data cells as a two-column table model whose rows are the cells
 * themselves, with a parallel list of position texts computed from the data address. The grid
 * remembers the base its texts are in; recarga takes it from the document, and cambiaGrid converts
 * every cell and both address fields into the document's current base before adopting it. Single
 * edits go straight into documento.contenido.datos and are announced with dataChanged on column 1,
 * while rebuilds are wrapped in beginResetModel/endResetModel so views reread everything.
 */
#include "assembler/RejillaDatos.h"

#include "platform/Blancos.h"
#include "assembler/ConversionBases.h"
#include "assembler/DocumentoEnsamblador.h"
#include "core/Generico.h"
#include "platform/Hex.h"

#include <QLocale>

#include <cmath>

namespace {

const QString cero = QStringLiteral("00");

} // namespace

RejillaDatos::RejillaDatos(DocumentoEnsamblador& documento, QObject* padre)
    : QAbstractTableModel(padre), documento(documento)
{
    recarga();
}

int RejillaDatos::rowCount(const QModelIndex& padre) const
{
    // Rows follow the document's cell list, not the count field, so after recarga the grid shows
    // every cell the content holds.
    return padre.isValid() ? 0 : int(documento.contenido.datos.size());
}

int RejillaDatos::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : 2;
}

QString RejillaDatos::valor(int fila) const
{
    return documento.contenido.datos.value(fila);
}

QVariant RejillaDatos::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= rowCount())
        return {};
    if (rol == Qt::DisplayRole)
        return indice.column() == 0 ? posicion(indice.row()) : valor(indice.row());
    // Both columns are left-aligned.
    if (rol == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant RejillaDatos::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal)
        return {};
    if (rol == Qt::DisplayRole)
        return seccion == 0 ? QStringLiteral("Posición") : QStringLiteral("Datos");
    if (rol == Qt::TextAlignmentRole)
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags RejillaDatos::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    // The position column is fixed: only value cells can be current.
    return indice.column() == 0 ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QString RejillaDatos::textoPosicion(quint32 posicion, bool enHexadecimal)
{
    // Example: 10001h masks to 1 and reads "0001"; in decimal 42 reads "0042", and 65535 keeps its
    // five digits because the width is only a minimum.
    posicion &= 0xFFFF;
    return enHexadecimal ? Hex::texto(posicion, 4) : QStringLiteral("%1").arg(posicion, 4, 10, QChar(u'0'));
}

std::optional<quint32> RejillaDatos::leeDireccion(const QString& texto, bool enHexadecimal) const
{
    // In the hexadecimal view the converted result is read with toUInt, which is base 10; in the
    // decimal view it is read with Hex::lee.
    const auto t = enHexadecimal ? ConversionBases::hexADecimal(texto, 1, 0xFFFF)
                                 : ConversionBases::decimalAHex(texto, 4, 0xFFFF);
    if (!t)
        return std::nullopt;
    quint32 v = 0;
    if (enHexadecimal)
        v = t->toUInt();
    else
        Hex::lee(*t, v);
    return v;
}

std::optional<quint32> RejillaDatos::leeByte(const QString& texto, bool enHexadecimal)
{
    const QString t = Blancos::quita(texto);
    // An empty cell counts as "00".
    if (t.isEmpty())
        return 0u;
    const auto d = enHexadecimal ? ConversionBases::hexADecimal(t, 1, 0xFF) : ConversionBases::decimalAHex(t, 2, 0xFF);
    if (!d)
        return std::nullopt;
    quint32 v = 0;
    if (enHexadecimal)
        v = d->toUInt();
    else
        Hex::lee(*d, v);
    return v;
}

QString RejillaDatos::noEsByte(int fila, const QString& texto, bool enHexadecimal)
{
    return enHexadecimal
        ? QStringLiteral("El dato %1 \"%2\" no es un número hexadecimal de 00 a FF.").arg(fila + 1).arg(texto)
        : QStringLiteral("El dato %1 \"%2\" no es un número decimal de 0 a 255.").arg(fila + 1).arg(texto);
}

QString RejillaDatos::noEsDireccion(const QString& que, const QString& texto, bool enHexadecimal)
{
    return enHexadecimal ? QStringLiteral("%1 \"%2\" no es un número hexadecimal de 0000 a FFFF.").arg(que, texto)
                         : QStringLiteral("%1 \"%2\" no es un número decimal de 0 a 65535.").arg(que, texto);
}

std::optional<qint64> RejillaDatos::cuenta(const QString& texto)
{
    bool bien = false;
    const double v = QLocale::c().toDouble(Blancos::quita(texto), &bien);
    if (!bien || !std::isfinite(v))
        return std::nullopt;
    return ConversionBases::cuentaDatos(texto);
}

QString RejillaDatos::recarga()
{
    beginResetModel();
    const ContenidoEnsamblador& c = documento.contenido;
    hexadecimal = c.numeracion == Numeracion::Hexadecimal;
    posiciones.clear();
    // When the data address is not a number, each cell still gets an empty position, so posiciones
    // keeps one entry per cell.
    const auto inicio = leeDireccion(c.initDatos, hexadecimal);
    for (qsizetype i = 0; i < c.datos.size(); ++i)
        posiciones << (inicio ? textoPosicion(quint32(*inicio + i), hexadecimal) : QString());
    endResetModel();
    return inicio ? QString() : noEsDireccion(QStringLiteral("El inicio de datos"), c.initDatos, hexadecimal);
}

void RejillaDatos::soloCabecera()
{
    // The base flag is left as it was; only the cells, the count and the positions are emptied.
    beginResetModel();
    documento.contenido.datos.clear();
    documento.contenido.numDatos = QStringLiteral("0");
    posiciones.clear();
    endResetModel();
}

QString RejillaDatos::cambiaGrid()
{
    ContenidoEnsamblador& c = documento.contenido;
    const qint64 n = ConversionBases::cuentaDatos(c.numDatos);
    if (n > maxDatos)
        return QStringLiteral("El número de datos %1 es mayor que %2.").arg(n).arg(maxDatos);

    const bool destinoHex = c.numeracion == Numeracion::Hexadecimal;
    const bool convierte = destinoHex != hexadecimal;
    // Addresses are read in the grid's current base, because the fields still hold text in that
    // base until the conversion below.
    const auto inicio = leeDireccion(c.initDatos, hexadecimal);
    if (!inicio)
        return noEsDireccion(QStringLiteral("El inicio de datos"), c.initDatos, hexadecimal);
    // The start address is only required when the base changes, because only then is it rewritten.
    const auto cp = leeDireccion(c.CPInicial, hexadecimal);
    if (convierte && !cp)
        return noEsDireccion(QStringLiteral("La posición inicial"), c.CPInicial, hexadecimal);

    // Every value is checked before any is converted.
    QStringList datos = c.datos.mid(0, n);
    // Example: a count of 5 with three cells keeps those three and adds two empty ones; a count of
    // 2 with four cells drops the last two.
    while (datos.size() < n)
        datos << QString();
    for (qsizetype i = 0; i < datos.size(); ++i) {
        // Cells stay as typed when the base is unchanged; empty cells are skipped here and become
        // "00" below.
        if (!convierte || Blancos::quita(datos[i]).isEmpty())
            continue;
        const auto v = leeByte(datos[i], hexadecimal);
        if (!v)
            return noEsByte(int(i), datos[i], hexadecimal);
        // Example going from hexadecimal to decimal: "0A" reads 10 and is written "10", and "05"
        // is written "05" thanks to the zero padding.
        datos[i] = destinoHex ? Hex::texto(*v, 2) : QStringLiteral("%1").arg(*v, 2, 10, QChar(u'0'));
    }

    // Nothing has been changed up to here, so every return above leaves the document and the grid
    // as they were.
    beginResetModel();
    c.numDatos = QString::number(n);
    posiciones.clear();
    for (qsizetype i = 0; i < n; ++i) {
        posiciones << textoPosicion(quint32(*inicio + i), destinoHex);
        if (Blancos::quita(datos[i]).isEmpty())
            datos[i] = cero;
    }
    c.datos = datos;
    if (convierte) {
        c.initDatos = textoPosicion(*inicio, destinoHex);
        c.CPInicial = textoPosicion(*cp, destinoHex);
    }
    // The flag changes last, inside the reset, so the positions, the fields and the flag agree
    // when views reread.
    hexadecimal = destinoHex;
    endResetModel();
    return {};
}

QString RejillaDatos::preguntaMemo(int fila) const
{
    const QString p = posicion(fila);
    return hexadecimal ? QStringLiteral("Introduzca un nuevo valor en hexadecimal para\r\nla posición de memoria %1h").arg(p)
                       : QStringLiteral("Introduzca un nuevo valor en decimal para\r\nla posición de memoria %1").arg(p);
}

QString RejillaDatos::tituloMemo(int fila) const
{
    return QStringLiteral("Modificar registro de memoria %1").arg(posicion(fila));
}

QString RejillaDatos::cambiaMemo(int fila, const std::optional<QString>& respuesta)
{
    // A row out of range, a dismissed box (no value) or an empty answer is ignored, with no
    // message.
    if (fila < 0 || fila >= rowCount() || !respuesta || respuesta->isEmpty())
        return {};
    QString v = Blancos::quita(*respuesta);
    // Example: "a" becomes "0a" and then "0A".
    if (v.size() == 1)
        v.prepend(u'0');
    v = v.toUpper();
    if (hexadecimal)
        v = Generico::completaByte(v);
    // A value that completes to nothing, or is not a byte in the view's base, is refused, and the
    // message quotes the answer as typed.
    if (v.isEmpty() || !leeByte(v, hexadecimal))
        return hexadecimal ? QStringLiteral("\"%1\" no es un número hexadecimal de 00 a FF.").arg(*respuesta)
                           : QStringLiteral("\"%1\" no es un número decimal de 0 a 255.").arg(*respuesta);
    documento.contenido.datos[fila] = v;
    Q_EMIT dataChanged(index(fila, 1), index(fila, 1));
    return {};
}

QString RejillaDatos::borraValores()
{
    const auto n = cuenta(documento.contenido.numDatos);
    if (!n)
        return QStringLiteral("El número de datos \"%1\" no es un número.").arg(documento.contenido.numDatos);
    // The count is clamped to the cells present; a count of zero or less clears nothing and sends
    // no signal.
    const int hasta = int(qMin<qint64>(*n, rowCount()));
    for (int i = 0; i < hasta; ++i)
        documento.contenido.datos[i] = cero;
    if (hasta > 0)
        Q_EMIT dataChanged(index(0, 1), index(hasta - 1, 1));
    return {};
}

QString RejillaDatos::compruebaValores() const
{
    const ContenidoEnsamblador& c = documento.contenido;
    // The checks run in this order and stop at the first fault, so the message names the earliest
    // field. An empty cell passes, because leeByte counts it as "00".
    if (!leeDireccion(c.CPInicial, hexadecimal))
        return noEsDireccion(QStringLiteral("La posición inicial"), c.CPInicial, hexadecimal);
    if (!leeDireccion(c.initDatos, hexadecimal))
        return noEsDireccion(QStringLiteral("El inicio de datos"), c.initDatos, hexadecimal);
    const qint64 n = ConversionBases::cuentaDatos(c.numDatos);
    if (n > c.datos.size())
        return QStringLiteral("El número de datos (%1) es mayor que el de celdas de la tabla de datos (%2).")
            .arg(n)
            .arg(c.datos.size());
    for (qsizetype i = 0; i < n; ++i)
        if (!leeByte(c.datos[i], hexadecimal))
            return noEsByte(int(i), c.datos[i], hexadecimal);
    return {};
}
