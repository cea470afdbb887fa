// The driver keeps what its name look-ups found from one decision to the next while the scene
// keeps its shape; a path with namesakes on its way still leads to the active one each time.
#include <gtest/gtest.h>

#include "app/sim/autoplay.hpp"
#include "engine/runtime.hpp"
#include "game/car/PlayerCarAI.hpp"

namespace qv::test {
namespace {

constexpr double kDt = 1.0 / 60.0;

// The help panel waits for its button: the driver taps it as soon as it reads the panel as
// shown. Two panels share the path "Canvas/Help"; the look-up takes the active one, or the
// first when neither is.
TEST(AutoPlayerLookup, FollowsWhichNamesakeIsActiveWithoutAnyChangeOfShape) {
    struct Case {
        const char* what;
        bool second;  // the panel that comes up is the second namesake, not the only one
    };
    for (const Case c : {Case{"the only panel", false}, Case{"a namesake", true}}) {
        SceneCatalogue catalogue;
        catalogue.add("Empty", [](SceneBuild&) {});
        Runtime rt{std::move(catalogue)};
        rt.start(0);
        rt.createObject("PlayerCar").add<PlayerCarAI>();
        GameObject& canvas = rt.createObject("Canvas");
        GameObject& first = rt.createObject("Help", &canvas);
        GameObject* second = c.second ? &rt.createObject("Help", &canvas) : nullptr;
        first.setActive(false);
        if (second) second->setActive(false);
        rt.frame(kDt);

        AutoPlayer driver(1);
        int frame = 0;
        for (; frame < 40; ++frame) {  // nothing shown: nothing to tap, decision after decision
            driver.beforeFrame(rt, frame);
            rt.frame(kDt);
        }
        EXPECT_EQ(driver.gestures(), 0) << c.what;
        (second ? *second : first).setActive(true);
        driver.beforeFrame(rt, frame);
        EXPECT_EQ(driver.gestures(), 1) << c.what << ": the panel shown is read at once";
    }
}

}  // namespace
}  // namespace qv::test
