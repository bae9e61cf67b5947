#pragma once

#include <array>
#include <cstddef>

/// A 4 × 4 matrix of single-precision numbers, rows and columns counted
/// from 1 as the arm's formulas count them. Starts as all zeros.
class Matriz4
{
public:
    /// Element at row `i`, column `j` (1 to 4).
    float& operator()(int i, int j) { return m[std::size_t(i - 1)][std::size_t(j - 1)]; }
    float operator()(int i, int j) const { return m[std::size_t(i - 1)][std::size_t(j - 1)]; }

    bool operator==(const Matriz4&) const = default;

private:
    std::array<std::array<float, 4>, 4> m {};
};
