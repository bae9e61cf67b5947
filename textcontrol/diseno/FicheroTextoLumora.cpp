/*
 * Saves and loads the control's text through ArchivoTexto: saving adds one CR LF at the end, and
 * loading splits the content into lines and joins them again with CR LF.
 */
#include "textcontrol/diseno/FicheroTextoLumora.h"

#include "platform/ArchivoTexto.h"

bool FicheroTextoLumora::guarda(const QString& ruta, const QString& texto, QString& error)
{
    return ArchivoTexto::escribe(ruta, texto + QStringLiteral("\r\n"), error);
}

bool FicheroTextoLumora::lee(const QString& ruta, QString& texto, QString& error)
{
    QString contenido;
    if (!ArchivoTexto::lee(ruta, contenido, error))
        return false;
    texto = ArchivoTexto::separaLineas(contenido).join(QStringLiteral("\r\n"));
    return true;
}
