#include "platform/render/tiling_noise.hpp"

#include <cmath>
#include <glm/glm.hpp>

namespace qv::render {

namespace {

// x wrapped into 0 .. period - 1. Every period the pictures use is a power of two, where a mask
// does what the two divisions do; the start-up paints millions of these.
int wrap(int x, int period) {
    if ((period & (period - 1)) == 0) return x & (period - 1);
    return ((x % period) + period) % period;
}

float hashed(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Smooth value noise over cells of the lattice wrapping every pu cells across and pv down.
float smoothNoise(float u, float v, int pu, int pv, uint32_t seed) {
    const float x = u * static_cast<float>(pu), y = v * static_cast<float>(pv);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const int xa = wrap(x0, pu), xb = wrap(x0 + 1, pu);
    const int ya = wrap(y0, pv), yb = wrap(y0 + 1, pv);
    return glm::mix(glm::mix(hashed(xa, ya, seed), hashed(xb, ya, seed), fx),
                    glm::mix(hashed(xa, yb, seed), hashed(xb, yb, seed), fx), fy);
}

}  // namespace

float latticeValue(int x, int y, int period, uint32_t seed) {
    return hashed(wrap(x, period), wrap(y, period), seed);
}

float tiledNoise(float u, float v, int period, uint32_t seed) {
    return smoothNoise(u, v, period, period, seed);
}

float fbm(float u, float v, int period, int octaves, uint32_t seed) {
    return fbm(u, v, period, period, octaves, seed);
}

float fbm(float u, float v, int periodU, int periodV, int octaves, uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum +=
            smoothNoise(u, v, periodU << o, periodV << o, seed + static_cast<uint32_t>(o) * 7919u) *
            weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

}  // namespace qv::render
