#pragma once

#include <QIcon>
#include <QString>

/// The pictures of the assembler editor's tools, drawn here with QPainter
/// (16 by 16 pixels).
class IconosEnsamblador
{
public:
    /// The picture of a tool by its name ("nuevo", "abrir", "guardar",
    /// "imprimir", "cortar", "copiar", "pegar", "Clear", "ID_Undo",
    /// "ID_Redo", "buscar", "ensamblar", "ayuda", "aplicarNumDatos");
    /// a null icon for any other.
    static QIcon icono(const QString& herramienta);
};
