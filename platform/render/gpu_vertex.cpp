#include "platform/render/gpu_vertex.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace qv::render {

namespace {

constexpr float kSteps = 511;  // the largest a signed 10-bit field holds

uint32_t field(float v) {
    const auto steps = static_cast<int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * kSteps));
    return static_cast<uint32_t>(steps) & 0x3ffu;  // two's complement in ten bits
}

float unfield(uint32_t bits) {
    const auto raw = static_cast<int32_t>(bits & 0x3ffu);
    const int32_t value = raw >= 512 ? raw - 1024 : raw;
    return std::max(static_cast<float>(value) / kSteps, -1.0f);
}

constexpr uint32_t kNone = UINT32_MAX;

// A corner as the mesh has it, packed, with its triangle's surface: what decides whether two
// corners can be one vertex.
struct Corner {
    glm::vec3 position;
    uint32_t normal;
    std::array<uint8_t, 4> color;
    glm::vec2 uv;
    uint8_t surface;
    std::array<uint8_t, 3> unused{};
};
static_assert(sizeof(Corner) == 32);

// Over the corner's bytes, padding included (it is always zero).
uint64_t hashOf(const Corner& c) {
    std::array<uint64_t, 4> words;
    static_assert(sizeof(words) == sizeof(Corner));
    std::memcpy(words.data(), &c, sizeof(c));
    uint64_t h = 0;
    for (const uint64_t w : words) h = (h ^ w) * 0x9e3779b97f4a7c15u;
    return h ^ (h >> 32);
}

bool same(const Corner& a, const Corner& b) {
    return std::memcmp(&a, &b, sizeof(Corner)) == 0;
}

}  // namespace

uint32_t packNormal(glm::vec3 n) {
    return field(n.x) | field(n.y) << 10 | field(n.z) << 20;
}

glm::vec3 unpackNormal(uint32_t packed) {
    return {unfield(packed), unfield(packed >> 10), unfield(packed >> 20)};
}

PackedMesh packMesh(const MeshData& mesh) {
    const std::vector<Vertex>& in = mesh.vertices;
    const bool surfaced = hasSurface(mesh);
    std::vector<Corner> corners;  // the distinct ones, in the order first named
    std::vector<uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // No more distinct corners than the triangles name (more than the mesh has vertices where
    // triangles of mixed surfaces share one): a table twice that never fills.
    std::vector<uint32_t> slots(std::bit_ceil(std::max<size_t>(2 * mesh.indices.size(), 2)), kNone);
    const size_t mask = slots.size() - 1;
    const auto place = [&](const Corner& c) {
        size_t slot = static_cast<size_t>(hashOf(c)) & mask;
        while (slots[slot] != kNone && !same(corners[slots[slot]], c)) slot = (slot + 1) & mask;
        if (slots[slot] == kNone) {
            slots[slot] = static_cast<uint32_t>(corners.size());
            corners.push_back(c);
        }
        return slots[slot];
    };
    // A triangle naming a vertex the mesh does not have is left out: there is nothing to draw
    // it from.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (std::max({a, b, c}) >= in.size()) continue;
        const auto surface = static_cast<uint8_t>(in[c].surface);
        for (const uint32_t i : {a, b, c}) {
            const Vertex& v = in[i];
            indices.push_back(place({v.position, packNormal(v.normal), v.color,
                                     surfaced ? v.uv : glm::vec2(0), surface}));
        }
    }
    slots = {};

    // The runs of triangles joined by shared corners, and where each one's tiles start.
    UnionFind runs(corners.size());
    for (size_t t = 0; t < indices.size(); t += 3) {
        runs.join(indices[t + 1], indices[t]);
        runs.join(indices[t + 2], indices[t]);
    }
    std::vector<glm::vec2> low(corners.size(), glm::vec2(INFINITY));
    std::vector<float> high(corners.size(), -INFINITY);
    for (uint32_t i = 0; i < corners.size(); ++i) {
        const uint32_t r = runs.root(i);
        low[r] = glm::min(low[r], corners[i].uv);
        high[r] = std::max(high[r], corners[i].uv.x);
    }
    PackedMesh out;
    for (uint32_t r = 0; r < corners.size(); ++r) {
        if (runs.root(r) != r) continue;
        low[r] = glm::floor(low[r]);
        while (high[r] - low[r].x + 1 > out.layerSpan) out.layerSpan *= 2;
    }
    out.vertices.reserve(corners.size());
    for (uint32_t i = 0; i < corners.size(); ++i) {
        const Corner& c = corners[i];
        glm::vec2 uv = c.uv - low[runs.root(i)];
        uv.x += out.layerSpan * static_cast<float>(c.surface);
        out.vertices.push_back({c.position, c.normal, c.color, uv});
    }
    out.indices = std::move(indices);
    return out;
}

int packedLayer(const GpuVertex& v, float layerSpan) {
    return static_cast<int>(std::floor(v.uv.x / layerSpan));
}

glm::vec2 packedTiles(const GpuVertex& v, float layerSpan) {
    return {v.uv.x - layerSpan * static_cast<float>(packedLayer(v, layerSpan)), v.uv.y};
}

bool facesAreUniform(const PackedMesh& mesh) {
    const auto same = [&](uint32_t a, uint32_t b) {
        const GpuVertex &va = mesh.vertices[a], &vb = mesh.vertices[b];
        return va.normal == vb.normal && va.color == vb.color;
    };
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t last = mesh.indices[i + 2];
        if (!same(mesh.indices[i], last) || !same(mesh.indices[i + 1], last)) return false;
    }
    return true;
}

}  // namespace qv::render
