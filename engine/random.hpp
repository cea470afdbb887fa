#pragma once
#include <cstdint>
#include <random>

namespace qv {

// Seedable random numbers that come out the same on every compiler and library: the engine
// maps the 32-bit generator's output itself instead of using the library's distributions.
class Random {
public:
    explicit Random(uint32_t seed = 1) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }

    int range(int minInclusive, int maxExclusive);        // min when the range is empty
    float range(float minInclusive, float maxInclusive);  // both ends possible
    float value() { return range(0.0f, 1.0f); }
    uint32_t next() { return static_cast<uint32_t>(gen_()); }

private:
    std::mt19937 gen_;
};

}  // namespace qv
