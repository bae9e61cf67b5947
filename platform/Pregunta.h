#pragma once

#include <QString>

/// What an input box asks: logic that needs an answer mid-way gives it, a
/// window asks it (`ServicioDialogos::pregunta`) and hands the answer back.
struct Pregunta {
    QString texto;      ///< the prompt
    QString titulo;     ///< the box's title
    QString porDefecto; ///< the answer offered

    bool operator==(const Pregunta&) const = default;
};
