/*
 * Joins the byte layer (LecturaArchivo, EscrituraArchivo) with Windows-1252 conversion; leeLineas
 * reads through lee then splits, and escribeLineas joins lines before escribe.
 */
#include "platform/ArchivoTexto.h"

#include "platform/LecturaArchivo.h"
#include "platform/Windows1252.h"

bool ArchivoTexto::lee(const QString& ruta, QString& texto, QString& error, qint64 maximo)
{
    QByteArray bytes;
    if (!LecturaArchivo::leeTodo(ruta, maximo, bytes, error))
        return false;
    texto = Windows1252::decodifica(bytes);
    return true;
}

QStringList ArchivoTexto::separaLineas(const QString& texto)
{
    QStringList lineas;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto[i];
        // CR or LF ends the line begun at inicio; a CR followed by LF also skips the LF, so
        // "a\r\nb" gives "a","b", not "a","","b".
        if (c == u'\r' || c == u'\n') {
            lineas.append(texto.mid(inicio, i - inicio));
            if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
                ++i;
            inicio = i + 1;
        }
    }
    // Only text after the last line end adds a line: "a\n" yields just "a", and an empty text
    // yields none.
    if (inicio < n)
        lineas.append(texto.mid(inicio));
    return lineas;
}

bool ArchivoTexto::leeLineas(const QString& ruta, QStringList& lineas, QString& error, qint64 maximo)
{
    QString texto;
    if (!lee(ruta, texto, error, maximo))
        return false;
    lineas = separaLineas(texto);
    return true;
}

bool ArchivoTexto::escribe(const QString& ruta, const QString& texto, QString& error, EscrituraArchivo::Modo modo)
{
    return EscrituraArchivo::escribe(ruta, Windows1252::codifica(texto), error, modo);
}

bool ArchivoTexto::escribeLineas(const QString& ruta, const QStringList& lineas, QString& error,
                                 EscrituraArchivo::Modo modo)
{
    QString texto;
    for (const QString& linea : lineas) {
        texto += linea;
        // The last line gets CR LF too, so separaLineas reads the written text back as the same
        // lines.
        texto += QStringLiteral("\r\n");
    }
    return escribe(ruta, texto, error, modo);
}
