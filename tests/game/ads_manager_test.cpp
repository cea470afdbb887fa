// The ad manager: the process's single instance, loads and reloads, the rewarded video's
// payment, the banner swap and the analytics it writes.
#include "ads_fixture.hpp"
#include "engine/ad_layout.hpp"
#include "game/ads/adsManagerInstance.hpp"

namespace qv::test {
namespace {

TEST(AdsManager, StartsTheNetworkAndLoadsBothInterstitialsAndTheVideoButNoBanner) {
    AdsRun run(sim(1, 0.5));
    EXPECT_TRUE(run.ads.initialized());
    // The fixture has already run one frame, and that is enough for the manager to have started
    // the network.
    EXPECT_EQ(run.ads.appId(), "quorvex-app");
    EXPECT_EQ(run.ads.consent("secondary-network"), std::optional<bool>(true));
    // Two interstitials and the video make three. A banner is loaded only when something asks for
    // it.
    EXPECT_EQ(run.ads.loadsStarted(), 3);
    EXPECT_TRUE(run.ads.banners().empty());
    run.seconds(1);
    EXPECT_TRUE(run.manager().isRewardedVideoAdLoaded);
    EXPECT_TRUE(run.ads.isInterstitialLoaded(run.manager().myInterstitialAd));
    EXPECT_TRUE(run.ads.isInterstitialLoaded(run.manager().myInterstitialAd2));
}

// Builds the runtime by hand instead of using AdsRun, whose constructor already runs a frame: the
// identifiers have to be in place before the manager starts.
TEST(AdsManager, TestModeSwapsInTheTestIdentifiersBeforeTheNetworkStarts) {
    Runtime rt(SceneCatalogue{});
    auto& ads = platform(rt).install(std::make_unique<SimulatedAdNetwork>(rt));
    auto& m = rt.scene().create("AdsManager").add<adsManager>();
    m.AdmobAppID = "live-app";
    m.BannerAdID = m.RectBannerAdID = "live-banner";
    m.TestAppID = "t-app";
    m.TestBannerAdID = "t-banner";
    m.TestInterstitialAdID = "t-inter";
    m.TestRewardedVideoAdID = "t-video";
    m.IsShowTestAds = true;
    // The manager starts in this first frame. The app identifier the network reports afterwards
    // shows that the swap came before the network was started.
    rt.frame(1.0 / 60);
    EXPECT_EQ(ads.appId(), "t-app");
    EXPECT_EQ(m.BannerAdID, "t-banner");
    // One test identifier stands in for both kinds of banner, and below one serves both
    // interstitials.
    EXPECT_EQ(m.RectBannerAdID, "t-banner");
    EXPECT_EQ(m.InterstitialAdID, "t-inter");
    EXPECT_EQ(m.InterstitialAdID2, "t-inter");
    EXPECT_EQ(m.RewardedVideoAdID, "t-video");
}

TEST(AdsManager, ASecondManagerRemovesItselfAndTheGameStartIsLoggedOncePerProcess) {
    AdsRun run(sim(1, 0.5));
    adsManager* first = &run.manager();
    run.rt.time.setTimeScale(0);  // the start event counts real seconds
    // With the one frame the fixture ran, this is just under the 5 s the event waits. The next 0.2
    // s crosses it.
    run.seconds(4.9);
    EXPECT_EQ(run.eventCount("Game_Started..."), 0);
    run.seconds(0.2);
    EXPECT_EQ(run.eventCount("Game_Started..."), 1);

    // The scene brings a manager of its own, which has to give way to the one that came through
    // the load.
    ASSERT_TRUE(run.rt.loadScene("Second"));
    run.frames(2);
    EXPECT_EQ(run.rt.sceneName(), "Second");
    EXPECT_EQ(&run.manager(), first);
    int managers = 0;
    // Looks in both the current and the lasting scene, since the kept manager and a newcomer need
    // not be in the same one. Objects already marked for removal do not count.
    for (Scene* s : {&run.rt.scene(), &run.rt.persistentScene()})
        for (const auto& o : s->objects())
            if (o->get<adsManager>() && !o->destroyPending()) ++managers;
    EXPECT_EQ(managers, 1);
    // Longer than the 5 s wait, so a start event scheduled by the second manager would have shown
    // up by now.
    run.seconds(8);
    EXPECT_EQ(run.eventCount("Game_Started..."), 1);
}

// How the simulated viewer treats the video, and the cash, message and clicks that must follow.
struct VideoCase {
    const char* name;
    AdViewer viewer;
    int paid;
    const char* toast;
    int clicks;  // only a tap on the video is its click, never its opening
};

class RewardedVideo : public ::testing::TestWithParam<VideoCase> {};

TEST_P(RewardedVideo, PaysOnlyWhenWatchedToTheEndAndAsksForTheNextAtOnce) {
    const VideoCase& c = GetParam();
    AdsRun run(sim(1, 0.5, c.viewer));
    // Starting from 40 shows that the reward is added and does not replace the total: 40 + 500 =
    // 540 when it is paid.
    run.rt.store.setInt("TOTAL_CASH", 40);
    run.seconds(1);
    ASSERT_TRUE(run.manager().isRewardedVideoAdLoaded);
    // Taken before the show, so that the one load expected afterwards is the replacement.
    const int loadsBefore = run.ads.loadsStarted();
    run.manager().ShowRewardedVideoAd();
    EXPECT_EQ(run.eventCount("rewarded_showed"), 1);
    run.seconds(20);  // longer than the video
    EXPECT_EQ(run.rt.store.getInt("TOTAL_CASH"), 40 + c.paid);
    // Compares the whole list, so a second message would fail the test as well.
    EXPECT_EQ(run.toasts(), std::vector<std::string>{c.toast});
    EXPECT_EQ(run.eventCount("rewarded_clicked"), c.clicks);
    EXPECT_EQ(run.ads.loadsStarted(), loadsBefore + 1);
    // The 20 s also cover the 0.5 s the replacement needs, so the next video is ready.
    EXPECT_TRUE(run.manager().isRewardedVideoAdLoaded);
}

// Tapping the video is not the same as skipping it: the clicking viewer is still paid, with one
// click logged besides.
INSTANTIATE_TEST_SUITE_P(
    Viewers, RewardedVideo,
    ::testing::Values(VideoCase{"Watched", AdViewer::Watch, 500, "500 Cash Added!", 0},
                      VideoCase{"ClosedEarly", AdViewer::CloseEarly, 0, "On Rewarded Video Skipped",
                                0},
                      VideoCase{"Clicked", AdViewer::Click, 500, "500 Cash Added!", 1}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(AdsManager, TheRewardIsTheGamesOwnWhateverTheNetworkReports) {
    AdSimSettings s = sim(1, 0.5);
    // The network reports 7, yet the total must come to 500, so the reported amount plays no part
    // in the payment.
    s.rewardAmount = 7;
    AdsRun run(s);
    run.seconds(1);
    run.manager().ShowRewardedVideoAd();
    run.seconds(20);
    EXPECT_EQ(run.rt.store.getInt("TOTAL_CASH"), 500);
}

TEST(AdsManager, ShowingWhatHasNotLoadedShowsNothing) {
    // Loads take 3 s here, so at the calls below none of the ads is ready.
    AdsRun run(sim(1, 3));
    run.manager().ShowRewardedVideoAd();
    run.manager().ShowInterstitialAd();
    run.manager().ShowInterstitialAd2();
    run.frames(2);
    EXPECT_EQ(run.ads.overlay().kind, SimulatedAdNetwork::FullScreen::None);
    EXPECT_EQ(run.eventCount("rewarded_showed"), 0);
    // The first interstitial reports every call; the second never does.
    EXPECT_EQ(run.events(), std::vector<std::string>{"interstitial_showed"});
}

TEST(AdsManager, OnlyATapOnTheInterstitialIsItsClickAndAClosedOneIsReplacedAtOnce) {
    AdsRun run(sim(1, 0.5));
    run.seconds(1);
    // Remembered so that, after the close, a different id shows the manager has turned to a new
    // ad.
    const AdId shown = run.manager().myInterstitialAd2;
    run.manager().ShowInterstitialAd2();
    run.frames(2);
    EXPECT_EQ(run.ads.overlay().kind, SimulatedAdNetwork::FullScreen::Interstitial);
    EXPECT_EQ(run.eventCount("interstitial_clicked"), 0) << "coming on screen is no click";
    // Worked out from the same screen the run uses, so the taps land where the ad and its close
    // button are.
    const FullScreenAdLayout layout = fullScreenAdLayout(run.rt.screen);
    // Press and release go in together, then two frames let the network and the manager handle
    // them.
    auto tap = [&](Vec2 at) {
        run.rt.input.touchDown(0, at);
        run.rt.input.touchUp(0, at);
        run.frames(2);
    };
    tap(layout.card.centre());
    EXPECT_EQ(run.eventCount("interstitial_clicked"), 1);
    // A tap on the ad counts as a click but leaves it on screen. The close button alone takes it
    // away.
    EXPECT_EQ(run.ads.overlay().kind, SimulatedAdNetwork::FullScreen::Interstitial);
    tap(layout.close.centre());
    EXPECT_EQ(run.eventCount("interstitial_clicked"), 1);
    EXPECT_NE(run.manager().myInterstitialAd2, shown);
    run.seconds(1);
    EXPECT_TRUE(run.ads.isInterstitialLoaded(run.manager().myInterstitialAd2));
}

// Every load fails. One retry per load, 5 scaled seconds after its failure; a fresh failure
// replaces that load's pending retry and leaves the others' alone.
TEST(AdsManager, FailedLoadsAreRetriedAfterTheDelayOneRetryPerLoad) {
    // The loads fail after 0.1 s, so the first retries fall due at about 5.1 s.
    AdsRun run(sim(0, 0.1));
    EXPECT_EQ(run.ads.loadsStarted(), 3);
    run.seconds(2);
    for (const char* op :
         {"RequestInterstitialAd", "RequestInterstitialAd2", "RequestRewardedVideoAd"})
        EXPECT_TRUE(run.manager().isScheduled(op)) << op;
    EXPECT_TRUE(run.rt.log.contains("Interstitial failed to load"));
    EXPECT_TRUE(run.rt.log.contains("rewarded video failed to load"));
    // Its failure at about 2.1 s moves this load's retry from 5.1 s to about 7.1 s. The other two
    // keep theirs.
    run.manager().RequestInterstitialAd();  // fails again at about 2.1 s
    run.seconds(3.5);                       // 5.5 s: the other two have been retried
    // Three loads at the start, one by hand and two retries. A fourth retry at 5.1 s would mean
    // that the replaced one had not been taken back.
    EXPECT_EQ(run.ads.loadsStarted(), 3 + 1 + 2);
    run.seconds(2);  // 7.5 s: the replaced retry has come
    // One more at about 7.1 s. The retries that follow the failures at 5.2 s are not due until
    // after 10 s, so they do not blur the count.
    EXPECT_EQ(run.ads.loadsStarted(), 3 + 1 + 2 + 1);
}

TEST(AdsManager, RetriesWaitWhilePlayIsFrozen) {
    AdsRun run(sim(0, 0.1));
    run.rt.time.setTimeScale(0);
    // Twice the retry delay in real time, yet still three loads: the delay counts scaled seconds,
    // unlike the start event.
    run.seconds(10);
    EXPECT_EQ(run.ads.loadsStarted(), 3);
    run.rt.time.setTimeScale(1);
    // Enough for one round of three retries, too short for a second.
    run.seconds(5.5);
    EXPECT_EQ(run.ads.loadsStarted(), 6);
}

// Banner tests differ in whether loads succeed: a fill of 1 loads all of them, 0 none. The delay
// is 0.5 s, which the waits below are measured against.
struct BannerRun : AdsRun {
    BannerRun(double fill = 1) : AdsRun(sim(fill, 0.5)) {}
    std::vector<AdId> onScreen() const {
        std::vector<AdId> ids;
        for (const auto& b : ads.bannersOnScreen()) ids.push_back(b.id);
        return ids;
    }
    // Gives false both for a background that is switched off and for one that does not exist, so a
    // misspelt name would pass an EXPECT_FALSE.
    bool background(const char* name) {
        GameObject* o = rt.find("AdsManager/AdsCanvas/" + std::string(name));
        return o && o->activeSelf();
    }
};

TEST(AdsManagerBanners, AtTheSamePlaceTheOldBannerStaysUntilItsSuccessorHasLoaded) {
    BannerRun run;
    run.manager().ShowBannerAdBottom();
    run.seconds(1);
    const AdId first = run.manager().myBannerView;
    EXPECT_EQ(run.onScreen(), std::vector<AdId>{first});
    EXPECT_TRUE(run.background("BottomBanner"));
    run.manager().ShowBannerAdBottom();
    // Half of the load time: the successor is on its way, and the place must not stand empty
    // meanwhile.
    run.seconds(0.25);
    EXPECT_EQ(run.onScreen(), std::vector<AdId>{first});
    run.seconds(0.5);
    EXPECT_EQ(run.onScreen(), std::vector<AdId>{run.manager().myBannerView});
    // The old banner has to be gone, not just hidden, or there would be two here.
    EXPECT_EQ(run.ads.banners().size(), 1u);
}

TEST(AdsManagerBanners, ANewPlaceTakesTheOldBannerAndItsBackgroundAwayAtOnce) {
    BannerRun run;
    run.manager().ShowBannerAdBottom();
    run.seconds(1);
    run.manager().ShowBannerAdLeft();
    // No frame runs between the request and this check, so the old banner must go within the call
    // itself.
    EXPECT_TRUE(run.onScreen().empty());
    EXPECT_FALSE(run.background("BottomBanner"));
    run.seconds(1);
    ASSERT_EQ(run.ads.bannersOnScreen().size(), 1u);
    EXPECT_EQ(run.ads.bannersOnScreen()[0].position, AdPosition::TopLeft);
    EXPECT_TRUE(run.background("TopLeftBanner"));
}

TEST(AdsManagerBanners, HidingDuringASwapKeepsTheOldOneUntilTheNewHasLoadedThenShowsNeither) {
    BannerRun run;
    run.manager().ShowBannerAd();
    run.seconds(1);
    const AdId first = run.manager().myBannerView;
    run.manager().ShowBannerAd();
    // Comes while the successor is still loading. It settles how that one will arrive, while the
    // old banner stays up until then.
    run.manager().HideBannerAd();
    EXPECT_EQ(run.onScreen(), std::vector<AdId>{first});
    run.seconds(1);
    // The load removes the old banner, and the new one honours the hide, so the screen ends up
    // empty.
    EXPECT_TRUE(run.onScreen().empty());
    EXPECT_FALSE(run.background("TopBanner"));
}

TEST(AdsManagerBanners, AFailedBannerLeavesNoBackgroundShowing) {
    BannerRun run(0);
    // Switches the backgrounds on by hand, so that a failed load has something to clear and the
    // test does not pass merely because nothing was ever shown.
    run.manager().showBannerBackground(1);
    run.manager().ShowRectBannerAd();
    run.manager().rectbannerBackground->setActive(true);
    run.manager().ShowBannerAdBottom();
    run.seconds(1);
    for (const char* bg : {"TopBanner", "BottomBanner", "TopLeftBanner", "TopRightBanner",
                           "BottomLeftBanner", "BottomRightBanner", "RectBanner"})
        EXPECT_FALSE(run.background(bg)) << bg;
    EXPECT_TRUE(run.rt.log.contains("rect banner failed to load"));
}

TEST(AdsManagerBanners, TheRectangleBannerShowsTopRightOnceLoadedUnlessHiddenMeanwhile) {
    BannerRun run;
    run.manager().ShowRectBannerAd();
    EXPECT_TRUE(run.rt.log.contains("rect banner ad requested..."));
    run.seconds(1);
    ASSERT_EQ(run.ads.bannersOnScreen().size(), 1u);
    EXPECT_EQ(run.ads.bannersOnScreen()[0].size, (AdSize{240, 200}));
    EXPECT_EQ(run.ads.bannersOnScreen()[0].position, AdPosition::TopRight);
    EXPECT_TRUE(run.background("RectBanner"));
    // The hide comes before the second rectangle has loaded, so its arrival must not bring it or
    // its background on screen.
    run.manager().ShowRectBannerAd();
    run.manager().HideRectBannerAd();
    EXPECT_FALSE(run.background("RectBanner"));
    run.seconds(1);
    EXPECT_TRUE(run.onScreen().empty());
    // One banner still exists although none is visible: the new one is kept hidden, and the first
    // has been replaced.
    EXPECT_EQ(run.ads.banners().size(), 1u);
}

// The bottom-only request shows its banner even after a hide, and leaves the hidden flag be.
TEST(AdsManagerBanners, TheBottomOnlyRequestShowsAtOnceWhateverWasHidden) {
    BannerRun run;
    run.manager().ShowBannerAdLeft();
    run.seconds(1);
    run.manager().showBannerBackground(0);
    run.manager().HideBannerAd();
    // Done after the hide, so this background is up when the request comes and can be seen to
    // survive it.
    run.manager().showBannerBackground(2);
    run.manager().RequestBannerAdBottom();
    // The request puts its banner on screen without touching the flag, so the flag and the screen
    // disagree from here on.
    EXPECT_FALSE(run.manager().isBannerVisible);
    EXPECT_FALSE(run.background("TopBanner"));
    EXPECT_TRUE(run.background("TopLeftBanner"));  // only the top one goes with the move
    run.seconds(1);
    ASSERT_EQ(run.ads.bannersOnScreen().size(), 1u);
    EXPECT_EQ(run.ads.bannersOnScreen()[0].position, AdPosition::Bottom);
    EXPECT_FALSE(run.background("BottomBanner"));  // the loaded handler honours the hide
}

TEST(AdsManagerBanners, AnOutOfRangeCodeUsesTheBottomRightPlace) {
    BannerRun run;
    // Goes through the call by name, with the code as a Value. 9 is past the last place and is
    // taken as the last one, bottom right, not refused.
    callAdsManager(run.rt, "RequestBannerAd", Value(9));
    run.seconds(1);
    ASSERT_EQ(run.ads.bannersOnScreen().size(), 1u);
    EXPECT_EQ(run.ads.bannersOnScreen()[0].position, AdPosition::BottomRight);
    EXPECT_TRUE(run.background("BottomRightBanner"));
}

TEST(AdsManagerAnalytics, AnAvailableServiceIsConfiguredOtherwiseEventsStillGoOut) {
    AdsRun ok(sim(1, 0.5));
    ok.frames(2);
    EXPECT_EQ(ok.manager().dependencyStatus, DependencyStatus::Available);
    EXPECT_TRUE(ok.analytics.collectionEnabled());
    EXPECT_EQ(ok.analytics.userProperties().at("sign_up_method"), "Google");
    EXPECT_EQ(ok.analytics.userId(), "quorvex-player");
    EXPECT_EQ(ok.analytics.minimumSessionDuration(), 10);
    EXPECT_EQ(ok.analytics.sessionTimeout(), 1800);

    // The fixture sets the status before the runtime starts, so the manager's first check already
    // gets it.
    AdsRun missing(sim(1, 0.5), "Boot", DependencyStatus::UnavailableMissing);
    // The line looked for at the end is written only while this switch is on. The event itself
    // does not depend on it.
    missing.manager().ShowDebugLogs = true;
    missing.frames(2);
    EXPECT_EQ(missing.manager().dependencyStatus, DependencyStatus::UnavailableMissing);
    // An empty user id shows that the set-up was skipped, while the event logged next must still
    // be counted.
    EXPECT_TRUE(missing.analytics.userId().empty());
    missing.manager().LogEvent("Car Select Scene");
    EXPECT_EQ(missing.eventCount("Car Select Scene"), 1);
    EXPECT_TRUE(missing.rt.log.contains("Logging an Event: Car Select Scene"));
}

TEST(AdsManagerAnalytics, DebugLinesOnlyWhileSwitchedOn) {
    // With a fill of 0 the failure handler is sure to have run within the second, so the missing
    // line is due to the switch.
    AdsRun run(sim(0, 0.1));
    run.seconds(1);
    EXPECT_FALSE(run.rt.log.contains("HandleFailedToReceiveAd"));
    run.manager().ShowDebugLogs = true;
    // The first failures are past and their retries are still seconds away, so a new failing load
    // is needed to produce the line.
    run.manager().RequestInterstitialAd();
    run.seconds(1);
    EXPECT_TRUE(run.rt.log.contains("HandleFailedToReceiveAd event received with message: "));
}

}  // namespace
}  // namespace qv::test
