// Touches on the local network's ads: a tap on an ad is its click, a tap on the close control
// closes a full-screen ad, and the game never sees a touch that an ad took.
#include <gtest/gtest.h>

#include "engine/ad_layout.hpp"
#include "engine/runtime.hpp"

namespace qv {
namespace {

using K = AdEventKind;

class AdTouch : public ::testing::Test {
protected:
    void SetUp() override {
        rt_.screen = {844, 390};
        AdSimSettings s;
        s.loadDelay = 0.1;
        net_ = &platform(rt_).install(std::make_unique<SimulatedAdNetwork>(rt_, s));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt_.frame(0.1);
    }
    AdId banner(AdPosition at) {
        const AdId id = net_->createBanner("banner-unit", kStandardBanner, at);
        net_->loadBanner(id);
        listen(id);
        frames(3);
        return id;
    }
    AdId interstitial() {
        const AdId id = net_->createInterstitial("interstitial-unit");
        net_->loadInterstitial(id);
        listen(id);
        frames(3);
        net_->showInterstitial(id);
        frames(1);
        heard_.clear();
        return id;
    }
    void listen(AdId id) {
        net_->listen(id, [this](const AdEvent& e) { heard_.push_back(e.kind); });
    }
    // A touch from `from` to `to`; true when the game saw any of it.
    bool touch(Vec2 from, Vec2 to) {
        bool seen = false;
        rt_.input.touchDown(3, from);
        frames(1);
        seen |= rt_.input.touchCount() > 0;
        rt_.input.touchMove(3, to);
        frames(1);
        seen |= rt_.input.touchCount() > 0;
        rt_.input.touchUp(3, to);
        frames(1);
        seen |= rt_.input.touchCount() > 0;
        frames(1);
        return seen;
    }

    Runtime rt_{SceneCatalogue{}};
    SimulatedAdNetwork* net_ = nullptr;
    std::vector<AdEventKind> heard_;
};

TEST_F(AdTouch, BannersSitInTheirCornersAndEdgesAtTheirSizeInUnits) {
    struct Case {
        AdPosition at;
        Screen screen;
        Rect want;
    };
    const Case cases[] = {
        {AdPosition::Top, {844, 390}, {262, 340, 320, 50}},
        {AdPosition::Bottom, {844, 390}, {262, 0, 320, 50}},
        {AdPosition::TopLeft, {844, 390}, {0, 340, 320, 50}},
        {AdPosition::BottomRight, {844, 390}, {524, 0, 320, 50}},
        // A desktop window is a bigger phone: 1280 / 844 pixels a unit.
        {AdPosition::TopRight,
         {1280, 720},
         {1280 - 320 * 1280.0f / 844, 720 - 50 * 1280.0f / 844, 320 * 1280.0f / 844,
          50 * 1280.0f / 844}},
        // Never smaller than a pixel a unit.
        {AdPosition::BottomLeft, {400, 300}, {0, 0, 320, 50}},
    };
    for (const Case& c : cases) {
        const Rect r = bannerRect(c.at, kStandardBanner, c.screen);
        SCOPED_TRACE(std::string(adPositionName(c.at)));
        EXPECT_NEAR(r.x, c.want.x, 0.01);
        EXPECT_NEAR(r.y, c.want.y, 0.01);
        EXPECT_NEAR(r.width, c.want.width, 0.01);
        EXPECT_NEAR(r.height, c.want.height, 0.01);
    }
}

TEST_F(AdTouch, ATapOnABannerIsItsClickAndTheGameNeverSeesIt) {
    const AdId id = banner(AdPosition::Bottom);
    const Rect r = bannerRect(AdPosition::Bottom, kStandardBanner, rt_.screen);
    heard_.clear();
    EXPECT_FALSE(touch(r.centre(), r.centre()));
    EXPECT_EQ(heard_, (std::vector<K>{K::Opened, K::LeftApplication, K::Closed}));

    // Dragged off the banner: taken from the game, but no click.
    heard_.clear();
    EXPECT_FALSE(touch(r.centre(), {r.centre().x, 300}));
    EXPECT_TRUE(heard_.empty());

    // Beside the banner the touch is the game's.
    EXPECT_TRUE(touch({100, 100}, {100, 100}));
    EXPECT_TRUE(heard_.empty());

    // A hidden banner takes nothing.
    net_->hideBanner(id);
    EXPECT_TRUE(touch(r.centre(), r.centre()));
    EXPECT_TRUE(heard_.empty());
}

TEST_F(AdTouch, AFullScreenAdTakesEveryTouchTheCloseControlClosesItAndThePictureClicksIt) {
    interstitial();
    const FullScreenAdLayout l = fullScreenAdLayout(rt_.screen);
    struct Step {
        const char* what;
        Vec2 from, to;
        std::vector<K> want;
    };
    const Step steps[] = {
        {"a swipe across the ad", {100, 200}, {500, 200}, {}},
        {"from the close control onto the picture", l.close.centre(), l.card.centre(), {}},
        {"a tap on the picture", l.card.centre(), l.card.centre(), {K::LeftApplication}},
        {"a tap on the close control", l.close.centre(), l.close.centre(), {K::Closed}},
    };
    for (const Step& s : steps) {
        heard_.clear();
        EXPECT_FALSE(touch(s.from, s.to)) << s.what;
        EXPECT_EQ(heard_, s.want) << s.what;
    }
    EXPECT_EQ(net_->overlay().kind, SimulatedAdNetwork::FullScreen::None);
    EXPECT_TRUE(touch(l.card.centre(), l.card.centre())) << "closed: the game's again";
}

TEST_F(AdTouch, NothingIsClickedWithoutATouch) {
    interstitial();
    frames(80);  // the interstitial plays out on its own
    EXPECT_EQ(heard_, std::vector<K>{K::Closed});
}

}  // namespace
}  // namespace qv
