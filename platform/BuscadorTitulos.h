#pragma once

#include <QString>

/// Finds a running program by the title of one of its top-level windows,
/// as a search by window title without a class name does.
class BuscadorTitulos
{
public:
    virtual ~BuscadorTitulos() = default;

    /// Whether a running program holds a window titled exactly `titulo`
    /// (case and blanks count).
    virtual bool existe(const QString& titulo) = 0;
};
