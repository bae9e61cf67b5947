#include "assembler/SalidaEjecutable.h"

#include "platform/ArchivoTexto.h"
#include "assembler/CodigoMaquina.h"
#include "assembler/CopiaTemporal.h"
#include "core/FicheroEjecutable.h"
#include "core/Generico.h"
#include "platform/Hex.h"

SalidaEjecutable::SalidaEjecutable(const CopiaTemporal& copia)
    : inicio(copia.inicio), datos(copia.datos), numDatos(copia.numDatos)
{
}

void SalidaEjecutable::agregaCodigo(const QString& texto)
{
    for (quint8 b : CodigoMaquina::bytes(texto))
        codigo << Hex::texto(b, 2);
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
