/*
 * Runs the simulated ad network against a real runtime, frame by frame, and checks which events an
 * ad raises, in what order and when. A test calls install first, which builds the runtime and its
 * network, then attaches a listener, asks for a load and steps frames so the network can deliver.
 * What record's listener hears collects in one list that tests compare as a whole. The simulator
 * tests at the end go through runSimulator instead, one of them with a component that logs its
 * ad's outcome for the test to find in the error stream.
 */
#include "engine/ads.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/sim/simulator.hpp"
#include "engine/runtime.hpp"

namespace {

using qv::AdEventKind;
using K = qv::AdEventKind;

// Ten frames to a second, so the load delay of one second that many tests leave at its default is
// ten frames.
constexpr double kDt = 0.1;

struct Heard {
    AdEventKind kind;
    uint64_t frame;
    double realTime;
    std::string message, rewardType;
    double rewardAmount;
};

// A runtime with the simulated network installed, frozen game time, and a recorder per ad.
class AdSim : public ::testing::Test {
protected:
    // Builds a new runtime on each call, so a test that installs twice starts again at frame 0
    // with fresh random numbers, and references taken from the earlier runtime are dead. Heard
    // events are kept across installs.
    qv::SimulatedAdNetwork& install(qv::AdSimSettings s = {}, uint32_t seed = 1) {
        rt_ = std::make_unique<qv::Runtime>(qv::SceneCatalogue{}, seed);
        rt_->time.setTimeScale(0);  // ads work in real time, also while the game is paused
        return qv::platform(*rt_).install(std::make_unique<qv::SimulatedAdNetwork>(*rt_, s));
    }
    // Needs install first. An ad holds one listener, so a later listen on the same ad takes this
    // one's place.
    void record(qv::AdId ad) {
        net().listen(ad, [this](const qv::AdEvent& e) {
            heard_.push_back({e.kind, rt_->time.frameCount(), rt_->time.realtimeSinceStartup(),
                              e.message, e.rewardType, e.rewardAmount});
        });
    }
    void runFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame count: a quotient that lands just under 15 would
        // otherwise be cut to 14 frames.
        for (int i = 0, n = static_cast<int>(seconds / kDt + 0.5); i < n; ++i) rt_->frame(kDt);
    }
    qv::SimulatedAdNetwork& net() {
        return dynamic_cast<qv::SimulatedAdNetwork&>(qv::platform(*rt_).ads());
    }
    std::vector<AdEventKind> kinds() const {
        std::vector<AdEventKind> out;
        for (const auto& h : heard_) out.push_back(h.kind);
        return out;
    }
    // First time the kind was heard, or -1 if it was not; real times start at 0, so -1 cannot pass
    // for a delivery.
    double timeOf(AdEventKind k) const {
        for (const auto& h : heard_)
            if (h.kind == k) return h.realTime;
        return -1;
    }

    std::unique_ptr<qv::Runtime> rt_;
    std::vector<Heard> heard_;
};

// ---------------------------------------------------------------- full-screen ads

struct ViewerCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    bool rewarded;
    qv::AdViewer viewer;
    std::vector<AdEventKind> events;
    double closedAfterShow;  // real seconds
};

class FullScreenViewer : public AdSim, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(FullScreenViewer, EventsFollowWhatTheViewerDoes) {
    const ViewerCase& c = GetParam();
    qv::AdSimSettings s;
    s.loadDelay = 0.5;
    s.videoSeconds = 3;
    s.interstitialSeconds = 2;
    // Closing early at 1 s falls before either ad's end at 3 s or 2 s, so the closing time alone
    // tells the endings apart.
    s.closeEarlyAfter = 1;
    s.clickAfter = 0.5;
    s.rewardType = "gems";
    s.rewardAmount = 25;
    s.viewer = c.viewer;
    auto& ads = install(s);
    qv::AdId ad = qv::kRewardedVideo;
    if (c.rewarded) {
        ads.loadRewardedVideo("rewarded-unit");
    } else {
        ad = ads.createInterstitial("interstitial-unit");
        ads.loadInterstitial(ad);
    }
    // Listening after the load request loses nothing, because the outcome is delivered in a later
    // frame.
    record(ad);
    runFor(1);
    const auto loaded = [&] {
        return c.rewarded ? ads.isRewardedVideoLoaded() : ads.isInterstitialLoaded(ad);
    };
    ASSERT_TRUE(loaded());

