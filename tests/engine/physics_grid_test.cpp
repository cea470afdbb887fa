#include "engine/physics_grid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace qv::test {
namespace {

constexpr float kCell = 4;

// Column ranges as the grid's contract states them: entries that share a column are met.
bool shareAColumn(const Aabb& a, const Aabb& b) {
    auto lo = [](float v) { return std::floor(v / kCell); };
    return lo(a.min.x) <= lo(b.max.x) && lo(b.min.x) <= lo(a.max.x) && lo(a.min.z) <= lo(b.max.z) &&
           lo(b.min.z) <= lo(a.max.z);
}

Aabb box(float x, float z, float w, float d) {
    return {{x, 0, z}, {x + w, 1, z + d}};
}

// Bodies that creep, jump, grow past the one-list size and shrink back, then every query must
// meet exactly the entries sharing a column with it, each once, whatever the moves before.
TEST(SpatialGrid, QueriesMeetExactlyTheEntriesSharingAColumnAfterAnyMoves) {
    SpatialGrid grid(kCell);
    std::map<int, Aabb> placed;
    auto put = [&](int id, const Aabb& b) {
        grid.place(id, b);
        placed[id] = b;
    };
    struct Step {
        int id;
        Aabb to;
    };
    const Step steps[] = {
        {0, box(0, 0, 6, 12)},        {1, box(10, 0, 2, 2)},  {2, box(-100, -100, 300, 300)},
        {0, box(2.5f, 1, 6, 12)},                              // creeps: most columns kept
        {0, box(5, 3.5f, 6, 12)},     {1, box(60, 60, 2, 2)},  // jumps far
        {0, box(5, 6, 6, 12)},                                 // creeps along z
        {0, box(1, 1, 6, 16)},                                 // both ways, longer
        {0, box(2, 6, 6, 6)},                                  // shrinks at both ends of z
        {0, box(5, 3.5f, 6, 12)},                              // and grows back
        {1, box(-30, -30, 80, 80)},                            // grows into the one list
        {1, box(9, 9, 1, 1)},                                  // and back into columns
        {3, box(-1, -1, 0.5f, 0.5f)}, {0, box(-7, -9, 3, 3)}, {2, box(0, 0, 1, 1)},
    };
    for (const Step& s : steps) {
        put(s.id, s.to);
        // Looking round an entry from the columns it keeps meets what a query with its bounds
        // meets, in the same order, however it got there.
        for (const auto& [id, b] : placed) {
            std::vector<int> fromBounds, fromPlace;
            grid.query(b, id, [&](int other) { fromBounds.push_back(other); });
            grid.queryPlaced(id, [&](int other) { fromPlace.push_back(other); });
            EXPECT_EQ(fromPlace, fromBounds) << "after placing " << s.id << ", around " << id;
            // And it is in every one of its columns, each looked at on its own.
            for (float x = std::floor(b.min.x / kCell); x <= std::floor(b.max.x / kCell); ++x)
                for (float z = std::floor(b.min.z / kCell); z <= std::floor(b.max.z / kCell); ++z) {
                    bool met = false;
                    grid.query(box((x + 0.5f) * kCell, (z + 0.5f) * kCell, 0, 0), -1,
                               [&](int other) { met = met || other == id; });
                    EXPECT_TRUE(met) << "after placing " << s.id << ", " << id << " in column "
                                     << x << "," << z;
                }
        }
        for (float x = -40; x <= 70; x += 7.5f)
            for (float z = -40; z <= 70; z += 7.5f) {
                const Aabb q = box(x, z, 5, 5);
                std::multiset<int> met;
                grid.query(q, -1, [&](int id) { met.insert(id); });
                std::multiset<int> expected;
                for (const auto& [id, b] : placed)
                    if (shareAColumn(q, b) ||
                        (b.max.x - b.min.x) / kCell * (b.max.z - b.min.z) / kCell > 200)
                        expected.insert(id);
                // Oversized entries are met by every query; the rest only by their columns.
                EXPECT_EQ(met, expected)
                    << "after placing " << s.id << ", query at " << x << "," << z;
            }
    }
    grid.remove(0);
    std::set<int> met;
    grid.query(box(-7, -9, 3, 3), -1, [&](int id) { met.insert(id); });
    EXPECT_FALSE(met.contains(0));
}

// The order entries are met in is the order they sit in their columns, which the solver's
// contacts follow. A plain model of the columns: an entry joins the end of each column it
// enters, and one that leaves a column gives its place to the column's last entry. Entries
// creeping, jumping, stretching and shrinking over one another, in a table small enough to
// grow on the way, must be met in the model's order by both kinds of query.
TEST(SpatialGrid, EntriesAreMetInTheOrderTheyJoinedAndLeftTheirColumns) {
    SpatialGrid grid(kCell);
    std::map<std::pair<int, int>, std::vector<int>> model;
    struct Cells {
        int x0, z0, x1, z1;
    };
    std::map<int, Cells> at;
    auto cellsOf = [](const Aabb& b) {
        auto c = [](float v) { return static_cast<int>(std::floor(v / kCell)); };
        return Cells{c(b.min.x), c(b.min.z), c(b.max.x), c(b.max.z)};
    };
    auto inside = [](const Cells& r, int x, int z) {
        return x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1;
    };
    auto put = [&](int id, const Aabb& b) {
        grid.place(id, b);
        const Cells to = cellsOf(b);
        const auto was = at.find(id);
        if (was != at.end()) {
            const Cells from = was->second;
            for (int x = from.x0; x <= from.x1; ++x)
                for (int z = from.z0; z <= from.z1; ++z) {
                    if (inside(to, x, z)) continue;
                    std::vector<int>& list = model[{x, z}];
                    *std::find(list.begin(), list.end(), id) = list.back();
                    list.pop_back();
                }
        }
        for (int x = to.x0; x <= to.x1; ++x)
            for (int z = to.z0; z <= to.z1; ++z)
                if (was == at.end() || !inside(was->second, x, z)) model[{x, z}].push_back(id);
        at[id] = to;
    };
    auto expectedAround = [&](int self) {
        const Cells& r = at[self];
        std::vector<int> met;
        for (int x = r.x0; x <= r.x1; ++x)
            for (int z = r.z0; z <= r.z1; ++z)
                for (const int id : model[{x, z}])
                    if (id != self && std::find(met.begin(), met.end(), id) == met.end())
                        met.push_back(id);
        return met;
    };
    // Sizes from under one column to six by five, moves from a hair to across the table.
    uint32_t seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    constexpr int kEntries = 9;
    float x[kEntries], z[kEntries], w[kEntries], d[kEntries];
    for (int id = 0; id < kEntries; ++id) {
        x[id] = static_cast<float>(next(40) - 20), z[id] = static_cast<float>(next(40) - 20);
        w[id] = 0.5f + static_cast<float>(next(20)), d[id] = 0.5f + static_cast<float>(next(16));
        put(id, box(x[id], z[id], w[id], d[id]));
    }
    for (int step = 0; step < 600; ++step) {
        const int id = next(kEntries);
        switch (next(4)) {
            case 0:  // creeps a little either way
                x[id] += static_cast<float>(next(9) - 4) * 0.7f;
                z[id] += static_cast<float>(next(9) - 4) * 0.9f;
                break;
            case 1:  // one whole column along x or z
                (next(2) ? x[id] : z[id]) += next(2) ? kCell : -kCell;
                break;
            case 2:  // stretches or shrinks
                w[id] = 0.5f + static_cast<float>(next(20));
                d[id] = 0.5f + static_cast<float>(next(16));
                break;
            default:  // jumps, now and then far from the rest
                x[id] = static_cast<float>(next(step % 50 == 0 ? 4000 : 60) - 30);
                z[id] = static_cast<float>(next(60) - 30);
        }
        put(id, box(x[id], z[id], w[id], d[id]));
        for (int self = 0; self < kEntries; ++self) {
            std::vector<int> placed, bounded;
            grid.queryPlaced(self, [&](int other) { placed.push_back(other); });
            grid.query(box(x[self], z[self], w[self], d[self]), self,
                       [&](int other) { bounded.push_back(other); });
            const std::vector<int> expected = expectedAround(self);
            ASSERT_EQ(placed, expected) << "step " << step << ", around " << self;
            ASSERT_EQ(bounded, expected) << "step " << step << ", around " << self;
        }
    }
}

// A circuit's worth of columns, far apart and either side of zero: the column table grows many
// times over and its slots collide, and still every column keeps exactly its own entries.
TEST(SpatialGrid, ThousandsOfColumnsKeepTheirOwnEntries) {
    SpatialGrid grid(kCell);
    std::map<int, Aabb> placed;
    int id = 0;
    for (int i = 0; i < 60; ++i)
        for (int j = 0; j < 60; j += 3) {
            const Aabb b =
                box(static_cast<float>(i * 37 - 1000), static_cast<float>(j * 53 - 1500), 3, 6);
            grid.place(id, b);
            placed[id++] = b;
        }
    // Half of them move on, leaving empty columns behind.
    for (int k = 0; k < id; k += 2) {
        placed[k] = box(placed[k].min.x + 9, placed[k].min.z - 13, 3, 6);
        grid.place(k, placed[k]);
    }
    for (const auto& [self, b] : placed) {
        std::vector<int> inOrder;
        grid.query(b, self, [&](int other) { inOrder.push_back(other); });
        std::multiset<int> met(inOrder.begin(), inOrder.end());
        std::multiset<int> expected;
        for (const auto& [other, o] : placed)
            if (other != self && shareAColumn(b, o)) expected.insert(other);
        EXPECT_EQ(met, expected) << "entry " << self;
        // Looking round from its own place, which it found before the table grew under it,
        // meets the same entries in the same order.
        std::vector<int> fromPlace;
        grid.queryPlaced(self, [&](int other) { fromPlace.push_back(other); });
        EXPECT_EQ(fromPlace, inOrder) << "entry " << self;
    }
}

// The column of a coordinate is its floor over the cell size: on a boundary it belongs to the
// column above, just under one to the column below, on both sides of zero. Coordinates beyond
// any circuit, and NaN, fall into column 0 rather than wrapping round.
TEST(SpatialGrid, APointSitsInTheColumnOfItsFloor) {
    const float below = std::nextafter(-8.0f, -100.0f), above = std::nextafter(-8.0f, 0.0f);
    const struct {
        float at;
        int column;
    } cases[] = {
        {0, 0},         {-0.0f, 0},          {3.999f, 0},          {4, 1},
        {-0.001f, -1},  {-4, -1},            {-8, -2},             {below, -3},
        {above, -2},    {-12.5f, -4},        {1e7f, 2500000},      {-1e7f, -2500000},
        {-1e7f - 1, -2500001},               {1e12f, 0},           {-1e12f, 0},
        {std::nanf(""), 0},
    };
    for (const auto& c : cases) {
        SpatialGrid grid(kCell);
        grid.place(0, {{c.at, 0, 0.5f}, {c.at, 1, 0.5f}});
        // Probes in the column expected and in the ones either side of it.
        for (int k = -1; k <= 1; ++k) {
            const float x = (static_cast<float>(c.column + k) + 0.5f) * kCell;
            grid.place(1 + (k + 1), {{x, 0, 0.5f}, {x, 1, 0.5f}});
        }
        std::vector<int> met;
        grid.queryPlaced(0, [&](int id) { met.push_back(id); });
        EXPECT_EQ(met, std::vector<int>{2}) << "at " << c.at;
    }
}

}  // namespace
}  // namespace qv::test
