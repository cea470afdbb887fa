// Draws the game's app icon: a road running into the distance with an orange car on it.
//   qv_icongen OUT.png SIZE
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Coverage of one pixel by a shape, by 4x4 supersampling.
template <class Inside>
float coverage(float x, float y, Inside inside) {
    int hits = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) hits += inside(x + (i + 0.5f) / 4, y + (j + 0.5f) / 4);
    return hits / 16.0f;
}

Rgba shade(float u, float v) {  // u, v in 0..1, v down
    const Rgba sky = mix({0.16f, 0.35f, 0.62f, 1}, {0.98f, 0.62f, 0.25f, 1}, v / 0.5f);
    const Rgba grass{0.18f, 0.45f, 0.2f, 1};
    if (v < 0.5f) return sky;
    const float depth = (v - 0.5f) / 0.5f;     // 0 at the horizon, 1 at the bottom
    const float half = 0.04f + 0.46f * depth;  // the road widens towards us
    const float dx = u - 0.5f;
    if (std::fabs(dx) > half) return grass;
    const float lane = std::fabs(std::fabs(dx) - half / 3);  // the two lane lines
    const bool dash = std::fmod(std::pow(depth, 0.5f) * 9.0f, 1.0f) < 0.55f;
    if (lane < 0.008f + 0.01f * depth && dash) return {0.95f, 0.95f, 0.9f, 1};
    if (std::fabs(dx) > half * 0.93f) return {0.9f, 0.15f, 0.15f, 1};  // kerbs
    return {0.28f, 0.29f, 0.32f, 1};
}

bool car(float u, float v) {  // a wedge with a cabin, seen from behind
    const bool body = u > 0.33f && u < 0.67f && v > 0.66f && v < 0.8f;
    const bool cabin = u > 0.4f && u < 0.6f && v > 0.6f && v < 0.67f;
    return body || cabin;
}

bool corner(float u, float v) {  // rounded square outline
    const float r = 0.18f;
    const float cu = std::clamp(u, r, 1 - r), cv = std::clamp(v, r, 1 - r);
    return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qv_icongen OUT.png SIZE\n");
        return 2;
    }
    const int n = std::atoi(argv[2]);
    if (n < 16 || n > 2048) {
        std::fprintf(stderr, "qv_icongen: SIZE must be from 16 to 2048\n");
        return 2;
    }
    std::vector<unsigned char> px(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const float u = (x + 0.5f) / n, v = (y + 0.5f) / n;
            Rgba c = shade(u, v);
            const float onCar = coverage(static_cast<float>(x), static_cast<float>(y),
                                         [n](float a, float b) { return car(a / n, b / n); });
            c = mix(c, {0.96f, 0.55f, 0.08f, 1}, onCar);
            c.a = coverage(static_cast<float>(x), static_cast<float>(y),
                           [n](float a, float b) { return corner(a / n, b / n); });
            unsigned char* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            for (int k = 0; k < 4; ++k)
                p[k] = static_cast<unsigned char>(
                    std::lround(std::clamp((&c.r)[k], 0.0f, 1.0f) * 255));
        }
    if (!stbi_write_png(argv[1], n, n, 4, px.data(), n * 4)) {
        std::fprintf(stderr, "qv_icongen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
