/*
 * Connects and disconnects peripherals, keeping two things in step: the port slot in
 * Maquina::puertos and a table-model row. conecta validates the name and the port text, searches
 * for the peripheral's window, then claims a free port and appends a row. desconecta removes the
 * row and frees the slot. Every outcome returns an Aviso rather than showing one.
 */
#include "panel/logica/ConexionPerifericos.h"

#include "platform/BuscadorTitulos.h"
#include "core/Generico.h"
#include "core/Maquina.h"

#include <QLocale>

#include <cmath>

ConexionPerifericos::ConexionPerifericos(Maquina& maquina, BuscadorTitulos& buscador, QObject* padre)
    : QAbstractTableModel(padre)
    , maquina(maquina)
    , buscador(buscador)
{
}

std::optional<double> ConexionPerifericos::numeroPuerto(const QString& texto)
{
    // Surrounding blanks are ignored; text that is empty after trimming is not a number.
    const QString limpio = texto.trimmed();
    if (limpio.isEmpty())
        return std::nullopt;
    // Digits only: no "inf" or "nan", which a number parser would take.
    for (const QChar c : limpio)
        if (!(c.isDigit() || c == u'+' || c == u'-' || c == u'.' || c == u',' || c == u'e' || c == u'E'))
            return std::nullopt;
    bool ok = false;
    // A decimal comma is accepted by changing it to a point before the C-locale parse. For
    // example, "3,5" becomes 3.5 and then rounds to 4.
    QString punto = limpio;
    punto.replace(u',', u'.');
    const double valor = QLocale::c().toDouble(punto, &ok);
    if (!ok || !std::isfinite(valor))
        return std::nullopt;
    // nearbyint uses the current rounding mode; 2.5 gives 2 and 3.5 gives 4. "-0.4" gives -0.0,
    // which passes the range check below as port 0.
    return std::nearbyint(valor); // the default rounding: half to even
}

ConexionPerifericos::Resultado ConexionPerifericos::conecta(const QString& nombre, const QString& textoPuerto)
{
    auto rechazo = [](const QString& mensaje) { return Resultado{false, Generico::avisoError(mensaje)}; };
    if (nombre.isEmpty())
        return rechazo(QStringLiteral("Ha de indicar un nombre para el periférico"));
    const std::optional<double> numero = numeroPuerto(textoPuerto);
    if (!numero)
        return rechazo(QStringLiteral("Error en el número de puerto"));
    // The range check runs on the rounded value, so "255.4" is accepted as port 255 and "255.6" is
    // refused as 256.
    if (*numero > 255 || *numero < 0)
        return rechazo(QStringLiteral("El número de puerto ha de estar comprendido entre 0 y 255"));
    const int puerto = int(*numero);

    bool encontrado = false;
    // The window search calls existe up to intentosBusqueda times and stops at the first success.
    for (int i = 0; i < intentosBusqueda && !encontrado; ++i)
        encontrado = buscador.existe(nombre);
    if (!encontrado)
        return {false,
                {QStringLiteral("Error en la carga del periferico ") + nombre
                     + QStringLiteral("\r\n\r\nAsegúrese de que el periférico está cargado y\r\n"
                                      "que su nombre coincide con el especificado."),
                 IconoMensaje::Critico, QStringLiteral("Atención")}};
    // The slot is taken by reference, so assigning the name below records the connection directly
    // in the machine's port table.
    QString& entrada = maquina.puertos[size_t(puerto)];
    if (entrada != Maquina::puertoLibre)
        return rechazo(
            QStringLiteral("El puerto %1 ya está ocupado por el periferico %2").arg(QString::number(puerto), entrada));

    entrada = nombre;
    const int fila = int(conexiones.size());
    // The begin/end insert calls bracket the append so that attached views add the row at the end.
    beginInsertRows(QModelIndex(), fila, fila);
    conexiones.append({nombre, puerto});
    endInsertRows();
    return {true, Generico::avisoInformacion(QStringLiteral("El periferico ") + nombre + QStringLiteral(" ha sido")
                                             + QStringLiteral("conectado en el puerto ") + QString::number(puerto))};
}

std::optional<Aviso> ConexionPerifericos::desconecta(int fila)
{
    // -1, meaning no selection, and any index out of range return no notice and leave the port
    // table untouched.
    if (fila < 0 || fila >= conexiones.size())
        return std::nullopt;
    const int puerto = conexiones[fila].puerto;
    // The row is removed from the model first; the port number was read beforehand so its slot can
    // be freed afterwards.
    beginRemoveRows(QModelIndex(), fila, fila);
    conexiones.removeAt(fila);
    endRemoveRows();
    maquina.puertos[size_t(puerto)] = Maquina::puertoLibre;
    return Generico::avisoInformacion(QStringLiteral("El periferico ha sido desconectado"));
}

int ConexionPerifericos::rowCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : int(conexiones.size());
}

int ConexionPerifericos::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : 2;
}

QVariant ConexionPerifericos::data(const QModelIndex& indice, int rol) const
{
    if (!indice.isValid() || indice.row() >= conexiones.size() || rol != Qt::DisplayRole)
        return {};
    const Fila& f = conexiones[indice.row()];
    // Column 0 shows the peripheral name; any other column shows the port as a decimal number.
    return indice.column() == 0 ? QVariant(f.periferico) : QVariant(QString::number(f.puerto));
}

QVariant ConexionPerifericos::headerData(int seccion, Qt::Orientation orientacion, int rol) const
{
    if (orientacion != Qt::Horizontal || rol != Qt::DisplayRole)
        return {};
    return seccion == 0 ? QStringLiteral("Periférico") : QStringLiteral("Puerto");
}
