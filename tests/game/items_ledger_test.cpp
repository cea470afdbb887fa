// The stock buttons, the end-of-level cash panel, the short-of-cash notice and the small cash
// components, each on a bare runtime.
#include <gtest/gtest.h>

#include <vector>

#include "engine/box_collider.hpp"
#include "engine/rigidbody.hpp"
#include "engine/runtime.hpp"
#include "game/items/BoostPickupsMang.hpp"
#include "game/items/CashStatsManager.hpp"
#include "game/items/DummyCashAdder.hpp"
#include "game/items/ImageFill.hpp"
#include "game/items/SlowPickupsMang.hpp"
#include "game/items/coincollisionaddsss.hpp"
#include "game/items/insufCashCon.hpp"

namespace qv::test {
namespace {

// Each test gets its own runtime, so stored keys never leak from one test to the next. The
// fixtures built on it create objects and wire component fields in their constructors without
// running a frame, which leaves a test free to set store keys or fields first. Tests then step
// frames and read back colours, texts, active flags and stored cash.
struct Bare {
    Runtime rt{SceneCatalogue{}, 1};
    // The step is fixed, so frame counts convert to time: 60 frames make one second and 12 make
    // 0.2 s.
    void frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) rt.frame(dt);
    }
};

constexpr Color kNormal{1, 1, 1, 1}, kFaint{0.5f, 0.5f, 0.5f, 1}, kRunning{0, 1, 0, 1};

template <class Display>
struct StockButton : Bare {
    Display* display = nullptr;
    Image* picture = nullptr;
    Text* count = nullptr;
    StockButton() {
        GameObject& button = rt.createObject("SlowButton");
        picture = &button.add<Image>();
        count = &rt.createObject("Count", &button).add<Text>();
        display = &button.add<Display>();
        display->MyText = count;
        // The two displays name their picture field differently. The test depends on the template
        // parameter, so the branch for the missing field is discarded at compile time rather than
        // failing to build.
        if constexpr (requires { display->SlowImage; })
            display->SlowImage = picture;
        else
            display->BoostImage = picture;
        display->NormalColor = kNormal;
        display->FaintColor = kFaint;
        display->AcquiredColor = kRunning;
    }
    // Rounds to the nearest step; plain truncation could turn a stored 196/255 that multiplies
    // back to 195.99999 into 195.
    int alpha255() const { return static_cast<int>(picture->color.a * 255 + 0.5f); }
};

// The stock key and effect key each display reads: the same behaviour under two names.
template <class Display>
void stockColours(const char* stockKey, const char* effectKey) {
    StockButton<Display> b;
    // A stock above zero keeps the display out of its blinking state, so only the effect key
    // decides the colour.
    b.rt.store.setInt(stockKey, 2);
    struct Case {
        int effect;
        Color expected;
    };
    b.rt.store.setInt(effectKey, 1);
    b.frames(1);
    EXPECT_EQ(b.count->text, "2");
    EXPECT_EQ(b.picture->color, kRunning);
    b.rt.store.setInt(effectKey, 0);
    b.frames(1);
    EXPECT_EQ(b.picture->color, kNormal);
    // Any other value leaves the picture as it was.
    b.picture->color = kFaint;
    // 7 is neither running nor stopped. The faint colour set by hand differs from both colours the
    // display could write, so a stray write would show.
    b.rt.store.setInt(effectKey, 7);
    b.frames(1);
    EXPECT_EQ(b.picture->color, kFaint);
}

TEST(StockDisplays, WithStockLeftThePictureShowsWhetherTheEffectRuns) {
    stockColours<SlowPickupsMang>("SLOW_PICKUP_NUMBERS", "SLOW_EFFECT");
    stockColours<BoostPickupsMang>("BOOST_PICKUP_NUMBERS", "MOTION_BLUR");
}

