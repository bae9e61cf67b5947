#pragma once

#include <QString>
#include <QStringList>

struct CopiaTemporal;

/// The executable program file as the translator writes it: the header's
/// nine lines (the addresses and the data count as the copy holds them, the
/// byte count between blanks), the code bytes, the separator and the data
/// bytes, one per line. It is built whole in memory and written at once
/// through `EscrituraArchivo`, so a failed write leaves no half-written file
/// and an older one whole.
class SalidaEjecutable
{
public:
    explicit SalidaEjecutable(const CopiaTemporal& copia);

    /// Appends a statement's code text (its bytes in memory order).
    void agregaCodigo(const QString& codigo);
    /// Appends one data line as given.
    void agregaDato(const QString& dato);
    /// The file's lines, with `totalLineasPrograma` as the byte count.
    QStringList lineas(quint32 totalLineasPrograma) const;
    /// Writes the file.
    bool escribe(const QString& ruta, quint32 totalLineasPrograma, QString& error) const;

private:
    QString inicio;
    QString datos;
    QString numDatos;
    QStringList codigo;
    QStringList lineasDatos;
};
