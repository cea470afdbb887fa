// The four-car garage and the small components that show cars in the garages and the menu.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"
#include "game/garage/Car2Activator.hpp"
#include "game/garage/CarShop.hpp"
#include "game/garage/MenuCars.hpp"
#include "game/garage/MeshSelector.hpp"
#include "game/garage/ShopCarSoundManager.hpp"
#include "game/garage/SwitchCar.hpp"
#include "game/garage/WheelRotator.hpp"

namespace qv::test {
namespace {

// Tests the garage and display components on bare objects instead of a built scene: Bench creates
// a runtime, the test adds a component, fills its handles by hand and steps time at 60 frames a
// second. FourCarShop does the same for the whole four-car garage, writing the store before the
// shop is added and running its first frame once everything is wired. The catalogue holds just an
// empty menu scene, because leaving the garage has to lead somewhere.
SceneCatalogue menuOnly() {
    SceneCatalogue c;
    c.add("DummyMenu", [](SceneBuild&) {});
    return c;
}

struct Bench {
    Runtime rt{menuOnly(), 7};
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(1.0 / 60.0);
    }
    // Adding 0.5 rounds to the nearest frame. Without it a difference such as 5.1 - 4.9, which
    // falls just below 0.2, would give 11 frames instead of 12.
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    GameObject& obj(const std::string& name, bool active = true) {
        GameObject& o = rt.createObject(name);
        o.setActive(active);
        return o;
    }
    int key(const char* k) { return rt.store.getInt(k); }
};

// The four-car garage with its eight views; view 0 (car 1 going forward) up at the start.
struct FourCarShop : Bench {
    CarShop* shop = nullptr;
    GameObject* views[8] = {};
    GameObject *getFree, *notice, *next, *buy;
    GameObject* locks[3] = {};

