// The crash camera: once the car is wrecked it watches from behind the wreck and pulls back and
// up a fixed step a frame, to its limits.
#include "contacts_fixture.hpp"
#include "game/car/AnimateCrashCam.hpp"
#include "game/fx/SmoothFollow.hpp"

namespace qv::test {
namespace {

TEST(CrashCamera, PullsBackAndUpAStepAFrameToItsLimits) {
    Runtime rt(SceneCatalogue{}, 1);
    GameObject& cam = rt.createObject("Crash Camera");
    auto& follow = cam.add<SmoothFollow>();
    auto& pull = cam.add<AnimateCrashCam>();
    pull.MySmoothFollow = &follow;
    follow.distance = 69.95f;
    follow.height = 34.99f;
    for (int i = 0; i < 3; ++i) rt.frame(1.0 / 60.0);
    EXPECT_NEAR(follow.distance, 69.98f, 1e-4f);
    EXPECT_NEAR(follow.height, 35.0f, 1e-4f);  // stopped at the first step past its limit
    for (int i = 0; i < 10; ++i) rt.frame(0);  // per frame, not per second: frozen time too
    EXPECT_NEAR(follow.distance, 70.0f, 1e-4f);
    EXPECT_NEAR(follow.height, 35.0f, 1e-4f);
}

TEST(CrashCamera, TakesOverAtTheCrashAndWatchesTheWreck) {
    ContactsRun run;
    GameObject& cam = *run.rt.find("PlayerCar/CameraRig/Crash Camera");
    auto& follow = *cam.get<SmoothFollow>();
    EXPECT_EQ(follow.target.get(), &run.lane());
    const float before = follow.distance;
    run.frames(30);
    EXPECT_FLOAT_EQ(follow.distance, before);  // idle while the race camera looks
    run.hit("LandMine");
    EXPECT_TRUE(cam.activeInHierarchy());
    const float start = follow.distance;
    run.frames(100);
    EXPECT_NEAR(follow.distance - start, 1.0f, 0.02f);
    const Vec3 toWreck = run.lane().transform().position() - cam.transform().position();
    EXPECT_GT(dot(toWreck.normalized(), cam.transform().forward()), 0.9f);
}

}  // namespace
}  // namespace qv::test
