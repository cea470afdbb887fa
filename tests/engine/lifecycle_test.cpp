// The frame loop's lifecycle: creation, enable/disable, first frame, each frame and the rest.
#include <gtest/gtest.h>

#include "probe.hpp"

namespace qv::test {
namespace {

// Makes one child from inside a frame hook. The done flag limits it to the first frame; otherwise
// each later frame would add another "Child" and its events would mix with those being checked.
struct Spawner : ComponentOf<Spawner> {
    static constexpr std::string_view kTypeName = "Spawner";
    static void describe(SchemaBuilder<Spawner>&) {}
    bool done = false;
    void onFrame() override {
        if (done) return;
        done = true;
        auto& obj = runtime().createObject("Child");
        obj.add<Probe>().label = "child";
    }
};

// The log is a global of the runtime, and each test gets a fresh runtime, so events never carry
// over between tests.
struct Lifecycle : ::testing::Test {
    Runtime rt{emptyCatalogue()};
    ProbeLog& log() { return rt.global<ProbeLog>(); }
    void SetUp() override { rt.start(0); }
};

TEST_F(Lifecycle, HooksComeInFrameOrderAndFirstFrameOnce) {
    auto& p = rt.createObject("A").add<Probe>();
    p.label = "a";
    runFrames(rt, 2);
    // Made between frames, it joins the world as the next frame begins.
    const std::vector<std::string> expected = {"a:create@1", "a:enable@1", "a:first@1",
                                               "a:frame@1",  "a:after@1",  "a:gui@1",
                                               "a:frame@2",  "a:after@2",  "a:gui@2"};
    EXPECT_EQ(log().events, expected);
}

TEST_F(Lifecycle, ObjectsCreatedDuringAFrameGetTheirFirstFrameInTheNext) {
    rt.createObject("S").add<Spawner>();
    rt.frame(kDt);  // frame 1: the spawner runs and makes the child
    rt.frame(kDt);
    ASSERT_TRUE(rt.find("Child"));
    // The label is set after add() returns and still appears in this event, so the create hook
    // does not run inside add(). It does run within frame 1, while the per-frame hooks wait for
    // frame 2.
    EXPECT_TRUE(log().has("child:create@1"));
    EXPECT_FALSE(log().has("child:frame@1"));
    EXPECT_FALSE(log().has("child:after@1"));
    EXPECT_TRUE(log().has("child:first@2"));
    EXPECT_TRUE(log().has("child:frame@2"));
}

// Switches made between frames fire their hooks at once and carry the number of the frame just
// finished, which is why the disable after frame 1 reads @1. A component runs only while it is
// enabled and its whole chain of parents is active; switching off the parent leaves the child's
// own flag alone.
TEST_F(Lifecycle, ActivationOfObjectsAndComponentsDrivesEnableAndDisable) {
    auto& parent = rt.createObject("Parent");
    auto& child = rt.createObject("Child", &parent);
    auto& p = child.add<Probe>();
    p.label = "c";
    rt.frame(kDt);
    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_TRUE(log().has("c:disable@1"));
    rt.frame(kDt);
    EXPECT_FALSE(log().has("c:frame@2"));
    parent.setActive(true);
    p.setEnabled(false);
    rt.frame(kDt);
    EXPECT_FALSE(log().has("c:frame@3"));
    p.setEnabled(true);
    rt.frame(kDt);
    EXPECT_TRUE(log().has("c:frame@4"));
    std::vector<std::string> switches;
    // The text "able@" occurs in both "enable@" and "disable@" events and in no other hook's name,
    // so this keeps just the switches, in order.
    for (const auto& e : log().events)
        if (e.find("able@") != std::string::npos) switches.push_back(e);
    EXPECT_EQ(switches, (std::vector<std::string>{"c:enable@1", "c:disable@1", "c:enable@2",
                                                  "c:disable@2", "c:enable@3"}));
}

TEST_F(Lifecycle, ComponentsOnInactiveObjectsAreCreatedWhenFirstActivated) {
    auto& obj = rt.createObject("Hidden");
    obj.setActive(false);
    obj.add<Probe>().label = "h";
    runFrames(rt, 3);
    EXPECT_TRUE(log().events.empty());
    obj.setActive(true);
    rt.frame(kDt);
    // Three frames pass with no hook at all. Activation then runs create immediately, still
    // stamped with frame 3, and the first-frame hook waits for frame 4.
    EXPECT_EQ(log().events.front(), "h:create@3");
    EXPECT_TRUE(log().has("h:first@4"));
}

// destroy() disables at once but leaves the memory in place, so references taken earlier remain
// usable until the next frame ends. After that obj and p dangle, and only the handle, which then
// tests false, may be used.
TEST_F(Lifecycle, DestroyEndsHooksAtOnceAndFreesAtTheEndOfTheFrame) {
    auto& obj = rt.createObject("Doomed");
    auto& p = obj.add<Probe>();
    p.label = "d";
    Handle<GameObject> handle(obj);
    rt.frame(kDt);
    rt.destroy(obj);
    EXPECT_TRUE(handle);  // still there until the frame ends
    EXPECT_TRUE(log().has("d:disable@1"));
    rt.frame(kDt);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(log().has("d:frame@2"));
    EXPECT_EQ(log().count("d:destroy@2"), 1);
}

// At time scale 0 the one-second countdown stands still, however many frames run. At scale 2 it
// takes about 30 frames; checking after 29 and again after 31 keeps rounding at the exact boundary
// from deciding the result.
TEST_F(Lifecycle, DelayedDestroyCountsScaledTime) {
    auto& obj = rt.createObject("Later");
    Handle<GameObject> handle(obj);
    rt.destroy(obj, 1.0f);
    rt.time.setTimeScale(0);
    runFrames(rt, 200);
    EXPECT_TRUE(handle);
    rt.time.setTimeScale(2);
    runFrames(rt, 29);
    EXPECT_TRUE(handle);
    runFrames(rt, 2);
    EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace qv::test
