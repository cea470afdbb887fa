/*
 * Maps raw 32-bit draws from next() onto a requested range, whole numbers by remainder after
 * rejection and floats by scaling.
 */
#include "engine/random.hpp"

namespace qv {

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // For a span of 6, 2^32 leaves remainder 4, so the top four draws are retried.
    uint64_t r = next();
    while (r >= limit) r = next();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::range(float minInclusive, float maxInclusive) {
    const double u = static_cast<double>(next()) / 4294967295.0;
    return static_cast<float>(minInclusive +
                              (static_cast<double>(maxInclusive) - minInclusive) * u);
}

}  // namespace qv