    // The wallet and the stored car go into the store before the shop exists, so that its start
    // finds them. Under the IS_CAR keys 1 means owned and 0 not owned, whatever their names say.
    explicit FourCarShop(int wallet = 0, int stored = 0) {
        rt.store.setInt("TOTAL_CASH", wallet);
        rt.store.setInt("OPPONENT_CAR", stored);
        rt.store.setInt("IS_CAR3_LOCKED", 1);  // car 3 owned, 2 and 4 not
        shop = &obj("Shop").add<CarShop>();
        for (int v = 0; v < 8; ++v) {
            views[v] = &obj("View" + std::to_string(v), v == 0);
            shop->cars[static_cast<size_t>(v)] = views[v];
        }
        getFree = &obj("GetFree");
        notice = &obj("Notice", false);
        next = &obj("Next");
        buy = &obj("Buy", false);
        shop->getFree = getFree;
        shop->InsuffCashImg = notice;
        shop->NextBtn = next;
        shop->PurchaseButton = buy;
        // The slots begin with car 2, since car 1 has no lock, so locks[0] belongs to car 2.
        Handle<GameObject>* lockSlots[] = {&shop->Car2LockImg, &shop->Car3LockImg,
                                           &shop->Car4LockImg};
        for (int i = 0; i < 3; ++i) *lockSlots[i] = locks[i] = &obj("Lock" + std::to_string(i + 2));
        // The first frame comes last, when every handle is set, because the shop's opening already
        // changes these objects.
        frames(1);
    }
    // Gives the index of the only active view, -1 when there is none and -2 when there are
    // several. Once -2 is reached further views keep it there, so neither failure can match an
    // expected view from 0 to 7.
    int activeView() {
        int found = -1;
        for (int v = 0; v < 8; ++v)
            if (views[v]->activeSelf()) found = found == -1 ? v : -2;
        return found;
    }
};

TEST(FourCarShop, OpeningForgetsTheSelectionUntilAnOwnedCarIsShown) {
    // Car 3 is both stored and owned, yet opening still puts the selection back to car 1.
    FourCarShop run(0, 3);
    EXPECT_EQ(run.key("OPPONENT_CAR"), 1);
    EXPECT_FALSE(run.getFree->activeSelf());
    run.shop->NextCarButton();
    run.shop->NextCarButton();  // car 2 not owned: selection stays; car 3 owned: selected
    EXPECT_EQ(run.key("OPPONENT_CAR"), 3);
}

TEST(FourCarShop, BrowsingWrapsIntoTheViewOfItsDirection) {
    struct Case {
        const char* op;
        int presses;
        int view;
    };
    // Going forward, views 0 to 3 show cars 1 to 4. Going back, view 4 shows car 4 and views 5 to
    // 7 show cars 1 to 3, so two steps back from car 1 end on car 3 in view 7.
    const Case cases[] = {{"NextCarButton", 1, 1},     {"NextCarButton", 3, 3},
                          {"NextCarButton", 4, 0},     {"PreviousCarButton", 1, 4},
                          {"PreviousCarButton", 2, 7}, {"PreviousCarButton", 4, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " x" + std::to_string(c.presses));
        FourCarShop run;
        for (int i = 0; i < c.presses; ++i) run.shop->call(c.op, {});
        EXPECT_EQ(run.activeView(), c.view);
        EXPECT_EQ(run.shop->displayedCar(),
                  c.view < 4 ? c.view + 1 : (c.view == 4 ? 4 : c.view - 4));
    }
}

TEST(FourCarShop, BuyingCarTwoTakesExactlyItsPriceAndOneShortOnlyShowsTheNotice) {
    // The price is 10000, so one wallet pays exactly and ends at 0, while the other is a single
    // unit short and must keep everything.
    for (const int wallet : {10000, 9999}) {
        SCOPED_TRACE(wallet);
        FourCarShop run(wallet);
        run.shop->NextCarButton();
        EXPECT_TRUE(run.buy->activeSelf());
        EXPECT_TRUE(run.locks[0]->activeSelf());
        run.shop->OnPurchaseButtonPressed();
        const bool bought = wallet >= 10000;
        EXPECT_EQ(run.key("TOTAL_CASH"), bought ? 0 : wallet);
        EXPECT_EQ(run.key("IS_CAR2_LOCKED"), bought ? 1 : 0);
        // A refused purchase leaves the selection on car 1, where opening the garage put it.
        EXPECT_EQ(run.key("OPPONENT_CAR"), bought ? 2 : 1);
        EXPECT_EQ(run.notice->activeSelf(), !bought);
        EXPECT_EQ(run.buy->activeSelf(), !bought);
        EXPECT_EQ(run.locks[0]->activeSelf(), !bought);
    }
}

TEST(FourCarShop, TheFreeOfferForCarTwoShowsTwoSecondsLaterEvenAfterMovingOn) {
    FourCarShop run;
    run.shop->NextCarButton();  // car 2, not owned
    EXPECT_FALSE(run.getFree->activeSelf());
    run.frames(30);
    run.shop->NextCarButton();  // car 3 hides the offer, but the pending reveal still stands
    // The 30 frames before and these 1.6 seconds make 2.1 seconds since car 2 came up, just past
    // the two-second delay.
    run.seconds(1.6);
    EXPECT_TRUE(run.getFree->activeSelf());
    // The offer grants only while car 2 is on show.
    run.shop->Car2Unlock();
    // Car 3 is on show here, so the grant must do nothing, although the offer itself is visible.
    EXPECT_EQ(run.key("IS_CAR2_LOCKED"), 0);
    run.shop->PreviousCarButton();
    run.shop->Car2Unlock();
    EXPECT_EQ(run.key("IS_CAR2_LOCKED"), 1);
    EXPECT_EQ(run.key("OPPONENT_CAR"), 2);
    // The wallet was empty from the start and stays at 0, so the free car neither needs nor takes
    // money.
    EXPECT_EQ(run.key("TOTAL_CASH"), 0);
    EXPECT_FALSE(run.getFree->activeSelf());
    EXPECT_TRUE(run.next->activeSelf());
}

TEST(FourCarShop, HoldingEscapeLeavesForTheMenu) {
    FourCarShop run;
    run.rt.input.pressKey(Key::Escape);
    run.frames(1);
    EXPECT_EQ(run.rt.sceneName(), "DummyMenu");
}

TEST(MenuDisplays, MenuCarsShowFromSecondOneToFiveEveryFiveSeconds) {
    Bench b;
    GameObject& cars = b.obj("Cars", false);
    b.obj("Menu").add<MenuCars>().Cars = &cars;
    struct Sample {
        double at;
        bool shown;
    };
    double now = 0;
    // The samples lie a tenth of a second either side of the changes at 1, 5, 6 and 10 seconds:
    // four seconds shown, one hidden, and round again.
    for (const Sample s : {Sample{0.9, false},
                           {1.1, true},
                           {4.9, true},
                           {5.1, false},
                           {5.9, false},
                           {6.1, true},
                           {9.9, true},
                           {10.1, false}}) {
        // The sample times are absolute, so only the difference to the last one is run.
        b.seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(cars.activeSelf(), s.shown) << s.at;
    }
}

TEST(MenuDisplays, TheDelayedCarAppearsAfterOneSecond) {
    Bench b;
    GameObject& car = b.obj("Car");
    b.obj("Activator").add<Car2Activator>().Car = &car;
    // The car is created active. These two frames give the activator time to hide it before its
    // one-second wait is checked.
    b.frames(2);
    EXPECT_FALSE(car.activeSelf());
    b.seconds(1);
    EXPECT_TRUE(car.activeSelf());
}

TEST(MenuDisplays, TheBodyVariantIsDrawnAgainOnEveryEnable) {
    Bench b;
    GameObject& holder = b.obj("Holder");
    auto& picker = holder.add<MeshSelector>();
    Handle<GameObject>* slots[] = {&picker.Color1, &picker.Color2, &picker.Color3, &picker.Color4,
                                   &picker.Color5, &picker.Color6, &picker.Color7, &picker.Color8};
    GameObject* variants[8];
    for (int i = 0; i < 8; ++i) *slots[i] = variants[i] = &b.obj("Variant" + std::to_string(i));
    std::set<int> drawn;
    for (int round = 0; round < 24; ++round) {
        // Switching the holder off and on again is what triggers a new draw.
        holder.setActive(false);
        holder.setActive(true);
        b.frames(1);
        int shown = 0, which = -1;
        for (int i = 0; i < 8; ++i)
            if (variants[i]->activeSelf()) ++shown, which = i;
        // All eight variants are created active, so a count of one also proves that the draw hides
        // the other seven.
        EXPECT_EQ(shown, 1);
        drawn.insert(which);
    }
    EXPECT_GE(drawn.size(), 4u) << "a fresh draw each time, not one fixed variant";
}

TEST(MenuDisplays, SwitchCarStepsThroughNineAndWraps) {
    Bench b;
    auto& sw = b.obj("Switch").add<SwitchCar>();
    Handle<GameObject>* slots[] = {&sw.Car1, &sw.Car2, &sw.Car3, &sw.Car4, &sw.Car5,
                                   &sw.Car6, &sw.Car7, &sw.Car8, &sw.Car9};
    GameObject* cars[9];
    for (int i = 0; i < 9; ++i) *slots[i] = cars[i] = &b.obj("Car" + std::to_string(i + 1));
    b.frames(1);
    EXPECT_TRUE(cars[0]->activeSelf());
    EXPECT_FALSE(cars[8]->activeSelf());
    // Jumps to the last car, so that a single step is enough to test the wrap from 9 to 1.
    sw.ShowCar9();
    EXPECT_EQ(sw.CarNumber, 9);
    sw.call("SwitchCar", {});
    EXPECT_EQ(sw.CarNumber, 1);
    EXPECT_TRUE(cars[0]->activeSelf());
    EXPECT_FALSE(cars[8]->activeSelf());
}

TEST(MenuDisplays, TheSpinningWheelStopsSpeedingUpPastItsTopSpeed) {
    Bench b;
    b.rt.store.setFloat("PlayerCarSpeed", 179.99f);
    auto& w = b.obj("Wheel").add<WheelRotator>();
    b.frames(1);
    // The stored speed is where the spin starts, and one frame adds 0.005 to it.
    EXPECT_FLOAT_EQ(w.spin(), 179.99f + 0.005f);
    b.frames(10);
    EXPECT_GT(w.spin(), 180.0f);
    // The step is not clamped to 180. The wheel speeds up until it has passed that value and then
    // holds, so it may end above it by at most about one step.
    EXPECT_LT(w.spin(), 180.0f + 0.006f);
}

TEST(MenuDisplays, TheGarageEngineRunsOnlyWithSoundOnAndNeverStacks) {
    for (const int sound : {1, 0}) {
        Bench b;
        b.rt.store.setInt("SOUND", sound);
        audio(b.rt).addClip("engine_loop", 1.0f);
        GameObject& car = b.obj("Car");
        auto& source = car.add<AudioSource>();
        car.add<ShopCarSoundManager>();
        // The voices are counted after every one of the 90 frames, so a second start on top of a
        // running engine is caught even if it is short.
        for (int i = 0; i < 90; ++i) {
            b.frames(1);
            EXPECT_LE(source.voices().size(), 1u) << i;
        }
        EXPECT_EQ(source.isPlaying(), sound == 1);
    }
}

}  // namespace
}  // namespace qv::test
