// The effects in a level: the overlays follow a real boost and slow motion, the flashes blink
// along the circuit, and the frame-rate counter is up.
#include <set>
#include <string>

#include "car_fixture.hpp"
#include "engine/render.hpp"
#include "engine/screen_effect.hpp"
#include "game/fx/CamFlashBlinker.hpp"
#include "game/fx/FPS.hpp"

namespace qv::test {
namespace {

constexpr const char* kStreaks = "ImageEffects/MotionBlurEffect";
constexpr const char* kHaze = "ImageEffects/SlowMotionEffect";

TEST(LevelEffects, TheOverlaysShowForTheWholeOfABoostOrSlowMotionAndGoAfter) {
    struct Case {
        const char* name;
        void (CarRun::*gesture)();
        const char* shown;
        const char* hidden;
        double realSeconds;  // how long the effect lasts for the player
    };
    for (const Case& c : {Case{"boost", &CarRun::swipeUp, kStreaks, kHaze, 3},
                          Case{"slow motion", &CarRun::swipeDown, kHaze, kStreaks, 6}}) {
        SCOPED_TRACE(c.name);
        CarRun run("level1", {{"BOOST_PICKUP_NUMBERS", 2}, {"SLOW_PICKUP_NUMBERS", 2}});
        run.frames(2);
        EXPECT_FALSE(run.active(kStreaks));
        EXPECT_FALSE(run.active(kHaze));
        (run.*c.gesture)();
        run.frames(1);
        EXPECT_TRUE(run.active(c.shown));
        EXPECT_FALSE(run.active(c.hidden));
        const auto overlays = activeScreenEffects(run.rt);
        ASSERT_EQ(overlays.size(), 1u);
        run.frames(static_cast<int>((c.realSeconds - 0.2) * 60));
        EXPECT_TRUE(run.active(c.shown));
        run.frames(24);
        EXPECT_FALSE(run.active(c.shown));
        EXPECT_TRUE(activeScreenEffects(run.rt).empty());
    }
}

TEST(LevelEffects, FlashesBlinkOutOfStepAlongTheCircuitAndTheCounterIsUp) {
    CarRun run("level1");
    GameObject* row = run.rt.find("CameraFlashes");
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->children().size(), 20u);
    // All light together once at the very start; from then on each keeps its own time.
    run.frames(180);
    std::set<size_t> litTogether;
    for (int frame = 0; frame < 600; ++frame) {
        run.frames(1);
        size_t lit = 0;
        for (const GameObject* flash : row->children()) {
            ASSERT_NE(flash->get<CamFlashBlinker>(), nullptr);
            lit += flash->get<SpriteRenderer>()->enabled() ? 1 : 0;
        }
        litTogether.insert(lit);
    }
    EXPECT_LT(*litTogether.rbegin(), row->children().size() / 2);
    EXPECT_GT(*litTogether.rbegin(), 0u);

    const FPS* fps = run.rt.find("FrameRateCounter")->get<FPS>();
    ASSERT_NE(fps, nullptr);
    EXPECT_EQ(fps->sFPS(), "60.0");
}

}  // namespace
}  // namespace qv::test
