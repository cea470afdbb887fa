#include "platform/render/surfaces.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/render/renderer.hpp"
#include "platform/render/tiling_noise.hpp"

namespace qv::render {

namespace {

using glm::vec3;

// A texel of a tile: where it is (0..1, and its integer column and row) -> its brightness and
// tint around 1. The painter scales each channel so the tile averages exactly mid-grey.
struct Texel {
    float u, v;
    int x, y;
};
using Paint = std::function<vec3(const Texel&)>;

float noise(const Texel& t, int period, int octaves, uint32_t seed) {
    return fbm(t.u, t.v, period, octaves, seed) * 2 - 1;  // about -1..1
}
float speck(const Texel& t, uint32_t seed) {
    return latticeValue(t.x, t.y, kSurfaceSide, seed);
}
// A ridge profile across u: `count` ribs a tile, light on their crests.
float ribs(float u, float count) {
    return std::cos(u * count * 6.2831853f);
}

vec3 flat(const Texel&) {
    return vec3(1);
}

vec3 asphalt(const Texel& t) {
    // Fine grain of aggregate, a few light and dark stones, and broad patches of repair.
    float l = 1 + 0.14f * noise(t, 32, 2, 11) + 0.08f * noise(t, 4, 2, 13);
    const float s = speck(t, 17);
    if (s > 0.94f) l += 0.22f;
    if (s < 0.05f) l -= 0.2f;
    return vec3(l, l, l * 1.02f);
}

vec3 paint(const Texel& t) {
    // Mostly even, with grit showing through where the paint wore thin.
    float l = 1 + 0.07f * noise(t, 16, 2, 21);
    if (speck(t, 23) > 0.9f) l -= 0.18f;
    if (fbm(t.u, t.v, 8, 2, 29) > 0.66f) l -= 0.1f;
    return vec3(l);
}

vec3 gravel(const Texel& t) {
    // Pebbles: cells of the lattice each a stone of its own shade, darker in the cracks.
    const float cells = 24;
    const float cx = t.u * cells, cy = t.v * cells;
    const int ix = static_cast<int>(std::floor(cx)), iy = static_cast<int>(std::floor(cy));
    const float stone = latticeValue(ix, iy, static_cast<int>(cells), 31);
    const float fx = cx - static_cast<float>(ix) - 0.5f, fy = cy - static_cast<float>(iy) - 0.5f;
    const float rim = std::clamp((std::sqrt(fx * fx + fy * fy) - 0.3f) * 4, 0.0f, 1.0f);
    const float l = 1 + 0.3f * (stone - 0.5f) - 0.25f * rim + 0.05f * noise(t, 32, 1, 37);
    const float warm = 0.06f * (latticeValue(ix, iy, static_cast<int>(cells), 41) - 0.5f);
    return vec3(l * (1 + warm), l, l * (1 - warm));
}

vec3 grass(const Texel& t) {
    // Patches of drier and lusher grass, clumps, and blades as fine light and dark flecks.
    const float patch = noise(t, 4, 3, 51);
    const float clump = noise(t, 16, 2, 53);
    const float blade = speck(t, 57) - 0.5f;
    const float l = 1 + 0.18f * clump + 0.3f * blade;
    const float dry = std::clamp(patch * 1.4f, -1.0f, 1.0f);
    return vec3(l * (1 + 0.18f * dry), l * (1 + 0.04f * dry), l * (1 - 0.15f * dry));
}

vec3 concrete(const Texel& t) {
    // Cast panels, u up a wall and v along it: a joint every tile, fine pores, and road dirt
    // splashed up from the foot.
    float l = 1 + 0.06f * noise(t, 16, 3, 61);
    if (speck(t, 63) > 0.95f) l -= 0.12f;
    const float joint = std::min(t.v, 1 - t.v) * kSurfaceSide;
    if (joint < 1.5f) l -= 0.35f;
    // Heaviest at u = 0, gone by a fifth of the way up, and back to it at the wrap.
    const float foot = std::pow(std::max(std::cos(t.u * 6.2831853f), 0.0f), 8.0f);
    l -= 0.3f * foot * (0.6f + 0.4f * noise(t, 8, 2, 67));
    return vec3(l);
}

vec3 bark(const Texel& t) {
    // Fibres running up the trunk with dark furrows between them.
    const float fibre = fbm(t.u, t.v, 16, 2, 3, 71);
    const float furrow = std::clamp((0.42f - fibre) * 5, 0.0f, 1.0f);
    const float l = 1 + 0.25f * (fibre - 0.5f) - 0.35f * furrow;
    return vec3(l);
}

vec3 leaves(const Texel& t) {
    // Clusters of leaves, lit on top and dark in the gaps, some yellower than others.
    const float cluster = noise(t, 8, 3, 81);
    const float leaf = speck(t, 83) - 0.5f;
    const float gap = std::clamp((-0.25f - cluster) * 3, 0.0f, 1.0f);
    const float l = 1 + 0.22f * cluster + 0.16f * leaf - 0.3f * gap;
    const float hue = 0.1f * noise(t, 4, 1, 87);
    return vec3(l * (1 + hue), l, l * (1 - hue));
}

vec3 rock(const Texel& t) {
    // Weathered stone: broad shading, grain, and a few dark cracks.
    const float body = noise(t, 4, 4, 91);
    const float crack = std::abs(noise(t, 8, 2, 93));
    float l = 1 + 0.2f * body + 0.07f * (speck(t, 95) - 0.5f);
    if (crack < 0.05f) l -= 0.3f;
    return vec3(l * 1.01f, l, l * 0.98f);
}

// Ribbed metal with streaks of dirt and rust running down from the top.
vec3 ribbedMetal(const Texel& t, float count, uint32_t seed) {
    const float streak = fbm(t.u, t.v, 32, 4, 2, seed);
    const float rust = std::clamp((fbm(t.u, t.v, 8, 3, seed + 1) - 0.62f) * 4, 0.0f, 1.0f);
    const float l = 1 + 0.12f * ribs(t.u, count) - 0.16f * (streak - 0.5f) - 0.12f * rust;
    return vec3(l * (1 + 0.12f * rust), l, l * (1 - 0.12f * rust));
}

vec3 siding(const Texel& t) {
    return ribbedMetal(t, 12, 101);
}

vec3 roof(const Texel& t) {
    // Sheets of roofing: ribs across, and a lap between sheets every half tile.
    const Texel across{t.v, t.u, t.y, t.x};
    vec3 c = ribbedMetal(across, 8, 111);
    if (std::fmod(t.u * 2 + 0.5f, 1.0f) < 0.03f) c *= 0.75f;
    return c;
}

vec3 corrugated(const Texel& t) {
    // Container walls: deep ribs, and a dent here and there.
    vec3 c = ribbedMetal(t, 6, 121) * (1 + 0.1f * ribs(t.u, 6));
    c *= 1 + 0.05f * noise(t, 4, 2, 125);
    return c;
}

vec3 metal(const Texel& t) {
    // Brushed and painted steel: faint streaks along u.
    const float streak = fbm(t.u, t.v, 2, 32, 2, 131);
    return vec3(1 + 0.14f * (streak - 0.5f) + 0.05f * (speck(t, 133) - 0.5f));
}

const Paint kPaints[kSurfaceLayers] = {flat,   asphalt, paint,  gravel, grass,      concrete, bark,
                                       leaves, rock,    siding, roof,   corrugated, metal};

Picture paintLayer(const char* name, const Paint& paintTexel) {
    constexpr int n = kSurfaceSide;
    std::vector<vec3> light(static_cast<size_t>(n) * n);
    glm::dvec3 sum(0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const Texel t{(static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n, x,
                          y};
            const vec3 c = glm::max(paintTexel(t), vec3(0));
            light[static_cast<size_t>(y) * n + static_cast<size_t>(x)] = c;
            sum += glm::dvec3(c);
        }
    const vec3 mean = vec3(sum / static_cast<double>(n * n));
    const vec3 scale = 0.5f / glm::max(mean, vec3(1e-3f));
    Picture p{name, n, n, std::vector<uint8_t>(static_cast<size_t>(n) * n * 4)};
    for (size_t i = 0; i < light.size(); ++i) {
        const vec3 c = glm::clamp(light[i] * scale, vec3(0), vec3(1));
        for (int k = 0; k < 3; ++k)
            p.rgba[i * 4 + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(c[k] * 255));
        p.rgba[i * 4 + 3] = 255;
    }
    return p;
}

const char* const kNames[kSurfaceLayers] = {
    "surface_flat",     "surface_asphalt",    "surface_paint",  "surface_gravel", "surface_grass",
    "surface_concrete", "surface_bark",       "surface_leaves", "surface_rock",   "surface_siding",
    "surface_roof",     "surface_corrugated", "surface_metal"};

}  // namespace

float surfaceTile(Surface s) {
    using namespace surface_tiles;
    switch (s) {
        case Surface::None:
            return 1;
        case Surface::Asphalt:
            return kAsphalt;
        case Surface::Paint:
            return kPaint;
        case Surface::Gravel:
            return kGravel;
        case Surface::Grass:
            return kGrass;
        case Surface::Concrete:
            return kConcrete;
        case Surface::Bark:
            return kBark;
        case Surface::Leaves:
            return kLeaves;
        case Surface::Rock:
            return kRock;
        case Surface::Siding:
            return kSiding;
        case Surface::Roof:
            return kRoof;
        case Surface::Corrugated:
            return kCorrugated;
        case Surface::Metal:
            return kMetal;
    }
    return 1;
}

Picture paintSurface(Surface s) {
    const int i = surfaceLayer(s);
    return paintLayer(kNames[i], kPaints[i]);
}

std::vector<Picture> paintSurfaces() {
    std::vector<Picture> layers;
    for (int i = 0; i < kSurfaceLayers; ++i)
        layers.push_back(paintSurface(static_cast<Surface>(i)));
    return layers;
}

void uploadSurfaces(Renderer& renderer, const std::vector<Picture>& layers) {
    std::vector<uint8_t> stack;
    for (const Picture& p : layers) stack.insert(stack.end(), p.rgba.begin(), p.rgba.end());
    renderer.setSurfaces(kSurfaceSide, static_cast<int>(layers.size()), stack.data());
}

bool SurfacesInSlices::paintNext(Renderer& renderer) {
    if (done_) return true;
    layers_.push_back(paintSurface(static_cast<Surface>(layers_.size())));
    if (layers_.size() < static_cast<size_t>(kSurfaceLayers)) return false;
    uploadSurfaces(renderer, layers_);
    layers_ = {};  // the GPU holds them now
    done_ = true;
    return true;
}

}  // namespace qv::render
