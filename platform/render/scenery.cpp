/*
 * Builds low-poly props from seeds and merges the roadside ones into one mesh per run of
 * waypoints. Control runs from circuitScenery through circuitSceneryChunk to sceneryAt, which
 * picks pieces for both sides of the road and appends them through place. Each waypoint gets its
 * own Dice, so no random state passes between waypoints and a chunk comes out the same alone or in
 * sequence. Within one Dice the order of draws matters: an added draw changes those after it.
 */
#include "platform/render/scenery.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/road.hpp"

namespace qv::render {

namespace {
// A small integer hash (lowbias32): placement must not depend on any shared random state.
uint32_t hash(uint32_t x) {
    // Each step can be undone, so different inputs give different results. Zero maps to zero,
    // which is why Dice adds a constant before it hashes.
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

class Dice {
public:
    explicit Dice(uint32_t seed) : state_(hash(seed + 0x9e3779b9u)) {}
    float unit() {
        state_ = hash(state_ + 0x9e3779b9u);
        // 24 bits fit a float exactly, so the result reaches 0 but never 1; the largest is
        // 16777215 / 16777216.
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    template <size_t N>
    uint32_t pick(const uint32_t (&options)[N]) {
        // With four options a draw of 0.6 gives 2.4 and so index 2.
        return options[std::min(static_cast<size_t>(unit() * N), N - 1)];
    }

private:
    uint32_t state_;
};

// A palette's length enters pick, so adding a colour can repaint pieces whose seed stays the same.
const uint32_t kLeafGreens[] = {0x3f7d36, 0x4f8f3a, 0x2f6b3a, 0x5a9440};
const uint32_t kShedWalls[] = {0xb9b2a4, 0x8f9da6, 0xc2a27c, 0x9aa39a};
const uint32_t kRoofs[] = {0x6d4a3b, 0x4b5663, 0x7d3b32};
const uint32_t kContainers[] = {0xb8402f, 0x2f5f9e, 0x2f8a5a, 0xd98a2b, 0x7b7f86, 0xc9b037};
}  // namespace

MeshData treeMesh(uint32_t seed) {
    Dice d(seed);
    MeshData m;
    const float h = d.range(16, 26);
    const glm::vec4 leaves = rgb(d.pick(kLeafGreens));
    addCylinder(m, {0, 0, 0}, {0, 1, 0}, h * 0.4f, 0.9f, 0.7f, 6, rgb(0x6b4a2f));
    // At h = 20 the cones span 5 to 15 and 10 to 20, overlapping so the pine has no gap. The trunk
    // ends at 8, inside the foliage of either shape.
    if (d.unit() < 0.5f) {
        addCylinder(m, {0, h * 0.25f, 0}, {0, 1, 0}, h * 0.5f, h * 0.22f, 0, 7, leaves);
        addCylinder(m, {0, h * 0.5f, 0}, {0, 1, 0}, h * 0.5f, h * 0.16f, 0, 7, leaves);
    } else {
        addSphere(m, {0, h * 0.62f, 0}, glm::vec3(h * 0.27f, h * 0.3f, h * 0.27f), 4, 7, leaves);
    }
    return m;
}

MeshData rockMesh(uint32_t seed) {
    Dice d(seed);
    MeshData m;
    const float r = d.range(2.5f, 6);
    // The centre lies lower than the vertical radius, so the rock is sunk 0.45 r into the ground.
    addSphere(m, {0, r * 0.25f, 0}, {r * d.range(0.9f, 1.4f), r * 0.7f, r}, 3, 5, rgb(0x8d8983));
    return m;
}

MeshData shedMesh(uint32_t seed) {
    Dice d(seed);
    MeshData m;
    const glm::vec3 size(d.range(30, 55), d.range(14, 24), d.range(24, 40));
    const glm::vec4 wall = rgb(d.pick(kShedWalls));
    addBox(m, {0, size.y * 0.5f, 0}, size, wall);
    addTaperedBox(m, {0, size.y + 3, 0}, {size.x + 1, 6, size.z + 1}, {(size.x + 1) * 0.5f, 0, 0},
                  rgb(d.pick(kRoofs)));
    // Keeps the door and windows slightly proud of the wall; coplanar faces would flicker.
    const float front = -size.z * 0.5f - 0.1f;
    addBox(m, {0, 5.5f, front}, {size.x * 0.35f, 11, 0.3f}, rgb(0x3c4047));
    // A shed 30 wide gets windows at -11, -5, 1 and 7. The bound keeps the last one clear of the
    // corner.
    for (float x = -size.x * 0.5f + 4; x < size.x * 0.5f - 3; x += 6)
        addBox(m, {x, size.y - 3.5f, front}, {3, 2.2f, 0.3f}, rgb(0x2b3a4a));
    return m;
}

MeshData containerStackMesh(uint32_t seed) {
    Dice d(seed);
    MeshData m;
    const int columns = 1 + static_cast<int>(d.unit() * 3);
    for (int c = 0; c < columns; ++c) {
        const int height = 1 + static_cast<int>(d.unit() * 3);
        for (int level = 0; level < height; ++level) {
            const glm::vec4 paint = rgb(d.pick(kContainers));
            // Containers are 10 wide and 9 high, so these steps leave gaps of 0.5 and 0.2. The
            // side gap must exceed the 0.3 that the ribs of two neighbours take up.
            const glm::vec3 centre(static_cast<float>(c) * 10.5f,
                                   4.5f + 9.2f * static_cast<float>(level), d.range(-1, 1));
            addBox(m, centre, {10, 9, 24}, paint);
            for (float z = -10; z <= 10; z += 4)
                addBox(m, centre + glm::vec3(0, 0, z), {10.3f, 8, 0.4f}, paint * 0.85f);
        }
    }
    return m;
}

MeshData lampPostMesh() {
    MeshData m;
    addCylinder(m, {0, 0, 0}, {0, 1, 0}, 18, 0.45f, 0.3f, 6, rgb(0x5d6168));
    addBox(m, {2.5f, 17.8f, 0}, {5.5f, 0.4f, 0.5f}, rgb(0x5d6168));
    addBox(m, {5.0f, 17.3f, 0}, {2.2f, 0.7f, 1.0f}, rgb(0x3a3d42));
    addBox(m, {5.0f, 16.9f, 0}, {1.8f, 0.15f, 0.8f}, rgb(0xfff1b8));
    return m;
}

MeshData startGantryMesh(float span) {
    MeshData m;
    const float half = span * 0.5f;
    const glm::vec4 steel = rgb(0xd9dbde), dark = rgb(0x202226);
    for (const float x : {-half, half}) {
        addBox(m, {x, 11, 0}, {2.4f, 22, 2.4f}, steel);
        addBox(m, {x, 0.4f, 0}, {3.6f, 0.8f, 3.6f}, dark);
    }
    addBox(m, {0, 22.5f, 0}, {span + 2.4f, 5, 2.2f}, steel);
    // A chequered band on both faces of the beam.
    constexpr float kSquare = 1.6f;
    int column = 0;
    // A centre short of half puts the last square's edge less than 0.8 beyond it, still on the
    // beam, which runs on for 1.2.
    for (float x = -half + kSquare * 0.5f; x < half; x += kSquare, ++column)
        for (int row = 0; row < 2; ++row)
            for (const float z : {-1.12f, 1.12f})
                addBox(m, {x, 21.7f + static_cast<float>(row) * kSquare, z},
                       {kSquare, kSquare, 0.05f}, (column + row) % 2 ? dark : rgb(0xf5f5f5));
    for (const float x : {-9.0f, -3.0f, 3.0f, 9.0f})
        addCylinder(m, {x, 24.1f, -1.1f}, {0, 0, -1}, 0.3f, 0.9f, 0.9f, 10, rgb(0xd2241c));
    return m;
}

namespace {
struct Placement {
    glm::vec3 position;
    float yawDegrees;
    float radius;  // what it covers on the ground
};

// Distance is measured on the ground plane to every waypoint of the circuit, so a piece beside one
// stretch is also kept off another that bends back near it. A radius of 6 needs more than 38
// units.
bool clearOfRoad(const std::vector<glm::vec3>& waypoints, glm::vec3 p, float radius) {
    const float limit = kBarrierOffset + 3 + radius;
    return std::all_of(waypoints.begin(), waypoints.end(), [&](glm::vec3 w) {
        return glm::length(glm::vec2(w.x - p.x, w.z - p.z)) > limit;
    });
}

// The turn about y that takes +z to dir. A piece facing +x therefore needs 90 degrees less, and
// one facing -z needs 180 less.
float yawOf(glm::vec3 dir) {
    return glm::degrees(std::atan2(dir.x, dir.z));
}

void place(MeshData& into, const MeshData& piece, const Placement& at) {
    const glm::mat4 t = glm::rotate(glm::translate(glm::mat4(1), at.position),
                                    glm::radians(at.yawDegrees), glm::vec3(0, 1, 0));
    append(into, piece, t);
}

void sceneryAt(const std::vector<glm::vec3>& w, size_t i, Dice& d, MeshData& out) {
    const RoadFrame f = roadFrame(w, i);
    const float facingRoad[2] = {yawOf(f.right), yawOf(-f.right)};
    for (int s = 0; s < 2; ++s) {
        const float side = s == 0 ? -1.0f : 1.0f;
        auto at = [&](float offset, float along) {
            return f.centre + f.right * (side * offset) + f.forward * along;
        };
        if (i % 4 == 0) {
            const glm::vec3 p = at(kBarrierOffset + 4, 0);
            // The lamp's arm reaches +x: turn it over the road.
            place(out, lampPostMesh(), {p, facingRoad[s] - 90, 1});
        }
        const float roll = d.unit();
        // Unique to this waypoint and side. The circuit's own seed does not enter here: it steers
        // what is chosen and where it goes, through d.
        const uint32_t seed = hash(static_cast<uint32_t>(i * 2 + static_cast<size_t>(s)));
        Placement p{at(d.range(kBarrierOffset + 14, 130), d.range(-7, 7)), d.range(0, 360), 8};
        // Half the rolls give up to two trees, the next 0.12 a rock, and the next 0.12 a building
        // at every third waypoint; the rest leave the spot bare.
        if (roll < 0.5f) {
            if (clearOfRoad(w, p.position, 6)) place(out, treeMesh(seed), p);
            const Placement second{at(d.range(60, 170), d.range(-7, 7)), 0, 8};
            if (clearOfRoad(w, second.position, 6)) place(out, treeMesh(seed ^ 0xabcdu), second);
        } else if (roll < 0.62f) {
            p.position = at(d.range(kBarrierOffset + 8, 60), 0);
            if (clearOfRoad(w, p.position, 6)) place(out, rockMesh(seed), p);
        } else if (roll < 0.74f && i % 3 == 0) {
            // 35 covers the largest building from its origin: a shed roof of 56 by 41 reaches 34.7
            // at its corners, three container columns about 29.
            p = {at(d.range(95, 150), 0), facingRoad[s] - 180, 35};
            if (clearOfRoad(w, p.position, p.radius))
                place(out, d.unit() < 0.55f ? shedMesh(seed) : containerStackMesh(seed), p);
        }
    }
}
}  // namespace

MeshData circuitSceneryChunk(const std::vector<glm::vec3>& waypoints, size_t first,
                             const SceneryOptions& options) {
    // At least 1, or the loop in circuitScenery would not advance. Both functions must derive the
    // same step.
    const size_t step = std::max<size_t>(options.waypointsPerChunk, 1);
    MeshData chunk;
    for (size_t i = first; i < std::min(first + step, waypoints.size()); ++i) {
        Dice d(hash(options.seed * 7919u + static_cast<uint32_t>(i)));
        sceneryAt(waypoints, i, d, chunk);
    }
    return chunk;
}

std::vector<MeshData> circuitScenery(const std::vector<glm::vec3>& waypoints,
                                     const SceneryOptions& options) {
    std::vector<MeshData> chunks;
    const size_t step = std::max<size_t>(options.waypointsPerChunk, 1);
    // 60 waypoints at 25 a chunk give runs of 25, 25 and 10. A chunk without scenery is still
    // pushed, so chunk k starts at waypoint k * step.
    for (size_t first = 0; first < waypoints.size(); first += step)
        chunks.push_back(circuitSceneryChunk(waypoints, first, options));
    return chunks;
}

}  // namespace qv::render
