/*
 * Builds the program's two standard messages and turns hex and binary texts into their padded,
 * stepped or numeric forms.
 */
#include "core/Generico.h"

#include "platform/Blancos.h"
#include "platform/Hex.h"

Aviso Generico::avisoError(const QString& mensaje)
{
    return {mensaje, IconoMensaje::Critico, QStringLiteral("ERROR")};
}

Aviso Generico::avisoInformacion(const QString& mensaje)
{
    return {mensaje, IconoMensaje::Informacion, QStringLiteral("Vescora")};
}

// "1a" gives "001A" and "12345" gives "1234".
QString Generico::completaDireccion(const QString& texto)
{
    QString t = Blancos::quita(texto);
    if (t.size() < 4)
        t = QString(4 - t.size(), u'0') + t;
    else if (t.size() > 4)
        t.truncate(4);
    return t.toUpper();
}

// "abc" gives "BC" and "f" gives "0F".
QString Generico::completaByte(const QString& texto)
{
    QString t = Blancos::quita(texto);
    if (t.size() == 1)
        t.prepend(u'0');
    else if (t.size() > 2)
        t = t.right(2);
    return t.toUpper();
}

QString Generico::direccionSiguiente(const QString& direccion)
{
    quint32 v = 0;
    Hex::lee(Blancos::quita(direccion), v);
    // The mask wraps the step around: FFFF + 1 gives 10000h, masked to 0000.
    return Hex::texto((v + 1) & 0xFFFF, 4);
}

QString Generico::direccionAnterior(const QString& direccion)
{
    quint32 v = 0;
    Hex::lee(Blancos::quita(direccion), v);
    return Hex::texto((v - 1) & 0xFFFF, 4);
}

double Generico::binarioADecimal(const QString& texto)
{
    QString t = texto.toUpper();
    const qsizetype b = t.indexOf(u'B');
    if (b >= 0)
        t.truncate(b);
    double suma = 0;
    double peso = 1;
    // Weights grow from the right: "101B" gives 4 + 1 = 5, and an empty text gives 0.
    for (qsizetype i = t.size() - 1; i >= 0; --i) {
        if (t[i] == u'1')
            suma += peso;
        else if (t[i] != u'0')
            return -1;
        peso *= 2;
    }
    return suma;
}
