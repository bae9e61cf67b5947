#pragma once

#include <QtGlobal>

#include <vector>

/// An executable program as its file carries it: the header's addresses and
/// counts, and the code and data bytes.
struct ProgramaEjecutable {
    quint16 direccionInstrucciones = 0; ///< first instruction address
    quint16 direccionDatos = 0;         ///< first data address
    quint32 numCodigo = 0;              ///< N, the header's count of code bytes
    quint32 numDatos = 0;               ///< D, the header's count of data bytes
    /// Every code line up to the separator (may differ in number from N).
    std::vector<quint8> codigo;
    /// The D data lines.
    std::vector<quint8> datos;
};
