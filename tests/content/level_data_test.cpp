/*
 * Checks level files in two ways: the levels listed by levelScenes() are loaded from the default
 * data and held against their circuits, and written ones in a scratch folder test what the loader
 * reads and refuses. For the driving fields, drivingFile() starts from a full valid file and
 * applies a few changes, the fixture writes it as level3 and loads it, and the test looks at the
 * result or at the start of the ContentError's message. The scratch folder stands in for the whole
 * data folder, so the circuit a level names has to be copied there before the load.
 */
#include "content/level_data.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "../common/scratch_dir.hpp"
#include "engine/scene.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

TEST(LevelData, EveryLevelFileLoadsWithACircuitOfTheRightKind) {
    const DataSource data;
    for (const std::string& scene : levelScenes()) {
        const LevelData level = loadLevel(data, scene);
        EXPECT_EQ(level.scene, scene);
        EXPECT_EQ(level.shortCircuit, isShortCircuitScene(scene));
        EXPECT_GE(static_cast<int>(level.circuit.waypoints.size()),
                  level.shortCircuit ? kShortCircuitWaypoints : kLongCircuitWaypoints)
            << scene;
    }
}

TEST(LevelData, AMalformedFileNamesTheFileAndTheField) {
    const ScratchFolder scratch("qv-levels");
    const fs::path& dir = scratch.path;
    fs::create_directories(dir / "levels");
    fs::create_directories(dir / "circuits");
    // The kart circuit is real, so a case that names it gets past the look-up and fails for the
    // reason under test. The entry with laps 0 also names this short circuit, yet laps is the
    // field expected: the loader must report that one first.
    fs::copy_file(fs::path(QV_DATA_DIR) / "circuits/kart.json", dir / "circuits/kart.json",
                  fs::copy_options::overwrite_existing);
    const DataSource folder(dir.string());
    const std::string base = R"("scene": "level3", "manager": "Game_Manager", "mode": "circuit")";
    const std::pair<std::string, std::string> bad[] = {
        {"{" + base + R"(, "circuit": "kart", "laps": 0})", "laps"},
        {"{" + base + R"(, "circuit": "kart"})", "circuit"},  // level3 needs a long circuit
        {"{" + base + R"(, "circuit": "atlantis"})", "circuit"},
        {R"({"scene": "level9", "manager": "GM", "mode": "circuit", "circuit": "kart"})", "scene"},
        {R"({"scene": "level3", "manager": "Boss", "mode": "circuit", "circuit": "kart"})",
         "manager"},
        {"{" + base + R"(, "circuit": "kart", "lapz": 3})", "lapz"},
    };
    for (const auto& [text, field] : bad) {
        // The file is loaded as level3 whatever the text says, so the entry with scene level9
        // disagrees with the scene asked for.
        std::ofstream(dir / "levels/level3.json") << text;
        try {
            loadLevel(folder, "level3");
            ADD_FAILURE() << "accepted " << text;
        } catch (const ContentError& e) {
            const std::string msg = e.what();
            // The colon belongs to the match: it ends the field's name, so a message about a
            // longer name that merely begins the same way does not pass.
            EXPECT_EQ(msg.rfind("levels/level3.json: " + field + ":", 0), 0u) << msg;
        }
    }
}

// A level file with every field, the driving ones replaced by `changes` ("field": value, ...).
std::string drivingFile(const std::map<std::string, std::string>& changes) {
    // Values are raw JSON text, so a string carries its own quotes inside the C++ literal. These
    // defaults must load without error, or a case in the tables below could fail for something
    // other than its own change.
    std::map<std::string, std::string> fields = {
        {"scene", R"("level3")"},
        {"manager", R"("Game_Manager")"},
        {"mode", R"("circuit")"},
        {"circuit", R"("harbour")"},
        {"maxSpeed", "185"},
        {"swipeThreshold", "60"},
        {"speedTurns", "[[10, 20], [30, 30]]"},
        {"rightTurns", "[[40, 50]]"},
        {"leftTurns", "[]"},
        {"turnYaw", "8"},
        {"finishCameraPositions", "[[1, 2, 3], [4, 5, 6], [7, 8, 9]]"},
        {"finishCameraAngles", "[[0, 180, 0], [10, 170, 0], [20, 160, 0]]"},
    };
    for (const auto& [k, v] : changes) {
        // An empty value takes the field out of the file, which is how the missing-field cases are
        // written; an empty JSON list is the text [] instead.
        if (v.empty())
            fields.erase(k);
        else
            fields[k] = v;
    }
    std::string text = "{";
    // The text is one character long until the first field is in, so that one gets no comma. With
    // no changes the result begins {"circuit": "harbour", "finishCameraAngles": and so on, since
    // the map goes through its keys in order.
    for (const auto& [k, v] : fields) text += (text.size() > 1 ? ", \"" : "\"") + k + "\": " + v;
    return text + "}";
}

