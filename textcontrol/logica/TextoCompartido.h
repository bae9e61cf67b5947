#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

/// A whole text kept as a list of pieces that later texts share.
///
/// An undo snapshot holds the whole text after each change; kept as one
/// string each, a hundred edits of a long text would hold a hundred copies.
/// A text made from the previous snapshot reuses every piece that lies
/// unchanged at the start and at the end (implicitly shared strings) and
/// stores only the pieces around the change.
class TextoCompartido
{
public:
    /// Longest piece stored, in characters.
    static constexpr qsizetype largoTrozo = 4096;

    /// An empty text.
    TextoCompartido() = default;
    /// texto in pieces of its own.
    TextoCompartido(const QString& texto);
    /// texto, sharing with anterior every piece that stands unchanged at
    /// the start or at the end of texto.
    static TextoCompartido desde(const QString& texto, const TextoCompartido& anterior);

    /// The whole text.
    QString texto() const;
    /// Its length.
    qint32 size() const { return largo; }
    /// The pieces, in order.
    const QList<QString>& trozos() const { return piezas; }

private:
    void anadeTrozos(QStringView tramo);

    QList<QString> piezas;
    qint32 largo = 0;
};
