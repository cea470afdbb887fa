/*
 * Maps raw 32-bit draws onto int and float ranges; a float always takes one draw.
 */
#include "engine/random.hpp"

namespace qv {

int Random::range(int minInclusive, int maxExclusive) {
    return drawRange([this] { return next(); }, minInclusive, maxExclusive);
}

float Random::range(float minInclusive, float maxInclusive) {
    // The divisor is the largest draw, so u runs from 0 to 1 inclusive.
    const double u = static_cast<double>(next()) / 4294967295.0;
    return static_cast<float>(minInclusive +
                              (static_cast<double>(maxInclusive) - minInclusive) * u);
}

}  // namespace qv