// GoogleTest makes a new fixture for each test, so the folder is set up afresh and removed
// afterwards. Keep scratch declared before dir: members are initialised in that order, and dir
// copies its path.
struct DrivingFields : ::testing::Test {
    const ScratchFolder scratch{"qv-driving"};
    const fs::path dir = scratch.path;
    void SetUp() override {
        fs::create_directories(dir / "levels");
        fs::create_directories(dir / "circuits");
        fs::copy_file(fs::path(QV_DATA_DIR) / "circuits/harbour.json",
                      dir / "circuits/harbour.json", fs::copy_options::overwrite_existing);
    }
    // Each call overwrites the level file, so one test can load many variants in turn. A
    // ContentError is passed on to the caller.
    LevelData load(const std::map<std::string, std::string>& changes) {
        std::ofstream(dir / "levels/level3.json") << drivingFile(changes);
        return loadLevel(DataSource(dir.string()), "level3");
    }
};

TEST_F(DrivingFields, AreReadAsWritten) {
    const LevelData level = load({});
    EXPECT_EQ(level.maxSpeed, 185);
    EXPECT_EQ(level.swipeThreshold, 60);
    ASSERT_EQ(level.speedTurns.size(), 2u);
    // A range may start and end on the same waypoint: both ends belong to it, so [30, 30] covers
    // one.
    EXPECT_EQ(level.speedTurns[1].from, 30);
    EXPECT_EQ(level.speedTurns[1].to, 30);
    ASSERT_EQ(level.rightTurns.size(), 1u);
    EXPECT_EQ(level.rightTurns[0].to, 50);
    EXPECT_TRUE(level.leftTurns.empty());
    EXPECT_EQ(level.turnYaw, 8);
    ASSERT_EQ(level.finishCameras.size(), 3u);
    EXPECT_EQ(level.finishCameras[2].position, (Vec3{7, 8, 9}));
    EXPECT_EQ(level.finishCameras[1].angles, (Vec3{10, 170, 0}));
}

TEST_F(DrivingFields, BadOrMissingValuesNameTheField) {
    // A fault in one entry is named with its index, counted from 0, while a missing list or one of
    // the wrong length is named as a whole: six speed turns give speedTurns, a reversed pair gives
    // speedTurns[0]. The huge whole numbers are the largest unsigned and the smallest signed
    // 64-bit values, there to show that they are refused and not wrapped into range.
    const std::pair<std::map<std::string, std::string>, std::string> bad[] = {
        {{{"maxSpeed", R"("fast")"}}, "maxSpeed"},
        {{{"maxSpeed", ""}}, "maxSpeed"},
        {{{"swipeThreshold", "0"}}, "swipeThreshold"},
        {{{"speedTurns", "[[20, 10]]"}}, "speedTurns[0]"},
        {{{"speedTurns", "[[1, 2], [3, 4], [5, 6], [7, 8], [9, 10], [11, 12]]"}}, "speedTurns"},
        {{{"speedTurns", ""}}, "speedTurns"},
        {{{"rightTurns", "[[290, 300]]"}}, "rightTurns[0]"},  // the circuit ends at 299
        {{{"leftTurns", "[[1, 2, 3]]"}}, "leftTurns[0]"},
        {{{"leftTurns", "[[-1, 2]]"}}, "leftTurns[0]"},
        {{{"turnYaw", "90"}}, "turnYaw"},
        {{{"finishCameraPositions", "[[1, 2, 3], [4, 5, 6]]"}}, "finishCameraPositions"},
        {{{"finishCameraAngles", "[[0, 180], [0, 0, 0], [0, 0, 0]]"}}, "finishCameraAngles[0]"},
        {{{"finishCameraAngles", ""}}, "finishCameraAngles"},
        // Numbers a float cannot hold, or too far out for the scene's arithmetic.
        {{{"maxSpeed", "1e39"}}, "maxSpeed"},
        {{{"turnYaw", "-1e300"}}, "turnYaw"},
        {{{"finishCameraAngles", "[[1e39, 0, 0], [0, 0, 0], [0, 0, 0]]"}}, "finishCameraAngles[0]"},
        {{{"finishCameraPositions", "[[0, 0, 0], [0, 2e6, 0], [0, 0, 0]]"}},
         "finishCameraPositions[1]"},
        {{{"speedTurns", "[[10, 18446744073709551615]]"}}, "speedTurns[0]"},
        {{{"speedTurns", "[[-9223372036854775808, 10]]"}}, "speedTurns[0]"},
        {{{"opponents", "[[0, 100, 20], [1e10, 100, 20]]"}}, "opponents[1]"},
        {{{"opponents", "[[0.5, 100, 20]]"}}, "opponents[0]"},
        {{{"opponents", "[[0, 100, -3e9]]"}}, "opponents[0]"},
        {{{"opponents", "[[0, 100, 300]]"}}, "opponents[0]"},  // the circuit ends at 299
        {{{"opponents", "[[0, 100, 20.5]]"}}, "opponents[0]"},
        {{{"opponents", "[[0, 1e39, 20]]"}}, "opponents[0]"},
    };
    for (const auto& [changes, field] : bad) {
        try {
            load(changes);
            ADD_FAILURE() << "accepted " << drivingFile(changes);
        } catch (const ContentError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind("levels/level3.json: " + field + ":", 0), 0u) << msg;
        }
    }
}

