#include "platform/ArchivoTexto.h"

#include "platform/Windows1252.h"

#include <QFile>
#include <QSaveFile>

bool ArchivoTexto::lee(const QString& ruta, QString& texto, QString& error)
{
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("No se puede abrir el archivo %1: %2").arg(ruta, archivo.errorString());
        return false;
    }
    const QByteArray bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError) {
        error = QStringLiteral("No se puede leer el archivo %1: %2").arg(ruta, archivo.errorString());
        return false;
    }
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
        if (c == u'\r' || c == u'\n') {
            lineas.append(texto.mid(inicio, i - inicio));
            if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n')
                ++i;
            inicio = i + 1;
        }
    }
    if (inicio < n)
        lineas.append(texto.mid(inicio));
    return lineas;
}

bool ArchivoTexto::leeLineas(const QString& ruta, QStringList& lineas, QString& error)
{
    QString texto;
    if (!lee(ruta, texto, error))
        return false;
    lineas = separaLineas(texto);
    return true;
}

bool ArchivoTexto::escribe(const QString& ruta, const QString& texto, QString& error)
{
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("No se puede crear el archivo %1: %2").arg(ruta, archivo.errorString());
        return false;
    }
    const QByteArray bytes = Windows1252::codifica(texto);
    if (archivo.write(bytes) != bytes.size() || !archivo.commit()) {
        error = QStringLiteral("No se puede escribir el archivo %1: %2").arg(ruta, archivo.errorString());
        archivo.cancelWriting();
        return false;
    }
    return true;
}

bool ArchivoTexto::escribeLineas(const QString& ruta, const QStringList& lineas, QString& error)
{
    QString texto;
    for (const QString& linea : lineas) {
        texto += linea;
        texto += QStringLiteral("\r\n");
    }
    return escribe(ruta, texto, error);
}
