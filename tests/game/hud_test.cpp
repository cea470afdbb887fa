// The play screen's minimap and the level-complete screen's race times.
#include <gtest/gtest.h>

#include "content/ui_kit.hpp"
#include "engine/runtime.hpp"
#include "game/ui/CircuitMinimap.hpp"
#include "game/ui/RaceResult.hpp"

namespace qv::test {
namespace {

// Builds small scenes by hand in an empty runtime, wires the minimap or the race clock through its
// public fields, runs frames and reads back positions, texts and stored times. The minimap test
// compares dots and outline marks with a circuit of known size. The race test changes the time
// scale on the way, so that game time and frame count drift apart. The unlock line and the time
// format are plain static functions, called without a runtime.
constexpr double kFrame = 1.0 / 60;

TEST(Minimap, TheOutlineTracesTheCircuitAndTheDotsFollowTheCars) {
    Runtime rt{SceneCatalogue{}};
    Scene& s = rt.scene();
    // A 200 x 100 rectangle of a circuit.
    GameObject& path = s.create("Path");
    const Vec3 corners[] = {{-100, 0, -50}, {100, 0, -50}, {100, 0, 50}, {-100, 0, 50}};
    // The corners are children of the path in driving order, and the outline also runs from the
    // last one back to the first.
    for (const Vec3& c : corners) s.create("W", &path).transform().setLocalPosition(c);
    GameObject& player = s.create("Player");
    GameObject& rival = s.create("Rival");
    rival.tag = "Opponent";
    GameObject& canvas = ui::canvas(s, "Canvas");
    auto& map = ui::panel(s, canvas, "Minimap", {{0.5f, 0.5f}, {0, 0}, {150, 150}}, {0, 0, 0, 1})
                    .object()
                    .add<CircuitMinimap>();
    map.Path = &path;
    map.Player = &player;
    map.OutlineMarks = 16;
    player.transform().setPosition({100, 0, 50});
    rival.transform().setPosition({-100, 0, -50});
    rt.frame(kFrame);

    auto at = [&](const char* name) {
        return map.object().find(name)->get<RectTransform>()->anchoredPosition;
    };
    // The wider side fills the map (less its margin), the other keeps the circuit's shape.
    const float half = 150 * 0.84f / 2;
    EXPECT_NEAR(at("PlayerDot").x, half, 0.01);
    EXPECT_NEAR(at("PlayerDot").y, half / 2, 0.01);
    EXPECT_NEAR(at("Opponent0").x, -half, 0.01);
    int outline = 0;
    for (const GameObject* c : map.object().children()) {
        // rfind from position 0 tests for a name that starts with "Outline", which skips the car
        // dots.
        if (c->name.rfind("Outline", 0) != 0) continue;
        ++outline;
        const Vec2 p = c->get<RectTransform>()->anchoredPosition;
        // On a rectangle, a mark lies on the circuit when it touches a side: x at 63 or y at 31.5,
        // either sign.
        EXPECT_TRUE(std::abs(std::abs(p.x) - half) < 0.01f ||
                    std::abs(std::abs(p.y) - half / 2) < 0.01f)
            << "a mark off the circuit at " << p.x << ", " << p.y;
    }
    EXPECT_EQ(outline, 16);

    player.transform().setPosition({0, 0, -50});
    rival.setActive(false);
    rt.frame(kFrame);
    EXPECT_NEAR(at("PlayerDot").x, 0, 0.01);
    EXPECT_NEAR(at("PlayerDot").y, -half / 2, 0.01);
    EXPECT_FALSE(map.object().find("Opponent0")->activeSelf()) << "a car gone from the race";
}

TEST(RaceTimes, TheClockRunsInGameTimeUntilTheRaceIsWonAndKeepsTheBest) {
    struct Case {
        const char* name;
        float storedBest;  // 0: none yet
        float wantBest;
        const char* bestText;
    };
    // The race below takes 2 game seconds (plus one paused second that does not count).
    const Case cases[] = {
        {"first win", 0, 2, "NEW BEST TIME!"},
        {"faster than before", 3.5f, 2, "NEW BEST TIME!"},
        {"slower than before", 1.25f, 1.25f, "BEST 0:01.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime rt{SceneCatalogue{}};
        Scene& s = rt.scene();
        // Without a stored best the key stays absent, as before a first win.
        if (c.storedBest > 0) rt.store.setFloat("BEST_level", c.storedBest);
        GameObject& canvas = ui::canvas(s, "Canvas");
        auto& result = s.create("GameManager").add<RaceResult>();
        result.BestTimeKey = "BEST_level";
        result.TimeText = &ui::label(s, canvas, "Time", "", ui::kFill, 20);
        result.BestText = &ui::label(s, canvas, "Best", "", ui::kFill, 20);
        // One second at normal speed, none while paused, then 30 frames at double speed for
        // another second: 2.00 in total.
        for (int i = 0; i < 60; ++i) rt.frame(kFrame);
        rt.time.setTimeScale(0);
        for (int i = 0; i < 60; ++i) rt.frame(kFrame);
        rt.time.setTimeScale(2);  // a boost doubles game time
        for (int i = 0; i < 30; ++i) rt.frame(kFrame);
        // The frame that notices the win must not count: at double speed it would add 1/30 second
        // and the text would read 0:02.03.
        rt.store.setInt("RACE_COMPLETED", 1);
        rt.frame(kFrame);
        EXPECT_EQ(result.TimeText->text, "TIME 0:02.00");
        EXPECT_EQ(result.BestText->text, c.bestText);
        EXPECT_NEAR(rt.store.getFloat("BEST_level"), c.wantBest, 0.01);
        // A clock still running would gain two more seconds here.
        for (int i = 0; i < 60; ++i) rt.frame(kFrame);
        EXPECT_NEAR(result.RaceTime, 2, 0.01) << "the clock stops at the finish";
    }
}

TEST(RaceTimes, TheUnlockLineNamesWhatAWinOpens) {
    struct Case {
        std::vector<std::string> keys;
        bool modesShut;
        const char* want;
    };
    // The parts follow the order of the keys, joined by " - ", with the modes line last; no keys
    // and no modes give an empty text.
    const Case cases[] = {
        {{"IS_LEVEL2_LOCKED"}, true, "LEVEL 2 UNLOCKED - NEW MODES UNLOCKED"},
        {{"IS_SURVIVAL3_LOCKED"}, false, "SURVIVAL LEVEL 3 UNLOCKED"},
        {{"IS_RACE3_LOCKED", "IS_RACE4_LOCKED"},
         false,
         "RACE LEVEL 3 UNLOCKED - RACE LEVEL 4 UNLOCKED"},
        {{}, false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RaceResult::unlockLine(c.keys, c.modesShut), c.want);
}

TEST(RaceTimes, Format) {
    EXPECT_EQ(RaceResult::format(0), "0:00.00");
    // Rounding to hundredths has to carry into the minutes: 59.996 becomes 1:00.00, not 0:60.00.
    EXPECT_EQ(RaceResult::format(59.996f), "1:00.00");
    EXPECT_EQ(RaceResult::format(754.32f), "12:34.32");
}

}  // namespace
}  // namespace qv::test
