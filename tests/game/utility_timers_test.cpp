// The small timers and switches that show and hide scene objects.
#include <functional>
#include <string>

#include "engine/path_mover.hpp"
#include "game/core/ActivationManager.hpp"
#include "game/core/ActiveAnother.hpp"
#include "game/core/DeactivateMeAfter.hpp"
#include "game/core/DisableMeAfterTime.hpp"
#include "game/core/DisableMeAfterTime2.hpp"
#include "game/core/EnableOnTimeScale1.hpp"
#include "game/core/SetFalseMe.hpp"
#include "game/core/activateWithDelay.hpp"
#include "game/core/rotationnew.hpp"
#include "game/core/testing.hpp"
#include "utility_fixture.hpp"

namespace qv::test {
namespace {

// Builds small scenes by hand, steps them frame by frame and checks when a timer or switch shows,
// hides, turns or moves its object. Bench converts seconds into a whole number of frames at its
// own dt, so a time scale of 0 stops the scaled clock but not the stepping. Tests that look
// closely at a limit use a dt of 0.25, which adds up without rounding. Two tables run one test
// body over several components, with a new Bench for each case so that no state carries over.
struct SelfHider {
    const char* name;
    std::function<void(GameObject&)> attach;  // with its delay set to 3 s
    // False for a component that hides its object once only: shown again, the object then stays
    // shown.
    bool hidesOnEveryShow;
};

// The lambdas set no delay, so the 3 s the test relies on are the components' own defaults.
const SelfHider kSelfHiders[] = {
    {"DeactivateMeAfter", [](GameObject& o) { o.add<DeactivateMeAfter>(); }, true},
    {"DisableMeAfterTime2", [](GameObject& o) { o.add<DisableMeAfterTime2>(); }, true},
    {"SetFalseMe", [](GameObject& o) { o.add<SetFalseMe>(); }, true},
    {"DisableMeAfterTime", [](GameObject& o) { o.add<DisableMeAfterTime>(); }, false},
};

TEST(UtilityTimers, SelfHidersGoAfterTheirDelayAndOnlySomeComeBackToGoAgain) {
    for (const SelfHider& c : kSelfHiders) {
        SCOPED_TRACE(c.name);
        Bench b;
        GameObject& o = b.make("Banner");
        c.attach(o);
        // Lets the component start before the timing begins. The next two steps then reach 2.9 s
        // and 3.1 s, on either side of the delay.
        b.frames(1);
        b.seconds(2.9);
        EXPECT_TRUE(o.activeSelf());
        b.seconds(0.2);
        EXPECT_FALSE(o.activeSelf());

        o.setActive(true);
        b.seconds(3.2);
        EXPECT_EQ(o.activeSelf(), !c.hidesOnEveryShow);
    }
}

TEST(UtilityTimers, NothingShowsOrHidesWhileTimeStandsStill) {
    struct Case {
        const char* name;
        // The lambdas spell out their GameObject& return type because a deduced one would drop the
        // reference and return a copy.
        std::function<GameObject&(Bench&)> build;  // the object whose state should change
        bool startsShown;
    };
    const Case cases[] = {
        {"ActivationManager",
         [](Bench& b) -> GameObject& {
             GameObject& target = b.make("Target");
             target.setActive(false);
             b.make("Timer").add<ActivationManager>().object = &target;
             return target;
         },
         false},
        {"activateWithDelay",
         [](Bench& b) -> GameObject& {
             GameObject& target = b.make("Target");
             target.setActive(false);
             b.make("Timer").add<activateWithDelay>().activateThis = &target;
             return target;
         },
         false},
        {"DisableMeAfterTime",
         [](Bench& b) -> GameObject& {
             GameObject& o = b.make("Self");
             o.add<DisableMeAfterTime>();
             return o;
         },
         true},
        {"SetFalseMe",
         [](Bench& b) -> GameObject& {
             GameObject& o = b.make("Self");
             o.add<SetFalseMe>();
             return o;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench b;
        GameObject& o = c.build(b);
        // Set before the first frame, so the components also start with time standing still. The
        // 10 s below are 600 frames, far more than the delays would need at normal speed.
        b.rt.time.setTimeScale(0);
        b.seconds(10);
        EXPECT_EQ(o.activeSelf(), c.startsShown);
        b.rt.time.setTimeScale(1);
        // Long enough for the longest delay in the table, 3 s, with half a second to spare.
        b.seconds(3.5);
        EXPECT_EQ(o.activeSelf(), !c.startsShown);
    }
}

TEST(UtilityTimers, ActivationManagerShowsItsObjectTwoSecondsIn) {
    Bench b;
    b.dt = 0.25;
    GameObject& target = b.make("Target");
    target.setActive(false);
    b.make("Timer").add<ActivationManager>().object = &target;
    b.frames(8);  // first frame plus 1.75 s
    EXPECT_FALSE(target.activeSelf());
    // The ninth frame stands at 2 s and the tenth at 2.25 s, so the test does not settle which of
    // them shows the object.
    b.frames(2);
    EXPECT_TRUE(target.activeSelf());
}

TEST(UtilityTimers, ActivateWithDelayShowsTheWholeTreeOnceTheDelayIsPassedAndKeepsItShown) {
    Bench b;
    b.dt = 0.25;  // sums exactly, so the frame at 2 s itself is seen
    GameObject& target = b.make("Target");
    GameObject& child = b.make("Child", &target);
    GameObject& grandchild = b.make("Grandchild", &child);
    // Each level is hidden on its own, so showing only the target would leave the other two with
    // activeSelf false.
    for (GameObject* o : {&target, &child, &grandchild}) o->setActive(false);
    auto& timer = b.make("Timer").add<activateWithDelay>();
    timer.activateThis = &target;

    b.frames(8);  // 2 s counted: not yet more than the delay
    EXPECT_FLOAT_EQ(timer.delayTime, 2.0f);
    EXPECT_FALSE(target.activeSelf());
    b.frames(1);
    for (GameObject* o : {&target, &child, &grandchild}) EXPECT_TRUE(o->activeSelf()) << o->name;

    // One frame brings the child back, so the tree is still being shown after the delay has
    // passed, and hiding a part by hand does not last.
    child.setActive(false);
    b.frames(1);
    EXPECT_TRUE(child.activeSelf());
}

TEST(UtilityTimers, ActiveAnotherShowsItsBannerWhenItsOwnObjectGoes) {
    Bench b;
    GameObject& banner = b.make("FinishBanner");
    banner.setActive(false);
    GameObject& o = b.make("Hint");
    o.add<ActiveAnother>().FinishBanner = &banner;
    b.frames(2);
    EXPECT_FALSE(banner.activeSelf());
    o.setActive(false);
    // No frame runs in between: the banner is shown within the setActive call itself.
    EXPECT_TRUE(banner.activeSelf());
}

TEST(UtilityTimers, AdClicksRestartTheRodsFiveTimesARunAcrossEveryCopy) {
    Bench b;
    GameObject& rod1 = b.make("Rod1");
    GameObject& rod2 = b.make("Rod2");
    auto& count1 = rod1.add<EnableCounter>();
    auto& count2 = rod2.add<EnableCounter>();
    auto& first = b.make("First").add<EnableOnTimeScale1>();
    auto& second = b.make("Second").add<EnableOnTimeScale1>();
    for (EnableOnTimeScale1* c : {&first, &second}) {
        c->Rod1 = &rod1;
        c->Rod2 = &rod2;
    }
    b.frames(1);
    // The rods may have been enabled while the scene was built, so only the difference counts.
    // Both are set up alike, which lets one starting value serve for the two.
    const int before = count1.enables;

    for (int i = 0; i < 4; ++i) first.OnAdClicked();
    // The first copy used four of the five restarts, so one click works here and three do nothing.
    // The number starts at 1 and goes up with each restart, which makes it 6 even when read from
    // the first copy.
    for (int i = 0; i < 4; ++i) second.OnAdClicked();  // only one restart left to share
    EXPECT_EQ(count1.enables - before, 5);
    EXPECT_EQ(count2.enables - before, 5);
    EXPECT_TRUE(rod1.activeSelf());
    EXPECT_EQ(first.get("ClickNumber"), Value(6));

    second.ds();
    EXPECT_FALSE(rod1.activeSelf());
    EXPECT_FALSE(rod2.activeSelf());

    // The first Bench is still alive here, so a count of 1 shows that the number belongs to the
    // runtime and not to the whole process.
    Bench fresh;  // another run of the app starts counting again
    auto& other = fresh.make("Other").add<EnableOnTimeScale1>();
    fresh.frames(1);
    EXPECT_EQ(other.ClickNumber(), 1);
}

TEST(UtilityTimers, RotationNewTurnsNineDegreesAFrameWhateverTheFrameTime) {
    for (const double dt : {1.0 / 60.0, 0.25}) {
        Bench b;
        b.dt = dt;
        GameObject& o = b.make("Wheel");
        o.add<rotationnew>();
        b.frames(1);
        const Quat start = o.transform().localRotation();
        b.frames(5);
        // Five frames of 9 degrees make 45. Multiplying on the right turns about the wheel's own z
        // axis, starting from wherever the first frame left it.
        const Quat turned = start * Quat::euler({0, 0, 45});
        const Vec3 right = o.transform().localRotation() * Vec3::right();
        const Vec3 expected = turned * Vec3::right();
        EXPECT_NEAR(right.x, expected.x, 1e-4f) << dt;
        EXPECT_NEAR(right.y, expected.y, 1e-4f) << dt;
    }
}

TEST(UtilityTimers, TestingPutsThePathMoverAtItsWaypoint) {
    Bench b;
    GameObject& path = b.make("Path");
    // The waypoints stand 10 apart along x, from 0 to 50, so the position alone tells which one
    // the car was put at: index 4 is x = 40.
    for (int i = 0; i < 6; ++i)
        b.make("W" + std::to_string(i), &path)
            .transform()
            .setLocalPosition({static_cast<float>(i) * 10, 0, 0});
    GameObject& car = b.make("Car");
    auto& mover = car.add<PathMover>();
    mover.path = &path;
    auto& t = b.make("Try").add<testing>();
    t.h = &mover;
    t.pos = 4;
    b.frames(2);
    EXPECT_EQ(mover.currentWaypoint(), 4);
    EXPECT_NEAR(car.transform().position().x, 40, 1e-3f);
}

}  // namespace
}  // namespace qv::test
