// The boot scene: the privacy notice of the first run, the ads of later runs, the timed move on.
#include "engine/platform_services.hpp"
#include "flow_fixture.hpp"

namespace qv::test {
namespace {

constexpr const char* kPanel = "Canvas/PrivacyPanel";
constexpr const char* kAccept = "Canvas/PrivacyPanel/Card/AcceptButton";

// The notice stops scaled time, and accepting it must both restore time and release the ads. The
// scene timer isn't restarted; it goes on from where it froze.
TEST(FlowBoot, TheFirstRunFreezesBehindTheNoticeAndAsksForNoAdUntilAccepted) {
    FlowRun run("Boot");
    // These 25 frames and the one run by the fixture make about 0.43 s, just short of the half
    // second. Ten more pass it.
    run.frames(25);
    EXPECT_FALSE(run.active(kPanel)) << "the notice waits half a second";
    run.frames(10);
    ASSERT_TRUE(run.active(kPanel));
    EXPECT_EQ(run.rt.time.timeScale(), 0.0f);

    run.seconds(20);  // the player reads; the loader counts scaled time and waits too
    EXPECT_EQ(run.rt.sceneName(), "Boot");
    EXPECT_TRUE(run.ads->asked.empty());
    EXPECT_EQ(run.key("accepted"), 0);

    run.click(kAccept);
    EXPECT_FALSE(run.active(kPanel));
    EXPECT_EQ(run.key("accepted"), 1);
    EXPECT_EQ(run.rt.time.timeScale(), 1.0f);
    EXPECT_EQ(run.ads->asked, (std::vector<std::string>{"banner", "interstitial"}));

    // 0.5 s ran before the freeze, so the 4 s timer has 3.5 s to go.
    run.seconds(3.3);
    EXPECT_EQ(run.rt.sceneName(), "Boot");
    // About 0.2 s, or 12 frames, are left on the timer, so 30 frames are enough without hiding a
    // late change.
    EXPECT_EQ(run.untilSceneChanges(30), "DummyMenu");
    EXPECT_EQ(run.rt.sceneIndex(), 1);
}

TEST(FlowBoot, TheLinkOpensThePrivacyPageInTheBrowser) {
    FlowRun run("Boot");
    run.seconds(1);
    run.click("Canvas/PrivacyPanel/Card/PolicyLink");
    // The cast is to a reference, so it throws if the runtime uses another kind of opener, and the
    // test fails right here.
    auto& opener = dynamic_cast<HeadlessUrlOpener&>(platform(run.rt).urlOpener());
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_TRUE(isWebAddress(opener.opened[0]));
    EXPECT_EQ(opener.opened[0].rfind("https://", 0), 0u);
}

TEST(FlowBoot, LaterRunsShowNoNoticeAndAskForAdsAfterTwoSecondsThenMoveOn) {
    FlowRun run("Boot", {{"accepted", 1}});
    run.seconds(1.9);
    EXPECT_TRUE(run.ads->asked.empty());
    run.seconds(0.2);
    EXPECT_EQ(run.ads->asked, (std::vector<std::string>{"banner", "interstitial"}));
    EXPECT_FALSE(run.active(kPanel));
    EXPECT_EQ(run.rt.time.timeScale(), 1.0f);

    // Brings the total to 3.8 s, just under the 4 s timer, so the scene has to change within the
    // 30 frames that follow.
    run.seconds(1.7);
    EXPECT_EQ(run.rt.sceneName(), "Boot");
    EXPECT_EQ(run.untilSceneChanges(30), "DummyMenu");
    // The menu's own request comes in its first frame, after the scene has changed.
    run.frames(1);
    EXPECT_EQ(run.ads->asked, (std::vector<std::string>{"banner", "interstitial", "banner"}))
        << "the menu asks for its bottom banner and nothing else";
}

// Only 0 brings up the notice and only 1 asks for ads. Any other number must do neither, stay
// stored as it is, and still not block the way to the menu.
TEST(FlowBoot, AStoredAnswerOtherThanZeroOrOneShowsNeitherNoticeNorAds) {
    for (const int odd : {2, -1, 1000}) {
        SCOPED_TRACE(odd);
        FlowRun run("Boot", {{"accepted", odd}});
        // Three seconds lie past both the half-second notice and the two-second ad request, so
        // neither is merely late.
        run.seconds(3);
        EXPECT_FALSE(run.active(kPanel));
        EXPECT_TRUE(run.ads->asked.empty());
        EXPECT_EQ(run.key("accepted"), odd);
        EXPECT_EQ(run.untilSceneChanges(120), "DummyMenu") << "the timed loader still runs";
    }
}

}  // namespace
}  // namespace qv::test
