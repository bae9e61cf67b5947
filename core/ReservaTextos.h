#pragma once

#include <QHash>
#include <QString>

#include <vector>

/// A pool of distinct texts: each text is kept once and named by a small
/// number. A trace repeats the same few instruction texts over and over, so
/// its rows keep the number instead of a copy of the text.
class ReservaTextos
{
public:
    /// The number of a text, adding it on first sight.
    quint32 interna(const QString& texto);
    /// The text of a number given by interna().
    const QString& texto(quint32 numero) const { return textos[numero]; }
    /// Number of distinct texts held.
    qsizetype cuenta() const { return qsizetype(textos.size()); }
    /// Forgets every text.
    void vacia();

private:
    QHash<QString, quint32> numeros;
    std::vector<QString> textos;
};
