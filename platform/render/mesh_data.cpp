/*
 * Builds flat-faced solids as triangle lists, then textures, reorders, trims and merges them. A
 * box is a tapered box without taper, which is a hull; hulls, cylinders and spheres pass
 * four-cornered faces to one helper that turns each away from a point inside the solid, and
 * addFace appends what is left. The builders only append, so a vertex count noted before a call
 * marks where coverSurface should start. Reordering parts and dropping undersides rewrite the
 * indices alone and leave the vertices where they are.
 */
#include "platform/render/mesh_data.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>

namespace qv::render {

std::array<uint8_t, 4> packColor(glm::vec4 c) {
    auto byte = [](float v) {
        // The clamp comes before the cast because 1.5 would otherwise round to 383 and wrap to 127
        // in a byte. Rounding is to the nearest step: 0.5 gives 127.5, stored as 128.
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

glm::vec4 unpackColor(const std::array<uint8_t, 4>& c) {
    return glm::vec4(c[0], c[1], c[2], c[3]) / 255.0f;
}

glm::vec4 rgb(uint32_t hex, float alpha) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
            static_cast<float>((hex >> 8) & 0xff) / 255.0f, static_cast<float>(hex & 0xff) / 255.0f,
            alpha};
}

namespace {
glm::vec3 faceNormal(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Corners in one line have no normal, and dividing by a length near zero would spread NaN or
    // huge values, so such a face is given straight up.
    return len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
}

// Needs at least three corners, flat and convex: the normal comes from the first three alone and
// is copied to every corner.
void addFace(MeshData& m, const glm::vec3* corners, int count, glm::vec4 color) {
    const glm::vec3 n = faceNormal(corners[0], corners[1], corners[2]);
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i < count; ++i) m.vertices.push_back({corners[i], n, packColor(color)});
    // A fan from corner 0: four corners give (0, 1, 2) and (0, 2, 3), both wound like the outline.
    for (int i = 1; i + 1 < count; ++i)
        m.indices.insert(m.indices.end(), {base, base + static_cast<uint32_t>(i),
                                           base + static_cast<uint32_t>(i + 1)});
}

// Emits the face turned away from `inside`; a degenerate face (a wedge's edge) is dropped.
void addFaceAwayFrom(MeshData& m, glm::vec3 inside, std::array<glm::vec3, 4> q, glm::vec4 color) {
    // Sums the normals of the quad's two halves, so a quad with one half collapsed to a line still
    // has a direction from the other.
    const glm::vec3 n = glm::cross(q[1] - q[0], q[2] - q[0]) + glm::cross(q[2] - q[0], q[3] - q[0]);
    if (glm::length(n) < 1e-9f) return;
    const glm::vec3 centre = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
    if (glm::dot(n, centre - inside) < 0) std::reverse(q.begin(), q.end());
    // A quad with two corners in one place is a triangle; keep only distinct corners.
    glm::vec3 pts[4];
    int count = 0;
    for (int i = 0; i < 4; ++i)
        if (count == 0 || glm::length(q[static_cast<size_t>(i)] - pts[count - 1]) > 1e-6f)
            pts[count++] = q[static_cast<size_t>(i)];
    // The loop compares each corner only with the one kept before it, so a last corner that meets
    // the first is caught here.
    if (count > 1 && glm::length(pts[count - 1] - pts[0]) < 1e-6f) --count;
    if (count >= 3) addFace(m, pts, count, color);
}
}  // namespace

void addTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
    const glm::vec3 p[3] = {a, b, c};
    addFace(m, p, 3, color);
}

void addQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color) {
    const glm::vec3 p[4] = {a, b, c, d};
    addFace(m, p, 4, color);
}

void addHull(MeshData& m, const HullCorners& k, glm::vec4 color) {
    glm::vec3 inside(0);
    for (const glm::vec3& p : k) inside += p * 0.125f;
    // The outlines do not all wind outwards (bottom and top go round the same way);
    // addFaceAwayFrom reverses those that face in.
    const int faces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
    for (const auto& f : faces)
        addFaceAwayFrom(m, inside,
                        {k[static_cast<size_t>(f[0])], k[static_cast<size_t>(f[1])],
                         k[static_cast<size_t>(f[2])], k[static_cast<size_t>(f[3])]},
                        color);
}