TEST_F(DrivingFields, MinesAndFuelBurnAreReadAndAClosedRoadIsRefused) {
    // The default text has no mine fields and no fuelBurn, so these are the values the loader
    // fills in itself.
    const LevelData plain = load({});
    EXPECT_EQ(plain.mines.count, 0);
    EXPECT_FLOAT_EQ(plain.fuelBurn, 0.004f);
    const LevelData mined = load({{"mineCount", "4"},
                                  {"mineGap", "[45, 60]"},
                                  {"mineStart", "40"},
                                  {"mineDoubleLane", "true"},
                                  {"fuelBurn", "0.012"}});
    EXPECT_EQ(mined.mines.count, 4);
    EXPECT_EQ(mined.mines.minGap, 45);
    EXPECT_EQ(mined.mines.maxGap, 60);
    EXPECT_EQ(mined.mines.start, 40);
    EXPECT_TRUE(mined.mines.doubleLane);
    EXPECT_FLOAT_EQ(mined.fuelBurn, 0.012f);
    // All of these must be blamed on mineGap, also where the field is absent. The last has a gap
    // that is in order but too short for double lanes: [20, 30] is refused there, while [45, 60]
    // was accepted above.
    const std::map<std::string, std::string> bad[] = {
        {{"mineCount", "3"}},                           // no gap
        {{"mineCount", "3"}, {"mineGap", "[30, 20]"}},  // low above high
        {{"mineCount", "3"}, {"mineGap", "[0, 20]"}},   // a step on the same waypoint
        {{"mineCount", "3"}, {"mineGap", "[30]"}},
        {{"mineCount", "3"}, {"mineGap", "[20, 30]"}, {"mineDoubleLane", "true"}},
    };
    for (const auto& changes : bad) {
        try {
            load(changes);
            ADD_FAILURE() << "accepted " << drivingFile(changes);
        } catch (const ContentError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind("levels/level3.json: mineGap", 0), 0u) << msg;
        }
    }
}

// Every level lays mines, the first ones too, so that a car left idle can lose any of them.
TEST(LevelData, EveryLevelLaysMines) {
    const DataSource data;
    for (const std::string& scene : levelScenes())
        EXPECT_GT(loadLevel(data, scene).mines.count, 0) << scene;
}

TEST(LevelData, TurnRangesLieOnTheCircuitsBendsAndCoverTheBigOnes) {
    constexpr float kMinTurn = 1.5f;   // degrees per waypoint that count as turning
    constexpr float kBigBend = 20.0f;  // degrees a bend must turn to need a camera range
    const DataSource data;
    for (const std::string& scene : levelScenes()) {
        const LevelData level = loadLevel(data, scene);
        const std::vector<float> turn = headingChanges(level.circuit);
        // Both ends are tested, and one waypoint that fails is enough to fail the range. The index
        // stays within the circuit because the loader refuses ranges that run past its end.
        auto every = [&](const WaypointRange& r, auto&& ok) {
            for (int w = r.from; w <= r.to; ++w)
                if (!ok(turn[static_cast<size_t>(w)])) return false;
            return true;
        };
        // Speed turns may bend either way, so the size of the turn counts here; the two lists
        // after it also need the right sign, positive for right and negative for left.
        for (const WaypointRange& r : level.speedTurns)
            EXPECT_TRUE(every(r, [](float t) { return std::abs(t) >= kMinTurn; }))
                << scene << " speed turn " << r.from << "-" << r.to;
        for (const WaypointRange& r : level.rightTurns)
            EXPECT_TRUE(every(r, [](float t) { return t >= kMinTurn; }))
                << scene << " right turn " << r.from << "-" << r.to;
        for (const WaypointRange& r : level.leftTurns)
            EXPECT_TRUE(every(r, [](float t) { return t <= -kMinTurn; }))
                << scene << " left turn " << r.from << "-" << r.to;
        // A bend that crosses the start line comes as two parts, so from is never above to and the
        // overlap test below needs no wrapping. Each part is weighed alone against kBigBend: one
        // that turns 12 degrees is skipped, even if the other part turns 30.
        for (const Bend& b : findBends(level.circuit, 2.0f)) {
            if (std::abs(b.degrees) < kBigBend) continue;
            const auto& side = b.degrees > 0 ? level.rightTurns : level.leftTurns;
            bool covered = false;
            // Two ranges overlap when each starts no later than the other ends, and one shared
            // waypoint is enough. A range 40-50 covers a bend 48-55, since 40 <= 55 and 48 <= 50,
            // but not a bend 51-60, since 51 is past 50.
            for (const WaypointRange& r : side) covered |= r.from <= b.to && b.from <= r.to;
            EXPECT_TRUE(covered) << scene << " bend " << b.from << "-" << b.to;
        }
    }
}

}  // namespace
}  // namespace qv::test
