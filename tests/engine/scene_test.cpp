// Scene switches, asynchronous loads with progress, and what survives a load.
#include <gtest/gtest.h>

#include "probe.hpp"

namespace qv::test {
namespace {

// List positions matter to the tests: Boot is 0, Menu is 1 and Broken is 2.
SceneCatalogue threeScenes() {
    SceneCatalogue c;
    c.add("Boot", [](SceneBuild& b) { b.scene.create("BootThing").add<Probe>().label = "boot"; });
    c.add("Menu", [](SceneBuild& b) {
        // The label is set after add(), yet the create event carries it, so the hook runs later
        // than this line. The stages capture b by reference, which requires the build object to
        // live until the last stage has run, and i by value, because the loop is over by then.
        b.scene.create("MenuThing").add<Probe>().label = "menu";
        // A scene built over several frames.
        for (int i = 0; i < 3; ++i) b.then([&b, i] { b.scene.create("Part" + std::to_string(i)); });
    });
    c.add("Broken",
          [](SceneBuild&) { throw ContentError("broken.json: laps: must be at least 1"); });
    return c;
}

struct Scenes : ::testing::Test {
    Runtime rt{threeScenes()};
    ProbeLog& log() { return rt.global<ProbeLog>(); }
    // A failed ASSERT here keeps the test body from running on a runtime without a scene.
    void SetUp() override { ASSERT_TRUE(rt.start(0)); }
};

TEST_F(Scenes, SynchronousLoadSwitchesAtTheEndOfTheFrame) {
    rt.frame(kDt);
    // True means that the request was accepted, not that the switch has happened; the old scene
    // stays until the end of the next frame.
    EXPECT_TRUE(rt.loadScene("Menu"));
    EXPECT_EQ(rt.sceneName(), "Boot");
    EXPECT_NE(rt.find("BootThing"), nullptr);
    rt.frame(kDt);
    EXPECT_EQ(rt.sceneName(), "Menu");
    EXPECT_EQ(rt.sceneIndex(), 1);
    EXPECT_EQ(rt.find("BootThing"), nullptr);
    // A synchronous load runs the staged parts too, so the last one already exists after a single
    // frame.
    EXPECT_NE(rt.find("Part2"), nullptr);
    EXPECT_TRUE(log().has("boot:destroy@2"));
    EXPECT_TRUE(log().has("menu:create@2"));
    rt.frame(kDt);
    EXPECT_TRUE(log().has("menu:first@3"));
    EXPECT_TRUE(rt.loadScene(0));  // by list position
    rt.frame(kDt);
    EXPECT_EQ(rt.sceneName(), "Boot");
}

TEST_F(Scenes, AsyncProgressStaysBelowOneUntilTheSwitch) {
    auto load = rt.loadSceneAsync("Menu");
    ASSERT_TRUE(load);
    std::vector<float> seen;
    // The limit of ten turns a load that never finishes into a failure instead of an endless loop.
    for (int i = 0; i < 10 && !load->isDone(); ++i) {
        seen.push_back(load->progress());
        EXPECT_LT(load->progress(), 1.0f);
        EXPECT_EQ(rt.sceneName(), "Boot");
        rt.frame(kDt);
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(rt.sceneName(), "Menu");
    EXPECT_GE(seen.size(), 4u);  // the builder and three stages, one per frame
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // The text rounds down, so 100% cannot appear while the load is still short of 1.
    EXPECT_EQ(loadPercentText(0.999f), "99%");
    EXPECT_EQ(loadPercentText(0.5f), "50%");
}

TEST_F(Scenes, UnknownNamesAndBrokenContentNeverSwitch) {
    EXPECT_FALSE(rt.loadScene("Nowhere"));
    EXPECT_FALSE(rt.loadSceneAsync("Nowhere"));
    EXPECT_FALSE(rt.loadScene(17));
    EXPECT_TRUE(rt.log.contains("\"Nowhere\" is not in the scene list"));
    // The name is known, so this load fails only when the builder throws. The message is kept and
    // the old scene lives on.
    rt.loadScene("Broken");
    rt.frame(kDt);
    EXPECT_EQ(rt.sceneName(), "Boot");
    EXPECT_EQ(rt.contentError(), "broken.json: laps: must be at least 1");
    EXPECT_NE(rt.find("BootThing"), nullptr);
}

TEST_F(Scenes, MarkedObjectsSurviveLoadsTheRestEndsWithItsScene) {
    auto& keeper = rt.createObject("AdManager");
    auto& child = rt.createObject("Banner", &keeper);
    auto& p = keeper.add<Probe>();
    p.label = "keep";
    rt.dontDestroyOnLoad(child);  // marks its whole root
    auto& temp = rt.createObject("Temp");
    // The same call is scheduled on an unmarked object, which goes with the old scene.
    temp.add<Probe>().schedule("Hit", 0.5f);
    p.schedule("Hit", 0.5f);
    rt.loadScene("Menu");
    rt.frame(kDt);
    // With the frame above this makes 41 frames. The call is due after 0.5 s, about 30 frames,
    // long after the switch in frame 1, so a single hit shows that it survived and did not repeat.
    runFrames(rt, 40);
    EXPECT_EQ(rt.find("AdManager"), &keeper);
    EXPECT_EQ(rt.find("AdManager/Banner"), &child);
    EXPECT_EQ(rt.find("Temp"), nullptr);
    EXPECT_EQ(p.hits, 1);  // its scheduled call lived on
    EXPECT_FALSE(log().has("keep:destroy@1"));
    EXPECT_TRUE(log().has("keep:frame@41"));
}

}  // namespace
}  // namespace qv::test
