#pragma once

#include <QList>
#include <QString>

class RejillaDatos;
class DocumentoEnsamblador;

/// The printed listing of the program open in the assembler editor, as the
/// lines the printer receives: the name and both addresses, the program
/// text under its banner, the data bytes that are not "00" as the grid
/// shows them, and the comment. Built in memory; no file is written.
class ListadoPrograma
{
public:
    /// One printer line.
    struct Linea {
        QString texto;
        bool negrita = false;
        bool operator==(const Linea&) const = default;
    };

    /// The line that ends the program text on the listing.
    static const QString finTexto;
    /// 39 hyphens.
    static const QString raya;

    /// The listing of `documento` (its name, fields, comment and text)
    /// with the data rows of `rejilla`.
    static QList<Linea> lineas(const DocumentoEnsamblador& documento, const RejillaDatos& rejilla);
};
