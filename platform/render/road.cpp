#include "platform/render/road.hpp"

#include <cmath>

#include "platform/render/surfaces.hpp"

namespace qv::render {

namespace {
using namespace road_colors;

// A stripe of the road surface between two lateral offsets; `period` > 0 alternates the two
// colours every that many segments (dashes, kerbs).
struct Band {
    float from, to;
    uint32_t color, other = 0;
    size_t period = 0;
};

constexpr float kEdgeLine = 20.2f;
constexpr float kEdgeLineWidth = 0.6f;
constexpr float kDashHalfWidth = 0.3f;
constexpr float kKerbWidth = 1.6f;
constexpr float kDash = kLaneOffset * 0.5f;  // lane markings lie between the lanes

constexpr Band kBands[] = {
    {-kBarrierOffset, -kRoadHalfWidth - kKerbWidth, kVerge},
    {-kRoadHalfWidth - kKerbWidth, -kRoadHalfWidth, kKerbRed, kKerbWhite, 1},
    {-kRoadHalfWidth, -kEdgeLine, kAsphalt},
    {-kEdgeLine, -kEdgeLine + kEdgeLineWidth, kMarking},
    {-kEdgeLine + kEdgeLineWidth, -kDash - kDashHalfWidth, kAsphalt},
    {-kDash - kDashHalfWidth, -kDash + kDashHalfWidth, kMarking, kAsphalt, 1},
    {-kDash + kDashHalfWidth, kDash - kDashHalfWidth, kAsphalt},
    {kDash - kDashHalfWidth, kDash + kDashHalfWidth, kMarking, kAsphalt, 1},
    {kDash + kDashHalfWidth, kEdgeLine - kEdgeLineWidth, kAsphalt},
    {kEdgeLine - kEdgeLineWidth, kEdgeLine, kMarking},
    {kEdgeLine, kRoadHalfWidth, kAsphalt},
    {kRoadHalfWidth, kRoadHalfWidth + kKerbWidth, kKerbRed, kKerbWhite, 1},
    {kRoadHalfWidth + kKerbWidth, kBarrierOffset, kVerge},
};

constexpr float kBarrierThickness = 1.2f;
constexpr float kStripeFrom = 1.7f;

Surface surfaceOf(uint32_t color) {
    switch (color) {
        case kAsphalt:
            return Surface::Asphalt;
        case kVerge:
            return Surface::Gravel;
        case kBarrier:
            return Surface::Concrete;
        default:
            return Surface::Paint;
    }
}

// A segment of road between two frames, with how far along the circuit each end lies; the
// circuit's length over a whole number of tiles, so textures meet without a seam at the start.
struct Segment {
    RoadFrame a, b;
    float along0, along1, circuit;
    glm::vec3 at(bool end, float offset, float y) const {
        const RoadFrame& f = end ? b : a;
        return f.centre + f.right * offset + glm::vec3(0, y, 0);
    }
    float tilesAlong(bool end, Surface s) const {
        const float tiles = std::max(1.0f, std::round(circuit / surfaceTile(s)));
        return (end ? along1 : along0) / circuit * tiles;
    }
};

// Texture coordinates for the last four corners added: u across (by offset or height), v along.
void lay(MeshData& m, const Segment& s, Surface surface, const float across[4], const bool end[4]) {
    const size_t first = m.vertices.size() - 4;
    for (size_t i = 0; i < 4; ++i) {
        Vertex& v = m.vertices[first + i];
        v.uv = {across[i] / surfaceTile(surface), s.tilesAlong(end[i], surface)};
        v.surface = surface;
    }
}

void surface(MeshData& m, const Segment& s, float from, float to, float y, uint32_t color) {
    addQuad(m, s.at(false, from, y), s.at(true, from, y), s.at(true, to, y), s.at(false, to, y),
            rgb(color));
    const float across[4] = {from, from, to, to};
    const bool end[4] = {false, true, true, false};
    lay(m, s, surfaceOf(color), across, end);
}

void wall(MeshData& m, const Segment& s, float offset, float y0, float y1, bool facesRight,
          uint32_t color) {
    const glm::vec3 a = s.at(false, offset, y0), b = s.at(true, offset, y0);
    const glm::vec3 c = s.at(true, offset, y1), d = s.at(false, offset, y1);
    // Across a wall is up it: u runs with the height, v along the road.
    if (facesRight) {
        addQuad(m, a, d, c, b, rgb(color));
        const float up[4] = {y0, y1, y1, y0};
        const bool end[4] = {false, false, true, true};
        lay(m, s, surfaceOf(color), up, end);
    } else {
        addQuad(m, a, b, c, d, rgb(color));
        const float up[4] = {y0, y0, y1, y1};
        const bool end[4] = {false, true, true, false};
        lay(m, s, surfaceOf(color), up, end);
    }
}

void barrier(MeshData& m, const Segment& s, float side) {
    const float inner = side * kBarrierOffset, outer = side * (kBarrierOffset + kBarrierThickness);
    const bool innerFacesRight = side < 0;
    wall(m, s, inner, 0, kStripeFrom, innerFacesRight, kBarrier);
    wall(m, s, inner, kStripeFrom, kBarrierHeight, innerFacesRight, kBarrierStripe);
    wall(m, s, outer, 0, kBarrierHeight, !innerFacesRight, kBarrier);
    surface(m, s, std::min(inner, outer), std::max(inner, outer), kBarrierHeight, kBarrier);
}
}  // namespace

RoadFrame roadFrame(const std::vector<glm::vec3>& w, size_t i) {
    const size_t n = w.size();
    const glm::vec3 along = w[(i + 1) % n] - w[(i + n - 1) % n];
    const glm::vec3 level(along.x, 0, along.z);
    const glm::vec3 forward =
        glm::length(level) > 1e-6f ? glm::normalize(level) : glm::vec3(0, 0, 1);
    // +x is right of +z in the game's axes: right = up x forward.
    return {w[i], forward, glm::cross(glm::vec3(0, 1, 0), forward)};
}

glm::vec3 lanePosition(const std::vector<glm::vec3>& w, size_t i, int lane) {
    const RoadFrame f = roadFrame(w, i);
    return f.centre + f.right * (kLaneOffset * static_cast<float>(lane));
}

MeshData roadRibbon(const std::vector<glm::vec3>& w, size_t first, size_t count) {
    MeshData m;
    const size_t n = w.size();
    if (n < 3) return m;
    std::vector<float> along(n + 1, 0);
    for (size_t i = 0; i < n; ++i) along[i + 1] = along[i] + glm::length(w[(i + 1) % n] - w[i]);
    const float circuit = std::max(along[n], 1e-3f);
    for (size_t k = 0; k < count; ++k) {
        const size_t i = (first + k) % n;
        const Segment s{roadFrame(w, i), roadFrame(w, (i + 1) % n), along[i], along[i + 1],
                        circuit};
        for (const Band& b : kBands) {
            const bool alternate = b.period > 0 && (i / b.period) % 2 == 1;
            surface(m, s, b.from, b.to, 0, alternate ? b.other : b.color);
        }
        barrier(m, s, -1);
        barrier(m, s, +1);
    }
    return m;
}

}  // namespace qv::render
