// The ad display component: the level manager's messages, the request keys, the menu banner
// and the buttons with outbound links.
#include "ads_fixture.hpp"
#include "game/core/Game_Manager.hpp"
#include "level_fixture.hpp"

namespace qv::test {
namespace {

// A level scene of the game started directly, with the platform's own local ad network (every
// load fills after a real second) and analytics.
struct AdsLevel : LevelRun {
    // Both references point at services held by rt's platform, so they live no longer than the
    // base's runtime.
    SimulatedAdNetwork& ads;
    LocalAnalytics& analytics;
    // The base is built first, so rt already exists when netOf and analyticsOf look into it.
    explicit AdsLevel(std::vector<std::pair<std::string, int>> keys = {})
        : LevelRun("level1", accepted(std::move(keys))),
          ads(netOf(rt)),
          analytics(analyticsOf(rt)) {}
    // Analytics wait for the privacy notice: these runs come after it was accepted.
    static std::vector<std::pair<std::string, int>> accepted(
        std::vector<std::pair<std::string, int>> keys) {
        // Static, because it is called for the base's arguments, before there is an AdsLevel to
        // call it on.
        keys.insert(keys.begin(), {"accepted", 1});
        return keys;
    }
    static SimulatedAdNetwork& netOf(Runtime& rt) {
        // The cast is unchecked: it holds as long as these runs keep the platform's local network.
        // Installing another kind of network here would make ads refer to the wrong type.
        return static_cast<SimulatedAdNetwork&>(platform(rt).ads());
    }
    static LocalAnalytics& analyticsOf(Runtime& rt) {
        return static_cast<LocalAnalytics&>(platform(rt).analytics());
    }
    adsManager& manager() { return *adsManager::Instance(rt); }
    // Adding 0.5 rounds to the nearest whole frame. Plain truncation would drop a frame whenever
    // the division comes out just under a whole number.
    void seconds(double s) { frames(static_cast<int>(s / kDt + 0.5)); }
    int eventCount(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics.events()) n += e.name == name;
        return n;
    }
    GameObject& gmObject() { return *rt.find("GameManager"); }
};

TEST(AdsDisplay, TheLevelStartIsLoggedUnderTheScenesName) {
    AdsLevel level;
    ASSERT_NE(level.gmObject().get<AdsDisplll>(), nullptr);
    EXPECT_EQ(level.eventCount("level1_started"), 1);
}

TEST(AdsDisplay, ALevelStartedDirectlyMakesTheManagerAndKeepsItAcrossLoads) {
    AdsLevel level;
    // Kept as an address to compare after the load: the same address from Instance() shows that
    // the first manager is still the one in use.
    adsManager* m = &level.manager();
    ASSERT_TRUE(level.rt.loadScene("level2"));
    level.frames(3);
    EXPECT_EQ(level.rt.sceneName(), "level2");
    EXPECT_EQ(&level.manager(), m);
    // The manager is carried over, but the new scene still logs its own start, once.
    EXPECT_EQ(level.eventCount("level2_started"), 1);
}

// What a message should leave behind: whether a new bottom banner was asked for, whether the
// rectangle banner counts as visible, and whether an interstitial came up.
struct MessageCase {
    const char* message;
    bool bottomBanner;
    bool rectVisible;
    bool interstitial;
};

class AdsMessages : public ::testing::TestWithParam<MessageCase> {};

// The end and pause screens freeze play: the 0.2 s step counts real time.
TEST_P(AdsMessages, ActAfterAFifthOfARealSecondEvenWhilePlayIsFrozen) {
    const MessageCase& c = GetParam();
    AdsLevel level;
    level.seconds(1.5);  // the interstitials have loaded
    // Puts the rectangle up beforehand, so hideAds has something to take away and the check at
    // 0.15 s has a true flag to find unchanged.
    level.manager().ShowRectBannerAd();
    level.seconds(1);
    // Stops scaled time. A step that counted it would never come due, and the checks after the
    // fifth of a second would fail.
    level.rt.time.setTimeScale(0);
    const int shownBefore = level.eventCount("interstitial_showed");
    const AdId bannerBefore = level.manager().myBannerView;
    level.gmObject().sendMessage(c.message);
    // 0.15 s is still short of the 0.2 s step, so nothing may have changed yet. The next 0.1 s
    // brings the total to 0.25 s, just past it.
    level.seconds(0.15);
    EXPECT_EQ(level.manager().myBannerView, bannerBefore);
    EXPECT_TRUE(level.manager().isRectBannerAdVisible);
    level.seconds(0.1);
    // Each banner request gets a new id, so a changed id shows that one was made even if it has
    // not loaded yet.
    EXPECT_EQ(level.manager().myBannerView != bannerBefore, c.bottomBanner);
    if (c.bottomBanner) {
        EXPECT_EQ(level.manager().BannerAdPosition, 1);
    }
    EXPECT_EQ(level.manager().isRectBannerAdVisible, c.rectVisible);
    EXPECT_EQ(level.eventCount("interstitial_showed") - shownBefore, c.interstitial ? 1 : 0);
    // Checked in both directions: the messages without an interstitial must leave the overlay free
    // of one.
    EXPECT_EQ(level.ads.overlay().kind == SimulatedAdNetwork::FullScreen::Interstitial,
              c.interstitial);
}

INSTANTIATE_TEST_SUITE_P(Messages, AdsMessages,
                         ::testing::Values(MessageCase{"showAds", true, true, false},
                                           MessageCase{"showAds2", true, true, true},
                                           MessageCase{"hideAds", false, false, false}),
                         [](const auto& p) { return std::string(p.param.message); });

TEST(AdsDisplay, LoadNextLevelShowsTheInterstitialAndAsksForLevelSelection) {
    AdsLevel level;
    // Longer than the one second a load takes, so the interstitial is ready to show.
    level.seconds(1.5);
    level.gm().levelselectionnew();
    level.frames(2);
    EXPECT_EQ(level.eventCount("interstitial_showed"), 1);
    // The ad is still up although the scene has changed underneath it.
    EXPECT_EQ(level.ads.overlay().kind, SimulatedAdNetwork::FullScreen::Interstitial);
    EXPECT_EQ(level.rt.sceneName(), "LevelSelectionScene");
}

// Setting key to 1 makes the request. cleared tells whether it is back at 0 after two frames, and
// interstitial whether an ad was shown for it.
struct RequestCase {
    const char* key;
    int canShowAds;
    int paused;
    bool cleared;
    bool interstitial;
};

class AdsRequestKeys : public ::testing::TestWithParam<RequestCase> {};

TEST_P(AdsRequestKeys, AreClearedAndServedOnlyAsTheyShouldBe) {
    const RequestCase& c = GetParam();
    AdsLevel level;
    level.seconds(1.5);
    // All three values are written before a frame runs, so the request is first seen together with
    // the pause and ad settings of its case.
    level.rt.store.setInt("CAN_SHOW_ADS", c.canShowAds);
    level.rt.store.setInt("IS_PAUSED", c.paused);
    level.rt.store.setInt(c.key, 1);
    level.frames(2);
    EXPECT_EQ(level.key(c.key), c.cleared ? 0 : 1);
    EXPECT_EQ(level.eventCount("interstitial_showed"), c.interstitial ? 1 : 0);
}

// The level requests wait for the pause. Once paused they are cleared whatever CAN_SHOW_ADS holds,
// but show an ad only when it is 0. SHOW_BOTH_ADS is cleared without a pause, SHOW_PAUSE_ADS needs
// one, and neither brings up an interstitial.
INSTANTIATE_TEST_SUITE_P(Keys, AdsRequestKeys,
                         ::testing::Values(RequestCase{"levelComAds", 0, 1, true, true},
                                           RequestCase{"levelFailAds", 0, 1, true, true},
                                           RequestCase{"levelComAds", 0, 0, false, false},
                                           RequestCase{"levelFailAds", 0, 0, false, false},
                                           RequestCase{"levelComAds", 1, 1, true, false},
                                           RequestCase{"levelFailAds", 2, 1, true, false},
                                           RequestCase{"SHOW_BOTH_ADS", 0, 0, true, false},
                                           RequestCase{"SHOW_PAUSE_ADS", 0, 1, true, false},
                                           RequestCase{"SHOW_PAUSE_ADS", 0, 0, false, false}),
                         [](const auto& p) {
                             // Test names must differ, and levelComAds alone stands in three rows.
                             // With the two settings added they become levelComAds_ads0_paused1
                             // and so on, using only letters, digits and underscores, as the test
                             // library requires.
                             return std::string(p.param.key) + "_ads" +
                                    std::to_string(p.param.canShowAds) + "_paused" +
                                    std::to_string(p.param.paused);
                         });

TEST(AdsDisplay, APendingLevelRequestIsServedInTheFirstPausedFrame) {
    AdsLevel level;
    level.seconds(1.5);
    level.rt.store.setInt("levelComAds", 1);
    // A full second without a pause must leave the request standing, neither served nor dropped.
    level.seconds(1);
    EXPECT_EQ(level.key("levelComAds"), 1);
    level.rt.store.setInt("IS_PAUSED", 1);
    // A single frame has to be enough both to clear the key and to show the ad.
    level.frames(1);
    EXPECT_EQ(level.key("levelComAds"), 0);
    EXPECT_EQ(level.eventCount("interstitial_showed"), 1);
}

// CAN_SHOW_ADS reads the other way round from its name: 0 allows ads and 1 turns them off. Both
// are tried, each on a level of its own.
TEST(AdsDisplay, TheLevelFailedScreenAsksForTheBannersWhenAdsAreAllowed) {
    for (const int canShow : {0, 1}) {
        AdsLevel level({{"CAN_SHOW_ADS", canShow}});
        level.gm().ShowLevelFailedObjects();
        level.seconds(0.5);
        EXPECT_EQ(level.manager().isRectBannerAdVisible, canShow == 0) << canShow;
        EXPECT_EQ(level.manager().myBannerView != kNoAd, canShow == 0) << canShow;
    }
}

// ---------------------------------------------------------------- the menu and its buttons

struct MenuRun : AdsRun {
    // The base constructor has already started Boot, which makes the manager. The keys are stored
    // after that but before the menu loads, so the menu's display finds them when it starts.
    MenuRun(std::vector<std::pair<std::string, int>> keys = {}) : AdsRun(sim(1, 0.5), "Boot") {
        for (const auto& [k, v] : keys) rt.store.setInt(k, v);
        rt.loadScene("DummyMenu");
        frames(2);
    }
    // Looked up afresh at each call, and usable only while the menu scene is up: the race scenes
    // have no Menu object.
    AdsDisplll& display() { return *rt.find("Menu")->get<AdsDisplll>(); }
};

TEST(AdsDisplayMenu, TheMenuAsksForTheBottomBannerUnlessAdsAreOff) {
    MenuRun on;
    EXPECT_NE(on.manager().myBannerView, kNoAd);
    EXPECT_EQ(on.manager().BannerAdPosition, 1);
    MenuRun off({{"CAN_SHOW_ADS", 1}});
    EXPECT_EQ(off.manager().myBannerView, kNoAd);
}

TEST(AdsDisplayMenu, ShareSendsOneTextTitleThenStoreLink) {
    MenuRun menu;
    menu.display().onshare();
    // The title and the link travel as one string with a line break between them, so the list
    // holds a single entry.
    EXPECT_EQ(menu.shared(), std::vector<std::string>{"Quorvex\n" + outboundLinks().storePage});
    menu.display().onrateusss();
    menu.display().onmoresssads();
    EXPECT_EQ(menu.opened(),
              (std::vector<std::string>{outboundLinks().storePage, outboundLinks().developerPage}));
}

TEST(AdsDisplayMenu, TheVideoPagesOpenEveryTimeButOnlyTheFirstPressPays) {
    struct Case {
        const char* first;
        const char* cashKey;
        int amount;
    };
    // The two buttons pay into different keys, so each gets its turn as the first press.
    for (const Case& c : {Case{"SubscribeUsOnYoututbenew", "cash", 500},
                          Case{"onyoutubewatch", "TOTAL_CASH", 1000}}) {
        // Starts from 100 so that a payment that overwrites the total, rather than adding to it,
        // is noticed.
        MenuRun menu({{"TOTAL_CASH", 100}});
        const int before = menu.rt.store.getInt(c.cashKey);
        menu.display().call(c.first);
        // Presses both buttons once more, the first one included. That makes three presses in all:
        // three pages opened, one payment.
        for (const char* op : {"SubscribeUsOnYoututbenew", "onyoutubewatch"})
            menu.display().call(op);
        EXPECT_EQ(menu.rt.store.getInt(c.cashKey) - before, c.amount) << c.first;
        // Adding both keys catches a later press that pays into the other one. After
        // onyoutubewatch comes first the sum must be 100 + 1000 = 1100, not 1600.
        EXPECT_EQ(menu.rt.store.getInt("cash") + menu.rt.store.getInt("TOTAL_CASH"), 100 + c.amount)
            << c.first;
        // The two buttons share this one mark, which is why pressing either uses up the payment of
        // both.
        EXPECT_EQ(menu.rt.store.getInt("subscribeUsOnYT"), 1);
        EXPECT_EQ(menu.opened().size(), 3u);
    }
}

TEST(AdsDisplayMenu, QuitPanelAndModeButtons) {
    MenuRun menu;
    menu.display().onquitpress();
    // The fixture makes the panel inactive and hands it to the display, so finding it active is
    // the work of onquitpress.
    EXPECT_TRUE(menu.rt.find("QuitPanel")->activeSelf());
    menu.display().onrewardedvideogo();
    EXPECT_EQ(menu.rt.store.getInt("GameMode"), 30);
    menu.display().modechange();
    EXPECT_EQ(menu.rt.store.getInt("GameMode"), 88);
}

TEST(AdsDisplayMenu, RaceLoadersWriteTheModeAndLoadTheirScene) {
    struct Case {
        const char* op;
        int mode;
        const char* scene;
    };
    // Five modes share two scenes, so the scene alone does not tell which button was pressed. The
    // stored mode does.
    for (const Case& c :
         {Case{"Racescenone", 78, "levelraceone"}, Case{"Racescentwo", 61, "levelracetwo"},
          Case{"Racescenthree", 3, "levelraceone"}, Case{"Racescenfour", 4, "levelracetwo"},
          Case{"Racescenfive", 5, "levelraceone"}}) {
        MenuRun menu({{"GameMode", 61}});
        menu.display().call(c.op);
        menu.frames(2);
        EXPECT_EQ(menu.rt.store.getInt("GameMode"), c.mode) << c.op;
        EXPECT_EQ(menu.rt.sceneName(), c.scene) << c.op;
    }
}

}  // namespace
}  // namespace qv::test
