#pragma once

// The text of the small expression language the editor and grammar
// benchmarks parse.
#include <QString>
#include <QStringList>

/// Assignments of sums and products, one per line, lines ended by CR LF.
inline QString expresiones(int lineas)
{
    QStringList texto;
    texto.reserve(lineas);
    for (int i = 0; i < lineas; ++i)
        texto << QStringLiteral("x%1 = (a + %1) * b%2 + c * (d + e * 7);").arg(i).arg(i % 10);
    return texto.join(QStringLiteral("\r\n"));
}
