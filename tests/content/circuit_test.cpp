/*
 * Checks the circuit loader and the bend finder: circuits read by name through a default
 * DataSource must be evenly spaced, a square made in memory must give bends of known sign, and
 * broken files must be refused. The square needs no file, so its total turn follows from its shape
 * alone. The broken texts go one after another into the same scratch file, and the start of each
 * ContentError's message is compared with the file name and the expected words.
 */
#include "content/circuit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../common/scratch_dir.hpp"
#include "engine/scene.hpp"

namespace qv::test {
namespace {

TEST(Circuits, EveryCircuitIsClosedEvenlySpacedAndLongEnough) {
    const DataSource data;
    struct Case {
        const char* name;
        int minWaypoints;
    };
    for (const Case c :
         {Case{"harbour", kLongCircuitWaypoints}, Case{"canyon", kLongCircuitWaypoints},
          Case{"kart", kShortCircuitWaypoints}}) {
        const Circuit circuit = loadCircuit(data, c.name);
        const auto& w = circuit.waypoints;
        ASSERT_GE(static_cast<int>(w.size()), c.minWaypoints) << c.name;
        const float mean = circuit.length / static_cast<float>(w.size());
        float lo = 1e9f, hi = 0;
        for (size_t i = 0; i < w.size(); ++i) {
            // The index wraps, so the gap from the last waypoint back to waypoint 0 is measured
            // too, and a circuit left open would show as one long gap. With a mean of 10, the gaps
            // must lie between 9 and 11.
            const float d = distance(w[i], w[(i + 1) % w.size()]);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        // Chords of a curve are a little shorter than its arcs; nothing more than that.
        EXPECT_GT(lo, mean * 0.9f) << c.name;
        EXPECT_LT(hi, mean * 1.1f) << c.name;
        EXPECT_GT(mean, 8.0f) << c.name;  // room for the lap counter's 10 and 20 unit radii
    }
}

TEST(Circuits, BendsTurnTheWayTheTrackDoesAndSplitAtTheLine) {
    // Anticlockwise seen from above (+x right, +z ahead): every bend is a left one, and a full
    // lap turns once round.
    std::vector<Vec2> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    Circuit ring;
    ring.waypoints = sampleClosedCurve(square, 200);
    float total = 0;
    for (const float t : headingChanges(ring)) total += t;
    EXPECT_NEAR(total, -360, 0.5f);
    const std::vector<Bend> bends = findBends(ring, 0.5f);
    ASSERT_FALSE(bends.empty());
    for (const Bend& b : bends) {
        EXPECT_LT(b.degrees, 0);
        EXPECT_LE(b.from, b.to);
    }
    // The corner at the start lies across waypoint 0: its two parts meet at the line.
    EXPECT_EQ(bends.front().from, 0);
    EXPECT_EQ(bends.back().to, 199);
    // Driven the other way round, the same corners turn right.
    std::reverse(ring.waypoints.begin() + 1, ring.waypoints.end());
    // The reversal starts after waypoint 0, so the start line stays put while the order becomes 0,
    // 199, 198 and so on down to 1.
    for (const Bend& b : findBends(ring, 0.5f)) EXPECT_GT(b.degrees, 0);
}

TEST(Circuits, BadFilesNameTheFileAndTheField) {
    namespace fs = std::filesystem;
    const ScratchFolder scratch("qv-circuits");
    const fs::path& dir = scratch.path;
    fs::create_directories(dir / "circuits");
    const DataSource folder(dir.string());
    // The second text is how the message must go on after the file name. A repeated point is
    // reported at the first of the pair, here index 1. 1e39 fits a double but not a float, so its
    // point is named, while 1e400 is beyond a double too and fails as JSON.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"waypoints": 100, "points": [[0,0],[1,0],[1,1],[0,1]]})", "waypoints"},
        {R"({"waypoints": 300, "points": [[0,0],[10,0],[10,10]]})", "points"},
        {R"({"waypoints": 300, "points": [[0,0],[10,0],[10,0],[0,10]]})", "points[1]"},
        {R"({"waypoints": 300, "points": [[0,0],[10,0],[10,10],[0,"x"]]})", "points[3]"},
        {R"({"waypoints": 300, "points": [[0,0],[9,0],[9,9],[0,9]], "lenght": 3})", "lenght"},
        {R"({"waypoints": 300.5, "points": []})", "waypoints"},
        {R"({"waypoints": 300, "points": [[0,0],[9,0],[1e39,9],[0,9]]})", "points[2]"},
        {R"({"waypoints": 300, "points": [[0,0],[9,0],[9,-1e39],[0,9]]})", "points[2]"},
        {R"({"waypoints": 300, "points": [[0,0],[9,0],[9,9],[0,1e300]]})", "points[3]"},
        {R"({"waypoints": 18446744073709551615, "points": []})", "waypoints"},
        {R"({"waypoints": 300, "points": [[0,0],[9,0],[9,9],[0,1e400]]})", "not valid JSON"},
        {R"({"waypoints": 300, "points": [[0,0],[9,0],[9,9],[0,9]])", "not valid JSON"},
    };
    for (const auto& [text, field] : bad) {
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before the load.
        std::ofstream(dir / "circuits/bad.json") << text;
        try {
            loadCircuit(folder, "bad");
            ADD_FAILURE() << "accepted " << text;
        } catch (const ContentError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind(std::string("circuits/bad.json: ") + field, 0), 0u) << msg;
        }
    }
    EXPECT_THROW(loadCircuit(DataSource(), "atlantis"), ContentError);
}

}  // namespace
}  // namespace qv::test