void addTaperedBox(MeshData& m, glm::vec3 c, glm::vec3 size, Taper t, glm::vec4 color) {
    const glm::vec3 h = size * 0.5f;
    const float y0 = c.y - h.y, y1 = c.y + h.y;
    // With a width of 2 and sides of 0.25 the top runs from -0.75 to 0.75 about the centre. At
    // sides of 1 it shrinks to a ridge, and the hull drops the empty top face.
    const float tx0 = c.x - h.x + t.sides, tx1 = c.x + h.x - t.sides;
    const float tz0 = c.z - h.z + t.back, tz1 = c.z + h.z - t.front;
    addHull(m,
            {glm::vec3(c.x - h.x, y0, c.z - h.z), glm::vec3(c.x + h.x, y0, c.z - h.z),
             glm::vec3(c.x + h.x, y0, c.z + h.z), glm::vec3(c.x - h.x, y0, c.z + h.z),
             glm::vec3(tx0, y1, tz0), glm::vec3(tx1, y1, tz0), glm::vec3(tx1, y1, tz1),
             glm::vec3(tx0, y1, tz1)},
            color);
}

void addBox(MeshData& m, glm::vec3 centre, glm::vec3 size, glm::vec4 color) {
    addTaperedBox(m, centre, size, {}, color);
}

namespace {
void basisAround(glm::vec3 axis, glm::vec3& u, glm::vec3& v) {
    // Crossing with an axis almost parallel to the helper would give a vector near zero to
    // normalise, so a steep axis takes x instead of y.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    u = glm::normalize(glm::cross(helper, axis));
    v = glm::cross(axis, u);
}
}  // namespace

void addCylinder(MeshData& m, glm::vec3 base, glm::vec3 axis, float length, float r0, float r1,
                 int segments, glm::vec4 color) {
    axis = glm::normalize(axis);
    glm::vec3 u, v;
    basisAround(axis, u, v);
    const glm::vec3 top = base + axis * length;
    const glm::vec3 inside = (base + top) * 0.5f;
    // Neighbouring segments work out their shared corners from the same i, so the positions match
    // exactly, as orderPartsSmallestFirst needs to see them as one part.
    auto ring = [&](glm::vec3 centre, float r, int i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return centre + (u * std::cos(a) + v * std::sin(a)) * r;
    };
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 a = ring(base, r0, i), b = ring(base, r0, i + 1);
        const glm::vec3 c = ring(top, r1, i + 1), d = ring(top, r1, i);
        addFaceAwayFrom(m, inside, {a, b, c, d}, color);
        // Caps are triangles passed as quads with the last corner repeated, which addFaceAwayFrom
        // removes. The opposite end serves as the inside point, and an end of radius 0 gets no
        // cap.
        if (r0 > 0) addFaceAwayFrom(m, top, {base, a, b, b}, color);
        if (r1 > 0) addFaceAwayFrom(m, base, {top, d, c, c}, color);
    }
}

void addSphere(MeshData& m, glm::vec3 centre, glm::vec3 radii, int rings, int segments,
               glm::vec4 color) {
    // Ring 0 is the bottom pole and the last ring the top: 4 rings give latitudes of -90, -45, 0,
    // 45 and 90 degrees. At a pole the corners all but coincide, so the quads there become
    // triangles.
    auto point = [&](int ring, int seg) {
        const float lat =
            glm::pi<float>() * (static_cast<float>(ring) / static_cast<float>(rings) - 0.5f);
        const float lon =
            glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
        return centre + radii * glm::vec3(std::cos(lat) * std::cos(lon), std::sin(lat),
                                          std::cos(lat) * std::sin(lon));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s)
            addFaceAwayFrom(m, centre,
                            {point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)},
                            color);
}

void coverSurface(MeshData& m, size_t first, Surface surface, float tile) {
    for (size_t i = first; i < m.vertices.size(); ++i) {
        Vertex& v = m.vertices[i];
        const glm::vec3 a = glm::abs(v.normal), p = v.position / tile;
        // Ties go to y first, then x, so a face at exactly 45 degrees still picks one side for all
        // its corners. With a tile of 4, a corner at 6 gets 1.5.
        if (a.y >= a.x && a.y >= a.z)
            v.uv = {p.x, p.z};
        else if (a.x >= a.z)
            v.uv = {p.z, p.y};
        else
            v.uv = {p.x, p.y};
        v.surface = surface;
    }
}

bool hasSurface(const MeshData& m) {
    return std::any_of(m.vertices.begin(), m.vertices.end(),
                       [](const Vertex& v) { return v.surface != Surface::None; });
}

UnionFind::UnionFind(size_t n) : parent_(n) { std::iota(parent_.begin(), parent_.end(), 0u); }

// Each step also points i at its grandparent, which shortens the path for later calls; so a lookup
// writes to the table.
uint32_t UnionFind::root(uint32_t i) {
    while (parent_[i] != i) i = parent_[i] = parent_[parent_[i]];
    return i;
}