    const double shownAt = rt_->time.realtimeSinceStartup();
    c.rewarded ? ads.showRewardedVideo() : ads.showInterstitial(ad);
    EXPECT_FALSE(loaded());  // an ad plays once
    rt_->frame(kDt);
    const auto overlay = ads.overlay();
    EXPECT_EQ(overlay.kind, c.rewarded ? qv::SimulatedAdNetwork::FullScreen::RewardedVideo
                                       : qv::SimulatedAdNetwork::FullScreen::Interstitial);
    // One frame has been counted off: 3 - 0.1 = 2.9 s for the video, 1.9 s for the interstitial.
    EXPECT_NEAR(overlay.secondsLeft, (c.rewarded ? 3 : 2) - kDt, 1e-6);
    runFor(4);

    EXPECT_EQ(kinds(), c.events);
    EXPECT_NEAR(timeOf(K::Closed) - shownAt, c.closedAfterShow, 1e-6);
    EXPECT_EQ(ads.overlay().kind, qv::SimulatedAdNetwork::FullScreen::None);
    for (const auto& h : heard_)
        if (h.kind == K::Rewarded) {
            EXPECT_EQ(h.rewardType, "gems");
            EXPECT_EQ(h.rewardAmount, 25);
        }
}

// The reward comes just before the close and only when the video runs to its end. A click adds
// LeftApplication but does not shorten the ad, which still closes after 3 s or 2 s. Interstitials
// give neither Started nor Rewarded.
INSTANTIATE_TEST_SUITE_P(
    Table, FullScreenViewer,
    ::testing::Values(ViewerCase{"VideoWatched",
                                 true,
                                 qv::AdViewer::Watch,
                                 {K::Loaded, K::Opened, K::Started, K::Rewarded, K::Closed},
                                 3},
                      ViewerCase{"VideoClosedEarly",
                                 true,
                                 qv::AdViewer::CloseEarly,
                                 {K::Loaded, K::Opened, K::Started, K::Closed},
                                 1},
                      ViewerCase{"VideoClicked",
                                 true,
                                 qv::AdViewer::Click,
                                 {K::Loaded, K::Opened, K::Started, K::LeftApplication, K::Rewarded,
                                  K::Closed},
                                 3},
                      ViewerCase{"InterstitialWatched",
                                 false,
                                 qv::AdViewer::Watch,
                                 {K::Loaded, K::Opened, K::Closed},
                                 2},
                      ViewerCase{"InterstitialClosedEarly",
                                 false,
                                 qv::AdViewer::CloseEarly,
                                 {K::Loaded, K::Opened, K::Closed},
                                 1},
                      ViewerCase{"InterstitialClicked",
                                 false,
                                 qv::AdViewer::Click,
                                 {K::Loaded, K::Opened, K::LeftApplication, K::Closed},
                                 2}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdSim, ClosingAVideoBeforeItsEndPaysNothing) {
    qv::AdSimSettings s;
    s.videoSeconds = 5;
    auto& ads = install(s);
    ads.loadRewardedVideo("unit");
    record(qv::kRewardedVideo);
    // The default load delay is one second, so the video has been ready for half a second when it
    // is shown.
    runFor(1.5);
    ads.showRewardedVideo();
    runFor(2);
    ads.pressClose();  // the person at the front end gives up
    // Ends seven seconds after the show, past the video's five, so a reward still due at the old
    // end would be heard.
    runFor(5);
    EXPECT_EQ(kinds(), (std::vector<K>{K::Loaded, K::Opened, K::Started, K::Closed}));
}

TEST_F(AdSim, ShowingWhatIsNotLoadedDoesNothing) {
    auto& ads = install();
    const qv::AdId inter = ads.createInterstitial("unit");
    record(inter);
    record(qv::kRewardedVideo);
    ads.showInterstitial(inter);
    ads.showRewardedVideo();
    runFor(1);
    EXPECT_TRUE(heard_.empty());
    EXPECT_EQ(ads.overlay().kind, qv::SimulatedAdNetwork::FullScreen::None);
}

// ---------------------------------------------------------------- loading

TEST_F(AdSim, AFailedLoadCarriesItsMessage) {
    qv::AdSimSettings s;
    s.fillRate = 0;
    s.failMessage = "No ad to show";
    auto& ads = install(s);
    const qv::AdId inter = ads.createInterstitial("unit");
    record(inter);
    ads.loadInterstitial(inter);
    runFor(1.5);
    ASSERT_EQ(kinds(), std::vector<K>{K::FailedToLoad});
    EXPECT_EQ(heard_[0].message, "No ad to show");
    EXPECT_NEAR(heard_[0].realTime, 1.0, 1e-6);  // the load delay, in real time
    EXPECT_FALSE(ads.isInterstitialLoaded(inter));
}

TEST_F(AdSim, AnEmptyUnitIdentifierNeverFills) {
    auto& ads = install();  // fill rate 1
    record(qv::kRewardedVideo);
    ads.loadRewardedVideo("");
    runFor(1.5);
    ASSERT_EQ(kinds(), std::vector<K>{K::FailedToLoad});
    EXPECT_EQ(heard_[0].message, "Invalid ad unit id");
}

// Makes n loads one after the other. Twelve frames are 1.2 s, longer than the default delay, so
// each load is settled before the next begins. Nothing is shown between rounds, so the counts rely
// on a failed load clearing an ad that an earlier round filled.
std::vector<bool> loadOutcomes(qv::SimulatedAdNetwork& ads, qv::Runtime& rt, int n) {
    std::vector<bool> out;
    for (int i = 0; i < n; ++i) {
        ads.loadRewardedVideo("unit");
        for (int f = 0; f < 12; ++f) rt.frame(kDt);
        out.push_back(ads.isRewardedVideoLoaded());
    }
    return out;
}

TEST_F(AdSim, FillRateDecidesHowManyLoadsFill) {
    struct Case {
        double fill;
        int minFilled, maxFilled;
    };
    // At 0.5 about 20 of 40 loads should fill; the range of 10 to 30 is more than three standard
    // deviations to each side. The seed is the same at every run, so the result does not vary.
    for (const Case c : {Case{0, 0, 0}, Case{1, 40, 40}, Case{0.5, 10, 30}}) {
        qv::AdSimSettings s;
        s.fillRate = c.fill;
        auto& ads = install(s);
        const auto outcomes = loadOutcomes(ads, *rt_, 40);
        const auto filled = std::count(outcomes.begin(), outcomes.end(), true);
        EXPECT_GE(filled, c.minFilled) << "fill " << c.fill;
        EXPECT_LE(filled, c.maxFilled) << "fill " << c.fill;
    }
}

TEST_F(AdSim, TheSameSeedGivesTheSameAdsAndLeavesTheGamesRandomNumbersAlone) {
    qv::AdSimSettings s;
    s.fillRate = 0.5;
    const auto outcomes = [&](uint32_t seed) {
        // Must come before *rt_ is read, because it replaces the runtime.
        auto& ads = install(s, seed);
        return loadOutcomes(ads, *rt_, 40);
    };
    const auto first = outcomes(7);
    // Taken before the next install drops this runtime. It must be the first number of seed 7, as
    // the fresh runtime below gives; ads drawing from the game's generator would have moved it on.
    const uint32_t gameDraw = rt_->random.next();
    const auto again = outcomes(7);
    const auto other = outcomes(8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    EXPECT_EQ(gameDraw, qv::Runtime(qv::SceneCatalogue{}, 7).random.next());
}

TEST_F(AdSim, OnlyTheNewestLoadOfAnAdReports) {
    auto& ads = install();
    const qv::AdId inter = ads.createInterstitial("unit");
    record(inter);
    ads.loadInterstitial(inter);
    runFor(0.5);
    ads.loadInterstitial(inter);  // restarts the wait
    runFor(3);
    ASSERT_EQ(kinds(), std::vector<K>{K::Loaded});
    EXPECT_NEAR(heard_[0].realTime, 1.5, 1e-6);
}

// ---------------------------------------------------------------- delivery on the game thread

class AdWatcher : public qv::ComponentOf<AdWatcher> {
public:
    static constexpr std::string_view kTypeName = "AdWatcher";
    static void describe(qv::SchemaBuilder<AdWatcher>&) {}
    // Notes the count as this frame's step sees it, which tells whether an event came before or
    // after it in the same frame.
    void onFrame() override { seenInFrame.push_back(heard); }
    int heard = 0;
    std::vector<int> seenInFrame;
};

TEST_F(AdSim, EventsArriveAtTheNextFramesPumpNotInsideTheCall) {
    qv::AdSimSettings s;
    s.loadDelay = 0;
    auto& ads = install(s);
    auto& watcher = rt_->createObject("Watcher").add<AdWatcher>();
    rt_->frame(kDt);
    const qv::AdId inter = ads.createInterstitial("unit");
    ads.listen(
        inter, [&](const qv::AdEvent&) { ++watcher.heard; }, &watcher);
    ads.loadInterstitial(inter);
    EXPECT_EQ(watcher.heard, 0);  // not inside the call, even with no delay
    rt_->frame(kDt);
    EXPECT_EQ(watcher.heard, 1);
    EXPECT_EQ(watcher.seenInFrame.back(), 1);  // before "each frame" of that frame
}

TEST_F(AdSim, WhatAListenerCausesWaitsForTheFollowingFrame) {
    qv::AdSimSettings s;
    s.loadDelay = 0;
    auto& ads = install(s);
    std::vector<uint64_t> loadedFrames;
    const qv::AdId inter = ads.createInterstitial("unit");
    ads.listen(inter, [&](const qv::AdEvent& e) {
        if (e.kind != K::Loaded) return;
        loadedFrames.push_back(rt_->time.frameCount());
        // Three loads in all, or the handler would reload for as long as frames run.
        if (loadedFrames.size() < 3) ads.loadInterstitial(inter);  // reload from the handler
    });
    ads.loadInterstitial(inter);
    for (int i = 0; i < 5; ++i) rt_->frame(kDt);
    // Each reload is delivered one frame after it was asked for. Delivery within the same pump
    // would give {1, 1, 1}; the two frames left over show that no fourth load comes.
    EXPECT_EQ(loadedFrames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(AdSim, ListenersEndWithTheirOwnerAndAreNeverAttachedTwice) {
    auto& ads = install();
    auto& owner = rt_->createObject("Owner").add<AdWatcher>();
    const qv::AdId a = ads.createInterstitial("unit"), b = ads.createInterstitial("unit");
    int heardA = 0, heardB = 0;
    ads.listen(
        a, [&](const qv::AdEvent&) { ++heardA; }, &owner);
    // Adds 100 so the total tells the cases apart: 1 if replaced, 101 if both ran, 100 if the
    // first one stayed.
    ads.listen(b, [&](const qv::AdEvent&) { heardB += 100; });
    ads.listen(b, [&](const qv::AdEvent&) { ++heardB; });  // replaces
    rt_->destroy(owner.object());
    ads.loadInterstitial(a);
    ads.loadInterstitial(b);
    runFor(1.5);
    EXPECT_EQ(heardA, 0);
    EXPECT_EQ(heardB, 1);
}

// ---------------------------------------------------------------- banners

TEST(AdPositions, CodesOfTheSixPositions) {
    const std::pair<int, const char*> table[] = {{0, "top"},         {1, "bottom"},
                                                 {2, "top-left"},    {3, "top-right"},
                                                 {4, "bottom-left"}, {5, "bottom-right"}};
    for (const auto& [code, name] : table) {
        const auto p = qv::adPositionFromCode(code);
        ASSERT_TRUE(p);
        EXPECT_EQ(static_cast<int>(*p), code);
        EXPECT_EQ(qv::adPositionName(*p), name);
    }
    // Codes just outside either end give no position.
    EXPECT_FALSE(qv::adPositionFromCode(-1));
    EXPECT_FALSE(qv::adPositionFromCode(6));
}

TEST_F(AdSim, ABannerIsOnScreenOnlyWhileLoadedAndShown) {
    auto& ads = install();
    const qv::AdId rect = ads.createBanner("rect-unit", {240, 200}, qv::AdPosition::TopRight);
    record(rect);
    ads.loadBanner(rect);
    runFor(0.5);
    EXPECT_TRUE(ads.bannersOnScreen().empty());  // still loading
    runFor(1);
    ASSERT_EQ(ads.bannersOnScreen().size(), 1u);
    EXPECT_EQ(ads.bannersOnScreen()[0].position, qv::AdPosition::TopRight);
    EXPECT_EQ(ads.bannersOnScreen()[0].size, (qv::AdSize{240, 200}));
    // Hiding and showing act at once, with no frame in between, and the loaded ad survives being
    // hidden.
    ads.hideBanner(rect);
    EXPECT_TRUE(ads.bannersOnScreen().empty());
    ads.showBanner(rect);
    EXPECT_EQ(ads.bannersOnScreen().size(), 1u);
    ads.destroyBanner(rect);
    EXPECT_TRUE(ads.banners().empty());
    EXPECT_EQ(kinds(), std::vector<K>{K::Loaded});
}

TEST_F(AdSim, AHiddenBannerLoadsOffScreenAndAReloadKeepsTheOldAdUp) {
    auto& ads = install();
    const qv::AdId banner = ads.createBanner("unit", qv::kStandardBanner, qv::AdPosition::Bottom);
    ads.hideBanner(banner);
    ads.loadBanner(banner);
    runFor(1.5);
    EXPECT_TRUE(ads.bannersOnScreen().empty());
    ads.showBanner(banner);
    ads.loadBanner(banner);
    // Half of the one-second delay, so the new ad is still on its way while the old one stays up.
    runFor(0.5);
    EXPECT_EQ(ads.bannersOnScreen().size(), 1u);  // mid-reload
}

TEST_F(AdSim, ADestroyedAdReportsNothingMore) {
    auto& ads = install();
    const qv::AdId banner = ads.createBanner("unit", qv::kStandardBanner, qv::AdPosition::Top);
    record(banner);
    ads.loadBanner(banner);
    // The load is due at 1.0 s; the banner goes at 0.5 s and frames run on to 2.5 s, so a load
    // left pending would be heard.
    runFor(0.5);
    ads.destroyBanner(banner);
    runFor(2);
    EXPECT_TRUE(heard_.empty());
}

// ---------------------------------------------------------------- the simulator's --ads

struct AdsOptionCase {
    std::string value;
    std::string named;  // the message must name it
};

class SimAdsOption : public ::testing::TestWithParam<AdsOptionCase> {};

// Exit code 2 comes with the error stream naming the fault and nothing on the normal output. The
// catalogue has a scene to run, so the option alone can be the cause.
TEST_P(SimAdsOption, ABadValueIsExitTwoNamingIt) {
    const auto& c = GetParam();
    std::ostringstream out, err;
    qv::SceneCatalogue catalogue;
    catalogue.add("Empty", [](qv::SceneBuild&) {});
    EXPECT_EQ(qv::runSimulator({"--ads", c.value}, catalogue, out, err), 2);
    EXPECT_NE(err.str().find(c.named), std::string::npos) << err.str();
    EXPECT_TRUE(out.str().empty());
}

// Covers both sides of the 0 to 1 fill range, a bad value after a good one, words where numbers
// belong, an unknown key and an entry without a value. The comma at the end of the last case
// leaves an empty entry, which is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Table, SimAdsOption,
    ::testing::Values(AdsOptionCase{"fill=2", "fill"}, AdsOptionCase{"fill=-0.1", "fill"},
                      AdsOptionCase{"fill=0.5,delay=soon", "delay"},
                      AdsOptionCase{"delay=-1", "delay"}, AdsOptionCase{"viewer=maybe", "viewer"},
                      AdsOptionCase{"video=0", "video"}, AdsOptionCase{"reward=lots", "reward"},
                      AdsOptionCase{"colour=red", "colour"}, AdsOptionCase{"fill", "KEY=VALUE"},
                      AdsOptionCase{"fill=1,", "KEY=VALUE"}));

// Loads an interstitial on its first frame and writes the outcome to the log.
class AdProbe : public qv::ComponentOf<AdProbe> {
public:
    static constexpr std::string_view kTypeName = "AdProbe";
    static void describe(qv::SchemaBuilder<AdProbe>&) {}
    void onFirstFrame() override {
        qv::AdNetwork& ads = qv::platform(runtime()).ads();
        const qv::AdId ad = ads.createInterstitial("probe-unit");
        ads.listen(ad, [this](const qv::AdEvent& e) {
            // The test searches for this text. A successful load has no message, so its line ends
            // in the space after the frame number.
            runtime().log.write("probe " + std::string(qv::adEventName(e.kind)) + " at frame " +
                                std::to_string(runtime().time.frameCount()) + " " + e.message);
        });
        ads.loadInterstitial(ad);
    }
};

TEST(SimAds, TheOptionSetsFillAndDelay) {
    qv::SceneCatalogue catalogue;
    catalogue.add("Probe", [](qv::SceneBuild& b) { b.scene.create("P").add<AdProbe>(); });
    const auto dir =
        std::filesystem::temp_directory_path() / ("qv-sim-ads-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string store = (dir / "s.json").string();
    struct Case {
        std::string ads, line;
    };
    // Opposite fill rates make each outcome certain, and both frames, 31 and 16, fall within the
    // 40 that are run.
    for (const Case& c : {Case{"fill=0,delay=0.5", "probe failed to load at frame 31 No fill"},
                          Case{"fill=1,delay=0.25", "probe loaded at frame 16 "}}) {
        std::ostringstream out, err;
        // First frame at 1/60 s; the load is due 30 (or 15) frames later.
        EXPECT_EQ(qv::runSimulator({"--ads", c.ads, "--frames", "40", "--fresh", "--store", store},
                                   catalogue, out, err),
                  0);
        // The line break pins the end of the line, so extra text after the expected message fails
        // too.
        EXPECT_NE(err.str().find(c.line + "\n"), std::string::npos) << c.ads << ":\n" << err.str();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
