#include "textcontrol/logica/GeneralLumora.h"

#include <stdexcept>

QString GeneralLumora::dameLineaTexto(qint32 numLinea, const QString& texto)
{
    if (texto.isEmpty())
        return QString();
    // fin is the 0-based place of the carriage return that ends a line (the
    // text's length for the last one); each next line starts two further on.
    qint64 fin = -1;
    qint64 inicio = 0;
    for (qint32 k = 1; k <= numLinea; ++k) {
        inicio = fin + 2;
        const qsizetype cr = inicio - 1 < texto.size() ? texto.indexOf(QChar(13), inicio - 1) : -1;
        fin = cr >= 0 ? cr : texto.size();
        // Past the last line every further line starts beyond the text.
        if (cr < 0 && k < numLinea)
            throw std::invalid_argument("dameLineaTexto: no such line");
    }
    if (numLinea == 1)
        inicio = 0;
    if (fin < inicio)
        throw std::invalid_argument("dameLineaTexto: no such line");
    return texto.mid(inicio, fin - inicio);
}

QString GeneralLumora::espaciosTabulador(qint32 n, qint32 m)
{
    if (n <= 0 || m <= 0)
        return QString();
    return QString(qint64(n) * m, QLatin1Char(' '));
}