// From 201 down by 5 to the turn at 46, up by 5 to 201, and down again: per frame.
TEST(StockDisplays, AnEmptyStockBlinksBetweenItsTurningPoints) {
    // No stock key is set here, and the display reads that as zero.
    StockButton<SlowPickupsMang> b;
    std::vector<int> seen;
    // 70 frames cover a full cycle: 31 down to 46 (index 30), 31 up to 201 (index 61), then 8 of
    // the next fall.
    for (int i = 0; i < 70; ++i) {
        b.frames(1);
        seen.push_back(b.alpha255());
    }
    EXPECT_EQ(b.count->text, "0");
    EXPECT_EQ(seen[0], 196);  // first fades out
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 46);
    const auto low = std::find(seen.begin(), seen.end(), 46) - seen.begin();
    EXPECT_EQ(low, 30);
    // The very next frame already climbs, so the low point is held for a single frame.
    EXPECT_EQ(seen[static_cast<size_t>(low) + 1], 51);
    EXPECT_EQ(*std::max_element(seen.begin() + low, seen.end()), 201);
    // Only red is compared, because the blink keeps changing the alpha.
    EXPECT_EQ(b.picture->color.r, kFaint.r);
    // Stock arriving ends the blink at once.
    b.rt.store.setInt("SLOW_PICKUP_NUMBERS", 1);
    // The blink stood at alpha 161, so matching the normal colour also proves that alpha is
    // restored to full.
    b.frames(1);
    EXPECT_EQ(b.picture->color, kNormal);
}

struct Panel : Bare {
    CashStatsManager* panel = nullptr;
    Text *level = nullptr, *wallet = nullptr;
    GameObject *coin1 = nullptr, *coin2 = nullptr;
    explicit Panel(int walletCash, int levelCash, int sound = 1) {
        // The amounts are stored before the panel exists, because it banks the level's cash when
        // it starts.
        rt.store.setInt("TOTAL_CASH", walletCash);
        rt.store.setInt("CURRENT_CASH", levelCash);
        rt.store.setInt("SOUND", sound);
        GameObject& obj = rt.createObject("CashPanel");
        panel = &obj.add<CashStatsManager>();
        level = &rt.createObject("ECash", &obj).add<Text>();
        wallet = &rt.createObject("TCash", &obj).add<Text>();
        coin1 = &rt.createObject("Coin1", &obj);
        coin2 = &rt.createObject("Coin2", &obj);
        // Both coins begin inactive, so finding one active later means the panel switched it on.
        coin1->setActive(false);
        coin2->setActive(false);
        panel->ECash = level;
        panel->TCash = wallet;
        panel->CoinSoundSource = coin1;
        panel->CoinSoundSource2 = coin2;
    }
};

TEST(CashPanel, BanksAtOnceThenCountsDownInFallingSteps) {
    Panel p(1000, 320);
    p.frames(1);
    EXPECT_EQ(p.rt.store.getInt("TOTAL_CASH"), 1320);  // credited when the panel starts
    EXPECT_EQ(p.level->text, "320");
    EXPECT_EQ(p.wallet->text, "1000");
    std::vector<int> shown;
    bool sounded = false;
    // The cap of 40 frames ends the loop even if the count never reaches zero.
    for (int i = 0; i < 40 && p.panel->levelFigure() > 0; ++i) {
        p.frames(1);
        shown.push_back(p.panel->levelFigure());
        // Cash only moves from one figure to the other, so their sum stays at 1000 + 320 in every
        // frame.
        EXPECT_EQ(p.panel->levelFigure() + p.panel->walletFigure(), 1320);
        sounded |= p.coin1->activeSelf() && p.coin2->activeSelf();
    }
    // From 320 the first step is 80, then five steps of 40 lead down to 40, then ten steps of 4
    // reach zero.
    const std::vector<int> expected = {240, 200, 160, 120, 80, 40, 36, 32,
                                       28,  24,  20,  16,  12, 8,  4,  0};
    // Must be fatal: the comparison below steps back 16 entries from the end. Only the tail is
    // compared, so frames still showing 320 before the count begins do not matter.
    ASSERT_GE(shown.size(), expected.size());
    EXPECT_EQ(std::vector<int>(shown.end() - static_cast<long>(expected.size()), shown.end()),
              expected);
    EXPECT_TRUE(sounded);
    p.frames(2);
    EXPECT_EQ(p.wallet->text, "1320");
    EXPECT_FALSE(p.coin1->activeSelf());
    EXPECT_EQ(p.rt.store.getInt("TOTAL_CASH"), 1320);  // once, however long it stays
}

