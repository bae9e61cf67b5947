#include "SalidaEjecutable.h"

#include "ArchivoTexto.h"
#include "CodigoMaquina.h"
#include "CopiaTemporal.h"
#include "FicheroEjecutable.h"
#include "Generico.h"

SalidaEjecutable::SalidaEjecutable(const CopiaTemporal& copia)
    : inicio(copia.inicio), datos(copia.datos), numDatos(copia.numDatos)
{
}

void SalidaEjecutable::agregaCodigo(const QString& texto)
{
    for (quint8 b : CodigoMaquina::bytes(texto))
        codigo << Generico::hex(b, 2);
}

void SalidaEjecutable::agregaDato(const QString& dato)
{
    lineasDatos << dato;
}

QStringList SalidaEjecutable::lineas(quint32 totalLineasPrograma) const
{
    QStringList l;
    l.reserve(codigo.size() + lineasDatos.size() + 10);
    l << FicheroEjecutable::comentarioInstrucciones << inicio << FicheroEjecutable::comentarioDatos << datos
      << FicheroEjecutable::comentarioLineas << FicheroEjecutable::numeroConBlancos(totalLineasPrograma)
      << FicheroEjecutable::comentarioNumDatos << numDatos << FicheroEjecutable::comentarioListado;
    l << codigo << FicheroEjecutable::separador << lineasDatos;
    return l;
}

bool SalidaEjecutable::escribe(const QString& ruta, quint32 totalLineasPrograma, QString& error) const
{
    return ArchivoTexto::escribeLineas(ruta, lineas(totalLineasPrograma), error);
}
