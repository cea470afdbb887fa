/*
 * Checks the road mesh as geometry, without a renderer. surfaceAt() drops a vertical ray on the
 * triangles and gives the topmost colour, while across() turns a place given as segment, fraction
 * and sideways offset into a world point. Most tests join the two, asking what lies at a known
 * distance from the centre line; the others walk the triangles or vertices directly. The fixture
 * builds the same closed ring of 84 waypoints and its road for each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <optional>

#include "platform/render/road.hpp"
#include "ring_waypoints.hpp"

namespace qv::render {
namespace {

struct Hit {
    float y;
    glm::vec4 color;
    glm::vec3 normal;
};

// What a vertical ray at (x, z) meets first from above.
std::optional<Hit> surfaceAt(const MeshData& m, float x, float z) {
    std::optional<Hit> best;
    const glm::vec2 p(x, z);
    // Tries all the triangles, which is slow but depends on nothing about how the ribbon orders
    // them.
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vertex& a = m.vertices[m.indices[t]];
        const Vertex& b = m.vertices[m.indices[t + 1]];
        const Vertex& c = m.vertices[m.indices[t + 2]];
        const glm::vec2 a2(a.position.x, a.position.z), b2(b.position.x, b.position.z),
            c2(c.position.x, c.position.z);
        // Twice the signed area of the triangle seen from above. Dividing by it cancels the sign,
        // so the test below works for either winding.
        const float area = (b2.x - a2.x) * (c2.y - a2.y) - (c2.x - a2.x) * (b2.y - a2.y);
        if (std::abs(area) < 1e-6f) continue;  // a wall seen edge-on
        // u, v and w are the weights of a, b and c at the point; they add up to 1, and one below
        // zero means the point lies outside. At corner a they are 1, 0 and 0, so the height comes
        // out as a's own.
        const float u = ((b2.x - p.x) * (c2.y - p.y) - (c2.x - p.x) * (b2.y - p.y)) / area;
        const float v = ((c2.x - p.x) * (a2.y - p.y) - (a2.x - p.x) * (c2.y - p.y)) / area;
        const float w = 1 - u - v;
        if (u < 0 || v < 0 || w < 0) continue;
        const float y = u * a.position.y + v * b.position.y + w * c.position.y;
        // Colour and normal are taken from the first corner, which assumes they are the same over
        // the whole triangle. At equal heights the first triangle found stays.
        if (!best || y > best->y) best = Hit{y, unpackColor(a.color), a.normal};
    }
    return best;
}

// Packs and unpacks the colour so that it goes through the same rounding as a vertex colour and
// can be compared exactly.
glm::vec4 color(uint32_t hex) {
    return unpackColor(packColor(rgb(hex)));
}

// A point `lateral` units to the right of the centre line, `t` of the way along segment i.
glm::vec3 across(const std::vector<glm::vec3>& w, size_t i, float t, float lateral) {
    // The modulo joins the last waypoint to the first, so i may be the final segment.
    const RoadFrame a = roadFrame(w, i), b = roadFrame(w, (i + 1) % w.size());
    return glm::mix(a.centre + a.right * lateral, b.centre + b.right * lateral, t);
}

class RoadRibbon : public ::testing::Test {
protected:
    // Must be declared before road, which is built from it.
    const std::vector<glm::vec3> waypoints = ring(200, 84);
    const MeshData road = roadRibbon(waypoints);
};

TEST_F(RoadRibbon, LanesSitFourteenUnitsApartOnAsphalt) {
    // The first waypoint, one in between and the last of the 84, next to the seam.
    for (const size_t i : {size_t{0}, size_t{17}, size_t{83}}) {
        const RoadFrame f = roadFrame(waypoints, i);
        for (const int lane : {-1, 0, 1}) {
            const glm::vec3 p = lanePosition(waypoints, i, lane);
            EXPECT_NEAR(glm::dot(p - f.centre, f.right), 14.0f * static_cast<float>(lane), 1e-3f);
            const auto hit = surfaceAt(road, p.x, p.z);
            ASSERT_TRUE(hit) << "lane " << lane << " at waypoint " << i;
            EXPECT_EQ(hit->color, color(road_colors::kAsphalt));
        }
    }
}

TEST_F(RoadRibbon, RightIsToTheDriversRight) {
    // Driving anticlockwise round a circle seen from above (x right, z up the page) the
    // driver's right points out of the circle.
    const RoadFrame f = roadFrame(waypoints, 10);
    // The ring goes round the origin, so the centre point is also the direction out of the circle.
    EXPECT_GT(glm::dot(f.right, f.centre), 0.0f);
    EXPECT_NEAR(glm::dot(f.right, f.forward), 0.0f, 1e-5f);
    EXPECT_NEAR(f.right.y, 0.0f, 1e-6f);
}

TEST_F(RoadRibbon, MarkingsKerbsAndBarriersAcrossTheRoad) {
    struct Case {
        float lateral;
        size_t segment;
        std::optional<uint32_t> want;  // none: nothing there but the ground
    };
    // With lanes 14 apart, 7 is the line between two of them. It is marked on segment 0 and bare
    // on segment 1, and the kerb changes from red to white in the same way, so both patterns are
    // tried on neighbouring segments.
    const Case cases[] = {
        {-7, 0, road_colors::kMarking},
        {7, 0, road_colors::kMarking},
        {-7, 1, road_colors::kAsphalt},
        {7, 1, road_colors::kAsphalt},
        {-19.9f, 1, road_colors::kMarking},
        {19.9f, 1, road_colors::kMarking},
        {-21.8f, 0, road_colors::kKerbRed},
        {21.8f, 1, road_colors::kKerbWhite},
        {-25, 0, road_colors::kVerge},
        {29.6f, 0, road_colors::kBarrier},
        {-29.6f, 5, road_colors::kBarrier},
        {34, 0, std::nullopt},
        {-34, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lateral " + std::to_string(c.lateral) + " segment " +
                     std::to_string(c.segment));
        // Half way along the segment, clear of the joins where the neighbouring pattern begins.
        const glm::vec3 p = across(waypoints, c.segment, 0.5f, c.lateral);
        const auto hit = surfaceAt(road, p.x, p.z);
        if (!c.want) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->color, color(*c.want));
    }
    const glm::vec3 top = across(waypoints, 0, 0.5f, 29.6f);
    // Reads the hit without a check; the case at 29.6 on segment 0 above has already asked for one
    // at this point.
    EXPECT_NEAR(surfaceAt(road, top.x, top.z)->y, kBarrierHeight, 1e-4f);
}

TEST_F(RoadRibbon, ClosesFromTheLastWaypointBackToTheFirst) {
    for (const float lateral : {-14.0f, 0.0f, 14.0f}) {
        const glm::vec3 p = across(waypoints, waypoints.size() - 1, 0.5f, lateral);
        const auto hit = surfaceAt(road, p.x, p.z);
        ASSERT_TRUE(hit) << lateral;
        EXPECT_EQ(hit->color, color(road_colors::kAsphalt));
    }
    // A piece that runs past the end wraps round to the start too.
    const MeshData piece = roadRibbon(waypoints, waypoints.size() - 2, 4);
    // The piece starts at waypoint 82 and is four segments long: 82, 83, 0 and 1. A point on
    // segment 0 is there only if the count wraps.
    const glm::vec3 p = across(waypoints, 0, 0.5f, 0);
    EXPECT_TRUE(surfaceAt(piece, p.x, p.z));
}

TEST_F(RoadRibbon, PiecesAddUpToTheWholeRoad) {
    // 50 + 34 = 84 segments, so the two pieces cover the ring once with no overlap.
    const MeshData a = roadRibbon(waypoints, 0, 50), b = roadRibbon(waypoints, 50, 34);
    EXPECT_EQ(a.triangleCount() + b.triangleCount(), road.triangleCount());
}

TEST_F(RoadRibbon, SurfaceFacesUpAndBarrierWallsFaceSideways) {
    size_t surfaces = 0, walls = 0;
    for (size_t t = 0; t + 2 < road.indices.size(); t += 3) {
        const Vertex& a = road.vertices[road.indices[t]];
        const Vertex& b = road.vertices[road.indices[t + 1]];
        const Vertex& c = road.vertices[road.indices[t + 2]];
        // The winding decides which side is drawn: it must agree with the stored normal.
        const glm::vec3 wound =
            glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        EXPECT_GT(glm::dot(wound, a.normal), 0.99f);
        // Triangles flat on the ground are surface, and those with a level normal are walls.
        // Others, such as raised tops, fall in neither group but still had their winding checked.
        if (a.position.y == 0 && b.position.y == 0 && c.position.y == 0) {
            ++surfaces;
            EXPECT_NEAR(a.normal.y, 1.0f, 1e-5f);
        } else if (std::abs(a.normal.y) < 1e-5f) {
            ++walls;
        }
    }
    EXPECT_GT(surfaces, 0u);
    EXPECT_GT(walls, 0u);
}

TEST_F(RoadRibbon, InnerBarrierFacesLookAtTheRoad) {
    const RoadFrame f = roadFrame(waypoints, 3);
    for (const float side : {-1.0f, 1.0f}) {
        // The foot of the inner barrier face at this waypoint, on the left for -1 and on the right
        // for 1.
        const glm::vec3 inner = f.centre + f.right * (side * kBarrierOffset);
        int walls = 0;
        for (const Vertex& v : road.vertices) {
            const glm::vec2 offset(v.position.x - inner.x, v.position.z - inner.z);
            // Compares from above, so bottom and top vertices of the wall both match; the normal
            // test drops vertices there that belong to surfaces facing up.
            if (glm::length(offset) > 0.01f || std::abs(v.normal.y) > 1e-5f) continue;
            ++walls;
            // Times the side, the reversed right vector points back to the centre line from either
            // barrier.
            EXPECT_GT(glm::dot(v.normal, -f.right * side), 0.99f) << "side " << side;
        }
        // Without this a wrong offset would match no vertex and the loop would pass with nothing
        // checked.
        EXPECT_GT(walls, 0) << "side " << side;
    }
}

}  // namespace
}  // namespace qv::render
