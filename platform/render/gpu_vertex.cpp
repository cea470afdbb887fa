#include "platform/render/gpu_vertex.hpp"

#include <algorithm>
#include <cmath>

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

}  // namespace qv::render