TEST(CashPanel, NothingEarnedOrSoundOffKeepsTheCoinsQuiet) {
    // The first case has sound on but nothing to count, the second has cash but sound off; the
    // wallet must still be credited, giving 500 and 900.
    for (const auto& [earned, sound] : {std::pair{0, 1}, std::pair{400, 0}}) {
        Panel p(500, earned, sound);
        bool sounded = false;
        for (int i = 0; i < 60; ++i) {
            p.frames(1);
            sounded |= p.coin1->activeSelf() || p.coin2->activeSelf();
        }
        EXPECT_FALSE(sounded) << earned << " " << sound;
        EXPECT_EQ(p.rt.store.getInt("TOTAL_CASH"), 500 + earned);
        EXPECT_EQ(p.level->text, "0");
    }
}

struct Notice : Bare {
    GameObject* obj = nullptr;
    Image* image = nullptr;
    insufCashCon* notice = nullptr;
    Notice() {
        obj = &rt.createObject("InsufficientCash");
        // Hidden before the components are added, so the test's own activation is the first
        // showing.
        obj->setActive(false);
        image = &obj->add<Image>();
        notice = &obj->add<insufCashCon>();
        notice->MyImage = image;
        notice->MyColor2 = {1, 0.2f, 0.2f, 1};
    }
};

TEST(ShortOfCashNotice, FadesAndHidesTwoAndAHalfSecondsAfterItWasLastShown) {
    Notice n;
    n.obj->setActive(true);
    n.frames(60);  // one second
    EXPECT_TRUE(n.obj->activeSelf());
    EXPECT_LT(n.image->color.a, 0.5f);
    EXPECT_GT(n.image->color.a, 0.1f);
    // Shown again within its time: back to full colour and a fresh 2.5 seconds.
    n.obj->setActive(false);
    // No frame runs between hiding and showing, so the restart must come from the activation
    // itself.
    n.obj->setActive(true);
    n.frames(1);
    EXPECT_GT(n.image->color.a, 0.95f);
    // This is 201 frames, or 3.35 s, after the first showing; a timer left over from it would have
    // hidden the notice already.
    n.frames(140);  // 2.35 s after the second showing
    EXPECT_TRUE(n.obj->activeSelf());
    // Brings the second showing to 153 frames, or 2.55 s, just past its limit.
    n.frames(12);
    EXPECT_FALSE(n.obj->activeSelf());
    EXPECT_EQ(n.notice->MyColor, n.notice->MyColor2);
}

TEST(SmallCash, AdderCounterAndDrainingGauge) {
    Bare b;
    GameObject& button = b.rt.createObject("AddCashButton");
    auto& adder = button.add<DummyCashAdder>();
    b.rt.store.setInt("TOTAL_CASH", 5);
    // Each call adds 10000 straight to the stored wallet, with no frame needed in between.
    adder.AddCash();
    adder.AddCash();
    EXPECT_EQ(b.rt.store.getInt("TOTAL_CASH"), 20005);

    GameObject& gauge = b.rt.createObject("Gauge");
    auto& fill = gauge.add<ImageFill>();
    fill.cooldown = &gauge.add<Image>();
    fill.waitTime = 2;
    b.frames(30);
    EXPECT_FLOAT_EQ(fill.cooldown->fillAmount, 1);  // still until something starts it
    fill.coolingDown = true;
    // One second of a two-second wait drains half the gauge; the tolerance absorbs rounding over
    // 60 small steps.
    b.frames(60);
    EXPECT_NEAR(fill.cooldown->fillAmount, 0.5f, 1e-3f);
}

TEST(SmallCash, TheCoinCounterCountsOnlyCash) {
    Bare b;
    GameObject& car = b.rt.createObject("Car");
    car.add<BoxCollider>().size = {4, 4, 4};
    car.add<Rigidbody>().isKinematic = true;
    auto& counter = car.add<coincollisionaddsss>();
    // Nothing is moved after creation, so the car's box overlaps all three items at once. Counting
    // every trigger would give 3.
    for (const char* tag : {"CashPickUp", "FuelPickUp", "CashPickUp"}) {
        GameObject& item = b.rt.createObject(tag);
        item.tag = tag;
        auto& box = item.add<BoxCollider>();
        box.isTrigger = true;
        box.size = {4, 4, 4};
    }
    // Three frames of continued overlap still count each cash item once.
    b.frames(3);
    EXPECT_EQ(counter.coinscounter, 2);
}

}  // namespace
}  // namespace qv::test
