/*
 * Value noise from hashed lattice points, with no stored state, so equal arguments give equal
 * pictures. A sample scales u and v to cells, hashes the four corners around it and blends them;
 * both fbm overloads sum such samples at doubling frequency. It tiles because corner coordinates
 * are reduced by the period before hashing.
 */
#include "platform/render/tiling_noise.hpp"

#include <cmath>
#include <glm/glm.hpp>

namespace qv::render {

float latticeValue(int x, int y, int period, uint32_t seed) {
    // The second modulo is for negatives: with period 4, -1 % 4 is -1, plus 4 is 3, the last cell.
    // The period must not be zero.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

float tiledNoise(float u, float v, int period, uint32_t seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // This curve is flat at 0 and 1, so the slope does not jump where cells meet.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const float a = latticeValue(x0, y0, period, seed), b = latticeValue(x0 + 1, y0, period, seed);
    const float c = latticeValue(x0, y0 + 1, period, seed),
                d = latticeValue(x0 + 1, y0 + 1, period, seed);
    return glm::mix(glm::mix(a, b, fx), glm::mix(c, d, fx), fy);
}

float fbm(float u, float v, int period, int octaves, uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        // Doubling keeps a whole number of cells across the tile, so the finer octaves wrap too.
        sum += tiledNoise(u, v, period << o, seed + static_cast<uint32_t>(o) * 7919u) * weight;
        total += weight;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing brings the sum back to 0..1. Zero
    // octaves would be 0 / 0.
    return sum / total;
}

namespace {
float stretchedNoise(float u, float v, int pu, int pv, uint32_t seed) {
    const float x = u * static_cast<float>(pu), y = v * static_cast<float>(pv);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    // Wrap each way by its own period; the lattice's own period then never comes into play.
    auto at = [&](int cx, int cy) {
        // Wrapped coordinates stay below 1 << 20 for smaller periods, so the modulo inside
        // latticeValue leaves them alone.
        return latticeValue(((cx % pu) + pu) % pu, ((cy % pv) + pv) % pv, 1 << 20, seed);
    };
    return glm::mix(glm::mix(at(x0, y0), at(x0 + 1, y0), fx),
                    glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy);
}
}  // namespace

float fbm(float u, float v, int periodU, int periodV, int octaves, uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += stretchedNoise(u, v, periodU << o, periodV << o,
                              seed + static_cast<uint32_t>(o) * 7919u) *
               weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

}  // namespace qv::render