namespace {
// Compares exactly, x first, then y, then z: corners that differ by a rounding error count as
// different places.
struct PositionLess {
    bool operator()(const glm::vec3& a, const glm::vec3& b) const {
        return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
};
}  // namespace

void orderPartsSmallestFirst(MeshData& m) {
    const size_t triangles = m.triangleCount();
    // Two triangles belong to one part when they share a corner position (faces are flat, so
    // neighbouring faces share positions, never vertices).
    UnionFind parts(triangles);
    std::map<glm::vec3, uint32_t, PositionLess> firstAt;
    for (size_t t = 0; t < triangles; ++t)
        for (size_t k = 0; k < 3; ++k) {
            const glm::vec3 p = m.vertices[m.indices[t * 3 + k]].position;
            const auto [it, added] = firstAt.try_emplace(p, static_cast<uint32_t>(t));
            // Joining with the first triangle seen at this position is enough, since all later
            // ones there join the same one.
            if (!added) parts.join(static_cast<uint32_t>(t), it->second);
        }
    struct Box {
        glm::vec3 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
        size_t first = 0;  // the part's first triangle: ties keep the order the parts came in
        float size() const {
            const glm::vec3 d = hi - lo;
            // A flat 2 by 3 plate scores 6 here, where its volume would be 0 and put it level with
            // every other plate.
            return d.x * d.y + d.y * d.z + d.z * d.x;  // half the box's surface: a flat part counts
        }
    };
    std::map<uint32_t, Box> boxes;
    std::vector<const Box*> partOf(triangles);
    for (size_t t = 0; t < triangles; ++t) {
        auto [it, added] = boxes.try_emplace(parts.root(static_cast<uint32_t>(t)));
        if (added) it->second.first = t;
        for (size_t k = 0; k < 3; ++k) {
            const glm::vec3 p = m.vertices[m.indices[t * 3 + k]].position;
            it->second.lo = glm::min(it->second.lo, p);
            it->second.hi = glm::max(it->second.hi, p);
        }
        partOf[t] = &it->second;  // map nodes stay put as others are added
    }
    std::vector<uint32_t> order(triangles);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        const Box& pa = *partOf[a];
        const Box& pb = *partOf[b];
        const float sa = pa.size(), sb = pb.size();
        // Triangles of one part compare equal, so the stable sort keeps their order, and the first
        // triangle keeps two parts of equal size from mixing.
        return sa != sb ? sa < sb : pa.first < pb.first;
    });
    std::vector<uint32_t> indices;
    indices.reserve(m.indices.size());
    for (const uint32_t t : order)
        indices.insert(indices.end(), m.indices.begin() + t * 3, m.indices.begin() + t * 3 + 3);
    m.indices = std::move(indices);
}

void dropUndersidesBelow(MeshData& m, float floor) {
    // A flat face's corners all carry its normal; a face tilted at all could face an eye
    // above it from far enough off, so only one looking straight down goes.
    constexpr float kStraightDown = -0.9999f;
    const auto underside = [&](uint32_t i) {
        const Vertex& v = m.vertices[i];
        return v.normal.y < kStraightDown && v.position.y <= floor;
    };
    size_t kept = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
        if (underside(a) && underside(b) && underside(c)) continue;
        // Packs the kept triangles down in place: kept never passes t, and the three indices were
        // read before being overwritten.
        m.indices[kept++] = a;
        m.indices[kept++] = b;
        m.indices[kept++] = c;
    }
    m.indices.resize(kept);
}

// The two meshes must be different objects, as pushing into the vector being walked could move it.
void append(MeshData& into, const MeshData& from, const glm::mat4& transform, glm::vec4 tint) {
    // Normals need the inverse transpose under uneven scaling: doubling x turns the direction (1,
    // 1, 0) into (0.5, 1, 0), still square to its face. The transform must therefore be
    // invertible, with no axis scaled to 0.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const auto base = static_cast<uint32_t>(into.vertices.size());
    for (const Vertex& v : from.vertices)
        into.vertices.push_back({glm::vec3(transform * glm::vec4(v.position, 1)),
                                 glm::normalize(normalMatrix * v.normal),
                                 packColor(unpackColor(v.color) * tint), v.uv, v.surface});
    // A mirroring transform turns every face inside out unless the winding flips with it.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t t = 0; t + 2 < from.indices.size(); t += 3) {
        const uint32_t a = from.indices[t], b = from.indices[t + 1], c = from.indices[t + 2];
        into.indices.insert(into.indices.end(),
                            {base + a, base + (mirrored ? c : b), base + (mirrored ? b : c)});
    }
}

}  // namespace qv::render
