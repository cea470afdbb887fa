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

// Over the packed vertex's bytes, padding included (it is always zero).
uint64_t hashOf(const GpuVertex& v) {
    std::array<uint64_t, 4> words;
    static_assert(sizeof(words) == sizeof(GpuVertex));
    std::memcpy(words.data(), &v, sizeof(v));
    uint64_t h = 0;
    for (const uint64_t w : words) h = (h ^ w) * 0x9e3779b97f4a7c15u;
    return h ^ (h >> 32);
}

bool same(const GpuVertex& a, const GpuVertex& b) {
    return std::memcmp(&a, &b, sizeof(GpuVertex)) == 0;
}

}  // namespace

uint32_t packNormal(glm::vec3 n) {
    return field(n.x) | field(n.y) << 10 | field(n.z) << 20;
}

glm::vec3 unpackNormal(uint32_t packed) {
    return {unfield(packed), unfield(packed >> 10), unfield(packed >> 20)};
}

std::vector<GpuVertex> packVertices(const std::vector<Vertex>& vertices) {
    std::vector<GpuVertex> out;
    out.reserve(vertices.size());
    for (const Vertex& v : vertices)
        out.push_back(
            {v.position, packNormal(v.normal), v.color, v.uv, static_cast<uint8_t>(v.surface)});
    return out;
}

PackedMesh packMesh(const MeshData& mesh) {
    const std::vector<GpuVertex> all = packVertices(mesh.vertices);
    PackedMesh out;
    out.indices.reserve(mesh.indices.size());
    // Where each source vertex went, and an open-addressed table of the packed ones by their
    // bytes, at most half full.
    std::vector<uint32_t> moved(all.size(), kNone);
    std::vector<uint32_t> slots(std::bit_ceil(std::max<size_t>(2 * all.size(), 2)), kNone);
    const size_t mask = slots.size() - 1;
    const auto place = [&](uint32_t i) {
        if (moved[i] != kNone) return moved[i];
        size_t slot = static_cast<size_t>(hashOf(all[i])) & mask;
        while (slots[slot] != kNone && !same(out.vertices[slots[slot]], all[i]))
            slot = (slot + 1) & mask;
        if (slots[slot] == kNone) {
            slots[slot] = static_cast<uint32_t>(out.vertices.size());
            out.vertices.push_back(all[i]);
        }
        return moved[i] = slots[slot];
    };
    // A triangle naming a vertex the mesh does not have is left out: there is nothing to draw
    // it from.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (std::max({a, b, c}) >= all.size()) continue;
        out.indices.insert(out.indices.end(), {place(a), place(b), place(c)});
    }
    return out;
}

}  // namespace qv::render
