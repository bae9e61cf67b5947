#include "platform/ServicioDialogos.h"

#include <cstdio>

void ServicioDialogos::muestraFinal(const Aviso& aviso)
{
    // One line ending per line, as a terminal shows it, and the text whole
    // before the box can keep the program waiting.
    QString texto = aviso.texto;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString linea = (aviso.titulo.isEmpty() ? texto : aviso.titulo + QStringLiteral(": ") + texto) + u'\n';
    std::fputs(linea.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    if (!oculta)
        muestra(aviso);
}
