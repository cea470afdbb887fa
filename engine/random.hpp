#pragma once
#include <cstdint>
#include <random>

namespace qv {

// A 32-bit draw mapped onto minInclusive..maxExclusive - 1, every value equally likely (min
// when the range is empty); `next` gives the draws.
template <class Next>
int drawRange(Next&& next, int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r = next();
    while (r >= limit) r = next();
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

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

// The same ranges from eight bytes of state instead of the Mersenne Twister's five kilobytes
// (PCG32, XSH RR), for the many small objects that each keep draws of their own.
class SmallRandom {
public:
    explicit SmallRandom(uint32_t seed = 1) { this->seed(seed); }
    void seed(uint32_t s) {
        state_ = 0;
        next();
        state_ += s;
        next();
    }
    int range(int minInclusive, int maxExclusive) {
        return drawRange([this] { return next(); }, minInclusive, maxExclusive);
    }
    uint32_t next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ull + 1442695040888963407ull;
        const auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
    }

private:
    uint64_t state_ = 0;
};

}  // namespace qv
