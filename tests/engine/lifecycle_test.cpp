// The frame loop's lifecycle: creation, enable/disable, first frame, each frame and the rest.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// Runs what the test gives it for each frame, as the first component of the frame.
struct Switcher : ComponentOf<Switcher> {
    static constexpr std::string_view kTypeName = "Switcher";
    static void describe(SchemaBuilder<Switcher>&) {}
    std::function<void(uint64_t)> act;
    void onFrame() override {
        if (act) act(runtime().time.frameCount());
    }
};

// Has work for its first frame and none after it.
struct FirstOnly : ComponentOf<FirstOnly> {
    static constexpr std::string_view kTypeName = "FirstOnly";
    static void describe(SchemaBuilder<FirstOnly>&) {}
    std::string label;
    void onFirstFrame() override {
        runtime().global<ProbeLog>().events.push_back(label + ":first@" +
                                                      std::to_string(runtime().time.frameCount()));
    }
};

// Turns itself off as it is turned on, while `refuse` holds.
struct Reluctant : ComponentOf<Reluctant> {
    static constexpr std::string_view kTypeName = "Reluctant";
    static void describe(SchemaBuilder<Reluctant>&) {}
    bool refuse = true;
    int frames = 0;
    void onEnable() override {
        if (refuse) setEnabled(false);
    }
    void onFrame() override { ++frames; }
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

// A pass over the components goes by what holds when it reaches each one: a component
// switched on or off, or its object shown or hidden, earlier in the same pass counts at once,
// and still does after a destroyed one before it has left the lists.
TEST_F(Lifecycle, APassSeesWhatEarlierComponentsSwitchedEvenAfterTheListsCloseUp) {
    auto& switcher = rt.createObject("S").add<Switcher>();
    auto& doomed = rt.createObject("D0");
    doomed.add<Probe>().label = "d0";
    Probe* p[3];
    GameObject* o[3];
    for (int i = 0; i < 3; ++i) {
        o[i] = &rt.createObject("P" + std::to_string(i + 1));
        p[i] = &o[i]->add<Probe>();
        p[i]->label = "p" + std::to_string(i + 1);
    }
    switcher.act = [&](uint64_t frame) {
        if (frame == 1) {
            rt.destroy(doomed);
            p[0]->setEnabled(false);
            o[1]->setActive(false);
        } else if (frame == 2) {
            p[0]->setEnabled(true);
            o[1]->setActive(true);
            p[2]->setEnabled(false);
        } else if (frame == 3) {
            p[0]->setEnabled(false);
            p[2]->setEnabled(true);
        }
    };
    runFrames(rt, 3);
    std::vector<std::string> ran;
    for (const auto& e : log().events)
        if (e.find(":frame@") != std::string::npos || e.find(":after@") != std::string::npos)
            ran.push_back(e);
    const std::vector<std::string> expected = {
        "p3:frame@1", "p3:after@1",                              //
        "p1:frame@2", "p2:frame@2", "p1:after@2", "p2:after@2",  //
        "p2:frame@3", "p3:frame@3", "p2:after@3", "p3:after@3"};
    EXPECT_EQ(ran, expected);
}

// A component with nothing to do after its first frame gets that frame once, whenever it
// comes (late for one enabled later, its own for a copy), and the others keep their turns.
TEST_F(Lifecycle, AFirstFrameWithNothingAfterItComesOnceAndTheOthersGoOn) {
    auto& switcher = rt.createObject("S").add<Switcher>();
    auto& a = rt.createObject("A");
    a.add<FirstOnly>().label = "a";
    rt.createObject("P").add<Probe>().label = "p";
    auto& late = rt.createObject("C").add<FirstOnly>();
    late.label = "late";
    late.setEnabled(false);
    rt.createObject("Q").add<Probe>().label = "q";
    switcher.act = [&](uint64_t frame) {
        if (frame == 2) {
            late.setEnabled(true);
            rt.instantiate(a).get<FirstOnly>()->label = "copy";
        }
        if (frame == 3) {
            late.setEnabled(false);
            late.setEnabled(true);
        }
    };
    runFrames(rt, 4);
    std::vector<std::string> ran;
    for (const auto& e : log().events)
        if (e.find(":first@") != std::string::npos || e.find(":frame@") != std::string::npos)
            ran.push_back(e);
    const std::vector<std::string> expected = {"a:first@1", "p:first@1",    "p:frame@1",
                                               "q:first@1", "q:frame@1",                     //
                                               "p:frame@2", "late:first@2", "q:frame@2",     //
                                               "p:frame@3", "q:frame@3",    "copy:first@3",  //
                                               "p:frame@4", "q:frame@4"};
    EXPECT_EQ(ran, expected);
}

// What a hook switches while the runtime switches the component is what the frame sees.
TEST_F(Lifecycle, AComponentThatSwitchesItselfOffAsItIsSwitchedOnGetsNoFrames) {
    auto& holder = rt.createObject("R");
    auto& r = holder.add<Reluctant>();
    runFrames(rt, 2);
    EXPECT_EQ(r.frames, 0);
    r.setEnabled(true);  // its onEnable turns it off again
    EXPECT_FALSE(r.enabled());
    runFrames(rt, 2);
    EXPECT_EQ(r.frames, 0);
    r.refuse = false;
    r.setEnabled(true);
    runFrames(rt, 2);
    EXPECT_EQ(r.frames, 2);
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
