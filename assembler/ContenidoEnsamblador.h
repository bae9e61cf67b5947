#pragma once

#include <QString>
#include <QStringList>

/// The number base the assembler editor shows its addresses and data in.
enum class Numeracion {
    Hexadecimal,
    Decimal,
};

/// What the assembler editor holds of one program: the three address fields
/// as typed, the view's number base, the comment, the program text and the
/// data cells (the data grid's value column, rows 1 to n as last rebuilt).
/// The defaults are those of a new program.
struct ContenidoEnsamblador {
    /// Start address of the program (`CPInicial`), in the view's base.
    QString CPInicial = QStringLiteral("1000");
    /// Start address of the data area (`initDatos`), in the view's base.
    QString initDatos = QStringLiteral("0500");
    /// Number of data bytes (`numDatos`), as typed.
    QString numDatos = QStringLiteral("20");
    Numeracion numeracion = Numeracion::Hexadecimal;
    /// The one-line comment.
    QString comentario;
    /// The program text; lines separated by CR LF.
    QString texto;
    /// The data cells' texts, in the view's base.
    QStringList datos = QStringList(20, QStringLiteral("00"));

    bool operator==(const ContenidoEnsamblador&) const = default;
};
