// The small ad triggers, the promotional banners, the timed loading screens, the ad test panel
// and the ads of the main menu.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/ads_prefab.hpp"
#include "content/catalogue.hpp"
#include "engine/platform_services.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "game/ads/AdsFacade.hpp"
#include "game/ads/FakeLoadingAds.hpp"
#include "game/ads/MainLoadingAd.hpp"
#include "game/ads/PromotionAdCalling.hpp"
#include "game/ads/adsManager.hpp"
#include "game/ads/adsManagerInstance.hpp"
#include "game/ads/banneroffscripts.hpp"
#include "game/ads/banrroffmodeselectn.hpp"
#include "game/ads/loadingAds.hpp"
#include "game/ads/mainmenuadsss.hpp"
#include "game/ads/quitads.hpp"
#include "game/ads/test.hpp"
#include "game/core/Game_Manager_Main_Menu.hpp"

// Not qv::test: the ad test panel component is called `test`.
namespace qv::ad_triggers {
namespace {

using Asked = std::vector<std::string>;

// Stands in for the ad manager and writes down every request by its operation's name.
#define QV_ASKED(op)             \
    void op() {                  \
        asked.emplace_back(#op); \
    }
// Checks which ads the game's screens ask for, in what order and after what delay. TriggerRun puts
// an AdsLog where the ad manager's instance is looked up, starts a scene and steps it at 60 frames
// a second; each request then lands in the asked list, which the tests compare whole or clear
// before the step they look at. The scenes come from small catalogues built here, with one
// component under test each, or from the full game catalogue. The recorder has to be in place
// before the scene starts, or its first requests would be missed.
struct AdsLog : ComponentOf<AdsLog> {
    static constexpr std::string_view kTypeName = "AdsLog";
    // The registered names are the same as those the macro writes into asked, so expectations are
    // spelled as operation names. A further operation takes a line here as well as a QV_ASKED
    // line.
    static void describe(SchemaBuilder<AdsLog>& b) {
        b.op("ShowBannerAd", &AdsLog::ShowBannerAd)
            .op("ShowBannerAdBottom", &AdsLog::ShowBannerAdBottom)
            .op("HideBannerAd", &AdsLog::HideBannerAd)
            .op("ShowRectBannerAd", &AdsLog::ShowRectBannerAd)
            .op("HideRectBannerAd", &AdsLog::HideRectBannerAd)
            .op("ShowInterstitialAd", &AdsLog::ShowInterstitialAd)
            .op("ShowRewardedVideoAd", &AdsLog::ShowRewardedVideoAd)
            .op("ShowMediationTestSuite", &AdsLog::ShowMediationTestSuite);
    }
    // Keeps order and repeats, starting with what the scene asks for while it loads and in the
    // constructor's first frame.
    Asked asked;
    QV_ASKED(ShowBannerAd)
    QV_ASKED(ShowBannerAdBottom)
    QV_ASKED(HideBannerAd)
    QV_ASKED(ShowRectBannerAd)
    QV_ASKED(HideRectBannerAd)
    QV_ASKED(ShowInterstitialAd)
    QV_ASKED(ShowRewardedVideoAd)
    QV_ASKED(ShowMediationTestSuite)
};
#undef QV_ASKED

struct TriggerRun {
    static constexpr double kDt = 1.0 / 60.0;
    Runtime rt;
    AdsLog* ads = nullptr;

    // Despite the parameter's name, 1 means ads are off and the default 0 means they are allowed.
    // The constructor already runs one frame, which counts in every timing below.
    TriggerRun(SceneCatalogue c, const std::string& scene, int canShowAds = 0) : rt(std::move(c)) {
        prepareGameRuntime(rt);
        rt.store.setInt("CAN_SHOW_ADS", canShowAds);
        // Made before the scene, which may ask for ads as soon as it is built.
        GameObject& keeper = rt.createObject("AdsManager");
        // Keeps the recorder alive through scene changes; ads is a plain pointer to it and is
        // still read after a test has moved on to another scene.
        rt.dontDestroyOnLoad(keeper);
        ads = &keeper.add<AdsLog>();
        keeper.add<AdsManager>();
        // AdsManager and adsManager are different types: the first is added as it is, while the
        // instance of the second is replaced by the recorder.
        rt.global<adsManagerStatics>().Instance = ads;
        EXPECT_TRUE(rt.start(scene)) << rt.contentError();
        frames(1);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kDt);
    }
    GameObject& at(const std::string& path) {
        GameObject* o = rt.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
};

// One scene per trigger, each on an object present when the scene loads.
SceneCatalogue triggerScenes() {
    SceneCatalogue c;
    // Each scene bears its component's name and calls its object T, so a test picks the trigger by
    // scene name and reaches it by the same path.
    c.add("banneroffscripts", [](SceneBuild& b) { b.scene.create("T").add<banneroffscripts>(); });
    c.add("banrroffmodeselectn",
          [](SceneBuild& b) { b.scene.create("T").add<banrroffmodeselectn>(); });
    c.add("mainmenuadsss", [](SceneBuild& b) { b.scene.create("T").add<mainmenuadsss>(); });
    c.add("quitads", [](SceneBuild& b) { b.scene.create("T").add<quitads>(); });
    c.add("MainLoadingAd", [](SceneBuild& b) { b.scene.create("T").add<MainLoadingAd>(); });
    c.add("Next", [](SceneBuild&) {});
    return c;
}

TEST(AdTriggers, ScreensAskForTheirAdsUnlessAdsAreOffExceptTheQuitPanel) {
    struct Case {
        const char* scene;
        Asked allowed;
        // Whether the trigger obeys CAN_SHOW_ADS. It is false for quitads, so with off = 1 the
        // expected list is still its two requests and not an empty one.
        bool checks;
    };
    const Case cases[] = {
        {"banneroffscripts", {"ShowBannerAdBottom"}, true},
        {"banrroffmodeselectn", {"ShowBannerAdBottom", "HideRectBannerAd"}, true},
        {"mainmenuadsss", {"ShowBannerAdBottom"}, true},
        {"quitads", {"ShowBannerAdBottom", "ShowRectBannerAd"}, false},
        {"MainLoadingAd", {"ShowInterstitialAd"}, true},
    };
    for (const Case& c : cases) {
        for (const int off : {0, 1}) {
            SCOPED_TRACE(std::string(c.scene) + (off ? " with ads off" : ""));
            TriggerRun run(triggerScenes(), c.scene, off);
            // With the constructor's frame this makes 21 frames, or 0.35 s, enough for the delayed
            // request of MainLoadingAd to arrive, or to prove absent when ads are off.
            run.frames(20);
            EXPECT_EQ(run.ads->asked, off && c.checks ? Asked{} : c.allowed);
        }
    }
}

TEST(AdTriggers, TheQuitPanelAsksOnEveryOpeningAndTakesOnlyTheRectangleDownOnClosing) {
    TriggerRun run(triggerScenes(), "quitads");
    GameObject& panel = run.at("T");
    // Loading the scene is the first opening and gives two requests; each pass adds one for
    // closing and two for opening, so 2 + 2 * 3 = 8 entries.
    for (int i = 0; i < 2; ++i) {
        panel.setActive(false);
        run.frames(1);
        panel.setActive(true);
        run.frames(1);
    }
    EXPECT_EQ(run.ads->asked, (Asked{"ShowBannerAdBottom", "ShowRectBannerAd", "HideRectBannerAd",
                                     "ShowBannerAdBottom", "ShowRectBannerAd", "HideRectBannerAd",
                                     "ShowBannerAdBottom", "ShowRectBannerAd"}));
}

TEST(AdTriggers, TheLoadingInterstitialWaitsAFifthOfAScaledSecondAndForTimeToRun) {
    TriggerRun run(triggerScenes(), "MainLoadingAd");
    // One frame has run already, so this reaches 10 frames, 0.167 s, just short of the 0.2 s
    // delay; the three frames below reach 13, or 0.217 s, just past it.
    run.frames(9);
    EXPECT_TRUE(run.ads->asked.empty());
    run.frames(3);
    EXPECT_EQ(run.ads->asked, Asked{"ShowInterstitialAd"});

    GameObject& loading = run.at("T");
    loading.setActive(false);
    run.rt.time.setTimeScale(0);
    run.frames(1);
    loading.setActive(true);
    // Two seconds of real time, ten times the delay, yet no scaled time passes and the request has
    // to stay pending until the scale is 1 again.
    run.frames(120);
    EXPECT_EQ(run.ads->asked.size(), 1u) << "frozen";
    run.rt.time.setTimeScale(1);
    run.frames(13);
    EXPECT_EQ(run.ads->asked.size(), 2u);

    run.ads->asked.clear();
    loading.setActive(false);
    run.frames(1);
    loading.setActive(true);
    // Set after the object is shown again but before the delay ends, so an empty list shows that
    // the flag is read when the call runs, not when the wait begins.
    run.rt.store.setInt("CAN_SHOW_ADS", 1);
    run.frames(20);
    EXPECT_TRUE(run.ads->asked.empty()) << "ads turned off before the call runs";
}

// ---------------------------------------------------------------- loading screens

struct Screens {
    Text* text = nullptr;
};

SceneCatalogue loadingScenes(float sec) {
    SceneCatalogue c;
    c.add("Cover", [sec](SceneBuild& b) {
        GameObject& o = b.scene.create("Cover");
        auto& l = o.add<loadingAds>();
        // The text sits on an object of its own, so it can still be found when the cover switches
        // itself off.
        l.LoadingText = &b.scene.create("Text").add<Text>();
        l.Sec = sec;
    });
    c.add("Fake", [sec](SceneBuild& b) {
        GameObject& o = b.scene.create("Fake");
        auto& l = o.add<FakeLoadingAds>();
        l.LoadingText = &b.scene.create("Text").add<Text>();
        l.Sec = sec;
        l.NextScene = "Next";
    });
    // The scene Fake moves on to has to be in the catalogue; it can be empty because the test
    // looks only at its name.
    c.add("Next", [](SceneBuild&) {});
    return c;
}

// Every text shown, in order, until `done` or ten seconds.
template <class Done>
std::vector<std::string> shownUntil(TriggerRun& run, Done done) {
    std::vector<std::string> shown;
    // done() is asked before the text is looked up: once Fake has loaded Next, there is no Text
    // object left to find.
    for (int i = 0; i < 600 && !done(); ++i) {
        const std::string t = run.at("Text").get<Text>()->text;
        // A text that stays up for many frames is entered once, so the list holds changes and not
        // frames.
        if (shown.empty() || shown.back() != t) shown.push_back(t);
        run.frames(1);
    }
    return shown;
}

TEST(AdLoadingScreens, TheCoverCountsToNinetyAndLeavesOnTheFirstFramePastItsTime) {
    TriggerRun run(loadingScenes(6), "Cover");
    GameObject& cover = run.at("Cover");
    const auto shown = shownUntil(run, [&] { return !cover.activeSelf(); });
    // Six texts, each 18 above the last: 5 * 18 = 90, so 100% is never shown.
    EXPECT_EQ(shown, (std::vector<std::string>{"0%", "18%", "36%", "54%", "72%", "90%"}));
    // Two frames of tolerance, about 0.033 s, since the clock is a sum of sixtieths and the exit
    // comes on a whole frame.
    EXPECT_NEAR(run.rt.time.time(), 6.0, 2 * TriggerRun::kDt);
    cover.setActive(true);
    run.frames(1);
    EXPECT_FALSE(cover.activeSelf()) << "its timer was kept: shown again, it leaves at once";
}

TEST(AdLoadingScreens, TheFakeLoadingStopsCountingAtItsTimeButLoadsOnlyAfterSixSeconds) {
    TriggerRun run(loadingScenes(4), "Fake");
    const auto shown = shownUntil(run, [&] { return run.rt.sceneName() == "Next"; });
    // With Sec at 4 the count ends at 3 * 18 = 54, and that text stays up until the scene changes
    // near 6 s.
    EXPECT_EQ(shown, (std::vector<std::string>{"0%", "18%", "36%", "54%"}));
    EXPECT_NEAR(run.rt.time.time(), 6.0, 2 * TriggerRun::kDt);
}

// ---------------------------------------------------------------- promotional banners

SceneCatalogue promotionScene(int banners) {
    SceneCatalogue c;
    c.add("Promo", [banners](SceneBuild& b) {
        auto& p = b.scene.create("Promo").add<PromotionAdCalling>();
        for (int i = 0; i < banners; ++i) {
            GameObject& banner = b.scene.create("Banner" + std::to_string(i));
            // Only the first banner starts on, which is the state the one-at-a-time check needs
            // from its first frame.
            banner.setActive(i == 0);
            p.PromotionlBanners.emplace_back(&banner);
        }
    });
    return c;
}

std::vector<int> shownBanners(TriggerRun& run, int banners) {
    std::vector<int> on;
    for (int i = 0; i < banners; ++i)
        if (run.at("Banner" + std::to_string(i)).activeSelf()) on.push_back(i);
    return on;
}

TEST(PromotionBanners, OneBannerShowsAtATimeAndItChangesOnlyToAnotherEveryCycle) {
    TriggerRun run(promotionScene(3), "Promo");
    run.rt.time.setTimeScale(0);  // the rotation keeps real time
    std::vector<int> sequence;
    std::set<int> seen;
    for (int frame = 0; frame < 60 * 40; ++frame) {
        const auto on = shownBanners(run, 3);
        // Has to be an ASSERT: the lines below read on[0], which does not exist when no banner is
        // on.
        ASSERT_EQ(on.size(), 1u) << "frame " << frame;
        if (sequence.empty() || sequence.back() != on[0]) sequence.push_back(on[0]);
        seen.insert(on[0]);
        run.frames(1);
    }
    EXPECT_EQ(seen.size(), 3u);
    // 40 s of cycles of about 2.51 s: at most 16 changes, and a repeated draw skips one.
    EXPECT_GE(sequence.size(), 6u);
    // The sequence also holds the banner shown at the start, so 16 changes make 17 entries.
    EXPECT_LE(sequence.size(), 17u);
}

TEST(PromotionBanners, ASingleBannerNeverChangesAndEachButtonOpensItsOwnPage) {
    TriggerRun run(promotionScene(1), "Promo");
    // Ten seconds cover three full cycles of about 2.51 s, in which the lone banner must not be
    // switched off for want of another.
    run.frames(600);
    EXPECT_EQ(shownBanners(run, 1), std::vector<int>{0});
    auto& promo = *run.at("Promo").get<PromotionAdCalling>();
    promo.CallingMethod("https://store.quorvex.example/app/one");
    // Not a web address, so it must not reach the opener: the list of opened pages is compared
    // whole and an extra entry would fail.
    promo.CallingMethod("file:///etc/passwd");
    EXPECT_EQ(static_cast<HeadlessUrlOpener&>(platform(run.rt).urlOpener()).opened,
              std::vector<std::string>{"https://store.quorvex.example/app/one"});
}

// ---------------------------------------------------------------- the ad test scene

TEST(AdTestPanel, EveryButtonAsksForItsAdAndTheRemoteSwitchObeysTheFirstFlag) {
    TriggerRun run(gameCatalogue(), "AdTest");
    run.ads->asked.clear();
    struct Case {
        const char* button;
        Asked asked;
    };
    // TestSuite makes two requests from a single press, and Remote makes none because it switches
    // an object instead of asking for an ad.
    const Case cases[] = {
        {"TopBanner", {"ShowBannerAd"}},
        {"HideBanner", {"HideBannerAd"}},
        {"Interstitial", {"ShowInterstitialAd"}},
        {"Rewarded", {"ShowRewardedVideoAd"}},
        {"TestSuite", {"ShowMediationTestSuite", "ShowMediationTestSuite"}},
        {"FacadeInterstitial", {"ShowInterstitialAd"}},
        {"FacadeBanner", {"ShowBannerAdBottom"}},
        {"Remote", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        run.ads->asked.clear();
        // No frame runs between the press and the check, so the requests have to be made inside
        // press() itself.
        run.at(std::string("Canvas/AdTestPanel/") + c.button).get<Button>()->press();
        EXPECT_EQ(run.ads->asked, c.asked);
    }
    EXPECT_FALSE(run.at("Canvas/AdTestPanel/RemoteObject").activeSelf())
        << "no ad manager with the flag set";
}

TEST(AdTestPanel, TheRemoteSwitchTogglesOnlyWhileTheFirstBooleanValueIsTrue) {
    // Built without TriggerRun, whose recorder would take the place of the real adsManager and its
    // list of flags.
    Runtime rt(gameCatalogue());
    prepareGameRuntime(rt);
    ASSERT_TRUE(rt.start("AdTest"));
    rt.frame(1.0 / 60);
    adsManager* m = adsManager::Instance(rt);
    ASSERT_NE(m, nullptr);
    auto& tester = *rt.find("Canvas/AdTestPanel")->get<test>();
    GameObject& remote = *rt.find("Canvas/AdTestPanel/RemoteObject");
    tester.Remoteconfigurationbtn();
    EXPECT_FALSE(remote.activeSelf());
    // The flag is read at each call, so changing it between two calls is enough; front() needs the
    // list to hold at least one value.
    m->_BoleanValues.front().value = true;
    tester.Remoteconfigurationbtn();
    EXPECT_TRUE(remote.activeSelf());
    tester.Remoteconfigurationbtn();
    EXPECT_FALSE(remote.activeSelf());
}

TEST(AdTestPanel, LeavingShowsTheTimedLoadingWithItsInterstitialThenTheMenu) {
    TriggerRun run(gameCatalogue(), "AdTest");
    run.frames(400);  // the arrival cover has gone
    EXPECT_FALSE(run.at("Canvas/ArrivalLoading").activeSelf());
    run.ads->asked.clear();
    run.at("Canvas/AdTestPanel/BackButton").get<Button>()->press();
    // Half a second leaves the loading screen still up but its interstitial already requested;
    // with the 360 frames below, the menu has to be there 6.5 s after the press.
    run.frames(30);
    EXPECT_TRUE(run.at("Canvas/BackLoading").activeSelf());
    EXPECT_EQ(run.ads->asked, Asked{"ShowInterstitialAd"});
    run.frames(6 * 60);
    EXPECT_EQ(run.rt.sceneName(), "DummyMenu");
}

// ---------------------------------------------------------------- the main menu

TEST(MenuAds, TheMenuShowsItsBannerAndTheQuitConfirmationGetsItsAdsAndClearsItsRequest) {
    TriggerRun run(gameCatalogue(), "DummyMenu");
    EXPECT_EQ(run.ads->asked, (Asked{"ShowBannerAdBottom", "HideRectBannerAd"}));
    run.ads->asked.clear();

    auto& menu = *run.at("MenuManager").get<Game_Manager_Main_Menu>();
    menu.ShowQuitObjects();  // what the back key does on the main panel
    // Read before any frame runs: the request is a stored 1 that the next frame uses up and sets
    // back to 0, so one opening is served once.
    EXPECT_EQ(run.rt.store.getInt("SHOW_BOTH_ADS"), 1);
    run.frames(1);
    EXPECT_EQ(run.rt.store.getInt("SHOW_BOTH_ADS"), 0) << "taken by the ad display";
    EXPECT_EQ(run.ads->asked, (Asked{"ShowBannerAdBottom", "ShowRectBannerAd"}));
    run.rt.input.pressKey(Key::Escape);
    run.frames(1);
    // Only the last request is compared, so others made earlier would not fail this check.
    EXPECT_EQ(run.ads->asked.back(), "HideRectBannerAd") << "closing the confirmation";

    run.ads->asked.clear();
    run.at("Canvas/MainPanel/DailyDealButton").get<Button>()->press();
    run.frames(2);
    EXPECT_EQ(run.ads->asked, Asked{"ShowBannerAdBottom"}) << "the wheel panel's first showing";
}

}  // namespace
}  // namespace qv::ad_triggers
