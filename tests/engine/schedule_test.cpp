// Scheduled calls by name and timed sequences: the timing rules the game's flow depends on.
#include <gtest/gtest.h>

#include "probe.hpp"

namespace qv::test {
namespace {

struct Chain : ComponentOf<Chain> {
    static constexpr std::string_view kTypeName = "Chain";
    static void describe(SchemaBuilder<Chain>& s) { s.op("Step", &Chain::Step); }
    std::vector<uint64_t> frames;
    void Step() {
        frames.push_back(runtime().time.frameCount());
        if (frames.size() < 3) schedule("Step", 0);
    }
};

struct Scheduling : ::testing::Test {
    Runtime rt{emptyCatalogue()};
    Probe* probe = nullptr;
    void SetUp() override {
        rt.start(0);
        probe = &rt.createObject("P").add<Probe>();
        rt.frame(kDt);  // the probe joins the world
    }
};

TEST_F(Scheduling, NeverRunsInTheFrameThatScheduledIt) {
    struct Case {
        float delay;
        float scale;
        int framesUntilRun;  // counted after the scheduling frame
    };
    // 0.05 s at 60 fps: due after 3 frames of scaled time.
    const Case cases[] = {
        {0.0f, 1.0f, 1}, {0.0f, 0.0f, 1}, {-1.0f, 0.0f, 1}, {0.05f, 1.0f, 3}, {0.05f, 2.0f, 2}};
    for (const Case& c : cases) {
        probe->hits = 0;
        rt.time.setTimeScale(c.scale);
        probe->schedule("Hit", c.delay);
        EXPECT_EQ(probe->hits, 0);
        for (int f = 1; f < c.framesUntilRun; ++f) {
            rt.frame(kDt);
            EXPECT_EQ(probe->hits, 0) << "delay " << c.delay << " scale " << c.scale;
        }
        rt.frame(kDt);
        EXPECT_GE(probe->hits, 1) << "delay " << c.delay << " scale " << c.scale;
        runFrames(rt, 5);
    }
}

TEST_F(Scheduling, ZeroDelayScheduledFromAScheduledCallWaitsForTheNextFrame) {
    auto& chain = rt.createObject("C").add<Chain>();
    rt.time.setTimeScale(0);
    chain.schedule("Step", 0);
    const uint64_t f0 = rt.time.frameCount();
    runFrames(rt, 5);
    EXPECT_EQ(chain.frames, (std::vector<uint64_t>{f0 + 1, f0 + 2, f0 + 3}));
}

TEST_F(Scheduling, PositiveDelayWaitsWhileTimeStandsStill) {
    probe->schedule("Hit", 0.5f);
    rt.time.setTimeScale(0);
    runFrames(rt, 120);
    EXPECT_EQ(probe->hits, 0);
    rt.time.setTimeScale(1);
    runFrames(rt, 29);
    EXPECT_EQ(probe->hits, 0);
    runFrames(rt, 2);
    EXPECT_EQ(probe->hits, 1);
}

TEST_F(Scheduling, CancelAllDropsEveryPendingCallOfThatComponentOnly) {
    auto& other = rt.createObject("Q").add<Probe>();
    rt.frame(kDt);
    probe->schedule("Hit", 0.1f);
    probe->scheduleRepeating("Hit", 0, 0.1f);
    other.schedule("Hit", 0.1f);
    EXPECT_TRUE(probe->isScheduled("Hit"));
    probe->cancelScheduled();
    EXPECT_FALSE(probe->isScheduled("Hit"));
    probe->schedule("Add", 0.1f);  // scheduled after the cancel: still runs (Add with no argument)
    runFrames(rt, 30);
    EXPECT_EQ(probe->hits, 0);
    EXPECT_EQ(other.hits, 1);
    EXPECT_FALSE(probe->isScheduled("Add"));
}

TEST_F(Scheduling, CancellingOneOperationKeepsTheComponentsOtherCalls) {
    probe->schedule("Hit", 0.1f);
    probe->scheduleRepeating("Hit", 0.2f, 0.1f);
    probe->schedule("Add", 0.1f);  // Add with no argument adds nothing, but it is pending
    probe->cancelScheduled("Hit");
    EXPECT_FALSE(probe->isScheduled("Hit"));
    EXPECT_TRUE(probe->isScheduled("Add"));
    probe->schedule("Hit", 0.3f);  // a call made after the cancel stands
    runFrames(rt, 30);
    EXPECT_EQ(probe->hits, 1);
    EXPECT_FALSE(probe->isScheduled("Add"));
}

// Calls run by due time, then in the order they were made, across components and after one
// operation's calls were taken out of the middle of the queue.
struct Named : ComponentOf<Named> {
    static constexpr std::string_view kTypeName = "Named";
    static void describe(SchemaBuilder<Named>& s) {
        s.op("A", &Named::A).op("B", &Named::B).op("Gone", &Named::Gone);
    }
    std::vector<std::string>* order = nullptr;
    std::string name;
    Named* then = nullptr;  // A makes a call of its Gone at once, when set
    void A() {
        order->push_back(name + "A");
        if (then) then->schedule("Gone", 0);
    }
    void B() { order->push_back(name + "B"); }
    void Gone() { order->push_back(name + "Gone"); }
};

TEST_F(Scheduling, DueCallsRunByTimeThenByTheOrderTheyWereMade) {
    std::vector<std::string> order;
    Named& x = rt.createObject("X").add<Named>();
    Named& y = rt.createObject("Y").add<Named>();
    x.order = y.order = &order;
    x.name = "x";
    y.name = "y";
    struct Call {
        Named* who;
        const char* op;
        float delay;
    };
    const Call calls[] = {{&y, "B", 0.5f},    {&x, "Gone", 0.1f}, {&x, "A", 0.1f},
                          {&y, "A", 0.1f},    {&x, "B", 0},       {&y, "Gone", 0.2f},
                          {&x, "Gone", 0.5f}, {&y, "B", 0.1f},    {&x, "A", 0.5f}};
    for (const Call& c : calls) c.who->schedule(c.op, c.delay);
    x.cancelScheduled("Gone");
    runFrames(rt, 60);
    const std::vector<std::string> expected = {"xB", "xA", "yA", "yB", "yGone", "yB", "xA"};
    EXPECT_EQ(order, expected);
}

// Calls taken out by a cancel, dropped with their component or spent when they ran leave room
// that later calls reuse: each must still run its own operation on its own component, in turn.
TEST_F(Scheduling, CallsMadeInTheRoomOfFinishedOnesRunAsMade) {
    std::vector<std::string> order;
    Named& x = rt.createObject("X").add<Named>();
    Named& y = rt.createObject("Y").add<Named>();
    Named& z = rt.createObject("Z").add<Named>();
    x.order = y.order = z.order = &order;
    x.name = "x";
    y.name = "y";
    z.name = "z";
    x.then = &y;
    rt.frame(kDt);
    x.schedule("A", 0.1f);
    for (int i = 0; i < 3; ++i) x.schedule("Gone", 0.1f);
    z.scheduleRepeating("B", 0.05f, 0.05f);
    z.schedule("A", 0.3f);
    y.schedule("B", 0.2f);
    x.cancelScheduled("Gone");
    y.schedule("A", 0.15f);
    x.schedule("B", 0.1f);
    runFrames(rt, 4);  // z's repeating call has run once
    rt.destroy(z.object());
    runFrames(rt, 2);  // and is dropped the next time it falls due
    EXPECT_EQ(rt.pendingCalls(), 4u);
    y.schedule("Gone", 0.02f);
    runFrames(rt, 30);
    const std::vector<std::string> expected = {"zB", "xA", "xB", "yGone", "yGone", "yA", "yB"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(rt.pendingCalls(), 0u);
}

TEST_F(Scheduling, RepeatingCallsKeepTheirRhythmInScaledTime) {
    probe->scheduleRepeating("Hit", 0, 0.5f);  // at once, then every half second
    runFrames(rt, 1);
    EXPECT_EQ(probe->hits, 1);
    runFrames(rt, 60);  // one second later: two more
    EXPECT_EQ(probe->hits, 3);
    rt.time.setTimeScale(2);
    runFrames(rt, 30);  // one more scaled second in half a real one
    EXPECT_EQ(probe->hits, 5);
}

TEST_F(Scheduling, CallsDieWithTheirComponentAndUnknownNamesAreRefused) {
    probe->schedule("Hit", 0.1f);
    probe->schedule("NoSuchThing", 0.1f);
    EXPECT_TRUE(rt.log.contains("NoSuchThing"));
    rt.destroy(probe->object());
    runFrames(rt, 30);  // must not touch the freed probe
    EXPECT_EQ(rt.pendingCalls(), 0u);
}

TEST_F(Scheduling, DisabledComponentsStillReceiveTheirCalls) {
    probe->schedule("Hit", 0.1f);
    probe->setEnabled(false);
    runFrames(rt, 10);
    EXPECT_EQ(probe->hits, 1);
}

}  // namespace
}  // namespace qv::test
