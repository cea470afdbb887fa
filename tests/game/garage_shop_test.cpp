// The garage scene: what it opens on, browsing by buttons, keys and swipes, buying with the
// wallet, and the ways out to the menu, level selection and a level driven in the chosen car.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation.hpp"
#include "engine/render.hpp"
#include "flow_fixture.hpp"
#include "game/garage/RivalBody.hpp"
#include "game/garage/ShopManager.hpp"

namespace qv::test {
namespace {

using Keys = std::vector<std::pair<std::string, int>>;

// Opens the garage with the given keys in the store and adds the moves and questions the tests
// share. A typical test browses to a car, clicks the buy or drive button, and then compares the
// store with what the screen shows. The helpers read the objects' own flags, so what they report
// does not depend on whether a parent is hidden.
struct ShopRun : FlowRun {
    explicit ShopRun(const Keys& keys = {}) : FlowRun("Shop", keys) {}
    // Looked up afresh on each call, because the manager belongs to the loaded scene and is
    // replaced when the garage is loaded again. It may be used only while the garage is the
    // current scene, since the result of the search is not checked.
    ShopManager& shop() { return *rt.find("Turntable")->get<ShopManager>(); }
    // Browsing waits two seconds after every change of car.
    void browse(Key k) {
        // Just over the two seconds, so the press that follows is accepted even straight after
        // another change.
        seconds(2.1);
        press(k);
    }
    // Five presses go once round all five cars, so the loop ends even when the car never comes up.
    // A failed assertion leaves only this helper and not the calling test, which then carries on
    // with its own checks.
    void browseTo(int car) {
        for (int i = 0; i < 5 && shop().shownCar() != car; ++i) browse(Key::Right);
        ASSERT_EQ(shop().shownCar(), car);
    }
    bool shown(const std::string& path) {
        GameObject* o = rt.find(path);
        return o && o->activeSelf();
    }
    // The car standing on a turntable point, 0 when none or more than one does.
    int carAt(int point) {
        int found = 0;
        for (int car = 1; car <= 5; ++car)
            if (shown("Turntable/Point" + std::to_string(point) + "/Car" + std::to_string(car)))
                found = found ? -1 : car;
        return found < 0 ? 0 : found;
    }
    bool locked(int car) { return shown("Canvas/Car" + std::to_string(car) + "Lock"); }
};

// The unowned car 4 is shown with its lock and the purchase button, and the key keeps the stored
// 4. The numbers 99 and -2 match no car: nothing is put on show, the key is left as it was and the
// drive button stays.
TEST(GarageOpening, ShowsTheStoredCarAndSelectsItOnlyWhenOwned) {
    struct Case {
        const char* what;
        Keys keys;
        int shown;     // 0: nothing on show
        int selected;  // "OPPONENT_CAR" after opening
        bool drive;    // the drive button rather than the purchase button
    };
    const Case cases[] = {
        {"fresh install", {}, 1, 1, true},
        {"car 1", {{"OPPONENT_CAR", 1}}, 1, 1, true},
        {"owned car 3", {{"OPPONENT_CAR", 3}, {"IS_CAR3_LOCKED", 1}}, 3, 3, true},
        {"owned car 5", {{"OPPONENT_CAR", 5}, {"IS_CAR5_LOCKED", 1}}, 5, 5, true},
        {"car 4 not owned", {{"OPPONENT_CAR", 4}}, 4, 4, false},
        {"unknown car", {{"OPPONENT_CAR", 99}}, 0, 99, true},
        {"negative car", {{"OPPONENT_CAR", -2}}, 0, -2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopRun run(c.keys);
        // A second is enough for the opening turn to end, which the turntable check at the end of
        // the loop relies on.
        run.seconds(1);
        EXPECT_EQ(run.shop().shownCar(), c.shown);
        EXPECT_EQ(run.key("OPPONENT_CAR"), c.selected);
        EXPECT_EQ(run.shown("Canvas/DriveButton"), c.drive);
        EXPECT_EQ(run.shown("Canvas/PurchaseButton"), !c.drive);
        for (int car = 1; car <= 5; ++car) {
            // Before any car is shown the scene's own look (car 1) stays.
            const int look = c.shown ? c.shown : 1;
            EXPECT_EQ(run.shown("Showroom/Backdrop" + std::to_string(car)), car == look) << car;
            EXPECT_EQ(run.shown("Canvas/Car" + std::to_string(car) + "Stats"), car == look);
            // Car 1 has no lock. For the others a lock may show only on the very car that is on
            // display and not owned.
            if (car > 1) {
                EXPECT_EQ(run.locked(car), !c.drive && car == c.shown) << car;
            }
        }
        EXPECT_EQ(run.carAt(2), c.shown) << "the first turn brings the car round on point 2";
    }
}

TEST(GarageOpening, RestartsTimeThatALevelLeftFrozen) {
    ShopRun run;
    // The time scale belongs to the runtime and survives a scene load, so the garage itself has to
    // put it back to 1.
    run.rt.time.setTimeScale(0);
    run.rt.loadScene("Shop");
    run.frames(2);
    EXPECT_EQ(run.rt.time.timeScale(), 1.0f);
}

TEST(GarageBrowsing, WrapsBothWaysAndAlternatesTheTurntablePoints) {
    ShopRun run;
    // The opening turn has already brought car 1 round to the front on point 2. From here each
    // change turns the table by half a circle, from 180 to 0 and back to 180.
    EXPECT_EQ(run.shop().turntableAngle(), 180);
    run.browse(Key::Left);
    EXPECT_EQ(run.shop().shownCar(), 5) << "left from car 1";
    EXPECT_EQ(run.shop().turntableAngle(), 0);
    run.seconds(1);
    EXPECT_EQ(run.carAt(1), 5) << "back on point 1, facing the player";
    EXPECT_EQ(run.carAt(2), 1) << "the next car waits on the point turned away";
    // Accepts a turn that is still running under its animation as well as one that has come to
    // rest near 0 degrees.
    EXPECT_TRUE(run.rt.find("Turntable")->get<Animation>()->isPlaying("CarRotating2") ||
                run.rt.find("Turntable")->transform().localEulerAngles().y < 1);
    run.browse(Key::Right);
    EXPECT_EQ(run.shop().shownCar(), 1) << "right from car 5";
    run.seconds(1);
    EXPECT_EQ(run.carAt(2), 1);
    // The car prepared on the hidden point is the one that follows the car shown: car 1 behind car
    // 5 before, car 2 behind car 1 now.
    EXPECT_EQ(run.carAt(1), 2);
    EXPECT_NEAR(run.rt.find("Turntable")->transform().localEulerAngles().y, 180, 1);
}

TEST(GarageBrowsing, PressesWithinTwoSecondsOfAChangeAreDropped) {
    ShopRun run;
    // Opening the garage counts as a change too, so 1.9 seconds fall inside the wait, and the 0.2
    // seconds added below get past it.
    run.seconds(1.9);
    run.press(Key::Right);
    EXPECT_EQ(run.shop().shownCar(), 1) << "too soon after opening";
    run.seconds(0.2);
    run.click("Canvas/NextCarButton");
    EXPECT_EQ(run.shop().shownCar(), 2);
    run.click("Canvas/NextCarButton");
    run.click("Canvas/PreviousButton");
    EXPECT_EQ(run.shop().shownCar(), 2) << "dropped, not queued";
    run.seconds(2.1);
    run.click("Canvas/PreviousButton");
    EXPECT_EQ(run.shop().shownCar(), 1);
}

TEST(GarageBrowsing, ALockedCarShowsItsPriceButKeepsTheLastOwnedCarSelected) {
    // Only car 2 is owned beside car 1, so the first step selects a car and the next ones meet
    // locked cars.
    ShopRun run({{"IS_CAR2_LOCKED", 1}});
    run.browse(Key::Right);
    EXPECT_EQ(run.key("OPPONENT_CAR"), 2);
    run.browse(Key::Right);
    EXPECT_EQ(run.shop().shownCar(), 3);
    EXPECT_EQ(run.key("OPPONENT_CAR"), 2);
    EXPECT_TRUE(run.locked(3));
    EXPECT_FALSE(run.locked(2));
    EXPECT_TRUE(run.shown("Canvas/PurchaseButton"));
    EXPECT_FALSE(run.shown("Canvas/DriveButton"));
    run.browse(Key::Right);  // car 4, also locked: only its own lock shows
    EXPECT_FALSE(run.locked(3));
    EXPECT_TRUE(run.locked(4));
    // An ownership value the garage never writes leaves the screen as the last car had it.
    run.rt.store.setInt("IS_CAR5_LOCKED", 7);
    run.browse(Key::Right);
    // 7 is neither owned (1) nor not owned (0), so car 5 comes up with car 4's lock and purchase
    // button still on the screen.
    EXPECT_TRUE(run.locked(4));
    EXPECT_TRUE(run.shown("Canvas/PurchaseButton"));
    EXPECT_EQ(run.key("OPPONENT_CAR"), 2);
}

TEST(GarageBrowsing, AHorizontalSwipeBrowsesAndATapOrAnUpwardStrokeDoesNot) {
    struct Case {
        const char* what;
        Vec2 move;  // from the screen's centre, in pixels
        int shown;
    };
    // The stroke of -150 by 260 goes further up than sideways, so it does not count as a
    // horizontal swipe, although it also moves left.
    const Case cases[] = {
        {"swipe left: next car", {-300, 0}, 2},
        {"swipe right: previous car", {300, 0}, 5},
        {"tap", {4, 0}, 1},
        {"short stroke", {-60, 0}, 1},
        {"stroke mostly upwards", {-150, 260}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShopRun run;
        run.seconds(2.1);
        // Low on the screen, clear of the buttons.
        const Vec2 from{640, 360};
        run.rt.input.touchDown(0, from);
        run.frames(1);
        // The finger goes down, moves halfway and lifts at the full distance, each in a frame of
        // its own, so the garage sees a whole stroke and not a single jump.
        run.rt.input.touchMove(0, from + c.move * 0.5f);
        run.frames(1);
        run.rt.input.touchUp(0, from + c.move);
        run.frames(1);
        EXPECT_EQ(run.shop().shownCar(), c.shown);
    }
}

TEST(GaragePurchase, AWalletAtThePriceBuysAndOneShortIsRefusedWithNothingWritten) {
    struct Case {
        int car;
        int wallet;
        bool bought;
    };
    // For cars 2, 4 and 5 the wallet is tried at the exact price and one below. The other rows
    // cover a negative wallet and one far above the price, where 1000000 - 175000 must leave
    // 825000.
    const Case cases[] = {
        {2, 20000, true},  {2, 19999, false},  {3, 50000, true},
        {3, -5, false},    {4, 100000, true},  {4, 99999, false},
        {5, 175000, true}, {5, 174999, false}, {5, 1000000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("car " + std::to_string(c.car) + " wallet " + std::to_string(c.wallet));
        // No car beyond the first is owned, so the cars passed on the way do not become selected.
        // A refused purchase must therefore still find car 1 in the key.
        ShopRun run({{"TOTAL_CASH", c.wallet}});
        run.browseTo(c.car);
        const std::string key = ShopManager::ownershipKey(c.car);
        run.click("Canvas/PurchaseButton");
        // The price list starts with car 1 at index 0, so car 2 is found at index 1.
        const int price = ShopManager::kPrices[static_cast<size_t>(c.car - 1)];
        if (c.bought) {
            EXPECT_EQ(run.key("TOTAL_CASH"), c.wallet - price);
            EXPECT_EQ(run.key(key), 1);
            EXPECT_EQ(run.key("OPPONENT_CAR"), c.car);
            EXPECT_TRUE(run.shown("Canvas/DriveButton"));
            EXPECT_FALSE(run.shown("Canvas/PurchaseButton"));
            EXPECT_FALSE(run.locked(c.car));
            EXPECT_FALSE(run.active("Canvas/NotEnoughCash"));
            EXPECT_EQ(run.rt.find("Canvas/Wallet/Amount")->get<Text>()->text,
                      std::to_string(c.wallet - price));
        } else {
            EXPECT_EQ(run.key("TOTAL_CASH"), c.wallet);
            // The fallback of -1 tells a missing key from a stored 0, which would also mean not
            // owned.
            EXPECT_EQ(run.rt.store.getInt(key, -1), -1) << "the key is not even written";
            EXPECT_EQ(run.key("OPPONENT_CAR"), 1);
            EXPECT_TRUE(run.rt.log.contains(ShopManager::refusalLine(c.car)));
            EXPECT_TRUE(run.active("Canvas/NotEnoughCash"));
            EXPECT_TRUE(run.locked(c.car));
            // Long enough for the notice to have hidden itself, with no click or key to close it.
            run.seconds(2.5);
            EXPECT_FALSE(run.active("Canvas/NotEnoughCash")) << "the notice goes by itself";
        }
    }
}

TEST(GaragePurchase, CarOneCannotBeBoughtAndAnOwnedCarIsKeptWithoutPayingAgain) {
    ShopRun run({{"TOTAL_CASH", 500000}, {"IS_CAR2_LOCKED", 1}});
    // The garage opens on car 1, where the purchase button is hidden, so the method is called
    // directly. The wallet could pay for any of the cars, so the unchanged amount is not due to a
    // lack of cash.
    run.shop().OnPurchaseButtonPressed();
    run.frames(1);
    EXPECT_EQ(run.key("TOTAL_CASH"), 500000);
    // Showing an owned car is enough to select it, and no price is taken a second time.
    run.browse(Key::Right);
    EXPECT_FALSE(run.shown("Canvas/PurchaseButton"));
    EXPECT_EQ(run.key("OPPONENT_CAR"), 2);
    EXPECT_EQ(run.key("TOTAL_CASH"), 500000);
}

TEST(GarageExits, BackKeyToTheMenuDriveButtonToLevelSelectionAndTheLoadReadOut) {
    ShopRun back;
    back.press(Key::Escape);
    // The back key has changed the scene by the time the press is over, whereas the drive button
    // goes through the loading panel and has to be waited for.
    EXPECT_EQ(back.rt.sceneName(), "DummyMenu");

    ShopRun drive;
    drive.click("Canvas/DriveButton");
    EXPECT_TRUE(drive.active("Canvas/Loading"));
    EXPECT_EQ(drive.untilSceneChanges(), "LevelSelectionScene");

    // A level takes frames enough to watch the read-out count.
    ShopRun level({{"SHOW_TUTORAIL", 1}});
    level.shop().LoadLevelAsyn("level2");
    std::vector<std::string> readOuts;
    // The cap of 100 readings ends the loop if the level never arrives, and the scene check below
    // then fails.
    while (level.rt.sceneName() == "Shop" && readOuts.size() < 100) {
        level.frames(1);
        // The frame just run may have switched to the level, where the garage's read-out no longer
        // exists, so the scene is checked again before reading it.
        if (level.rt.sceneName() == "Shop")
            readOuts.push_back(level.rt.find("Canvas/Loading/Percent")->get<Text>()->text);
    }
    EXPECT_EQ(level.rt.sceneName(), "level2");
    ASSERT_GE(readOuts.size(), 2u);
    for (const std::string& r : readOuts) {
        EXPECT_EQ(r.back(), '%');
        EXPECT_NE(r, "100%");
    }
}

TEST(GarageExits, ThePauseAndEndScreensGarageButtonsLeadToTheGarage) {
    struct Case {
        const char* scene;
        const char* op;
        const char* screen;
    };
    const Case cases[] = {
        {"level2", "Game_Manager.ShowPauseScreenObjects", "PauseScreen"},
        {"level2", "Game_Manager.ShowLevelCompleteObjects", "LevelCompleteScreen"},
        {"level2", "Game_Manager.ShowLevelFailedObjects", "LevelFailedScreen"},
        {"levelraceone", "Game_Manager.ShowPauseScreenObjects", "PauseScreen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.screen);
        FlowRun run(c.scene, {{"SHOW_TUTORAIL", 1}});
        run.frames(2);
        // The screen is raised by calling the manager's method by name, so the level need not be
        // played to a pause, a win or a loss.
        ASSERT_TRUE(run.rt.callAt("GameManager", c.op));
        // Gives the screen a frame to come up before its button is clicked.
        run.frames(1);
        run.click(std::string("Canvas/") + c.screen + "/ShopButton");
        EXPECT_EQ(run.untilSceneChanges(), "Shop");
    }
}

// The whole loop: bought in the garage, driven in the level, and no rival wears the same body.
TEST(GarageExits, TheCarBoughtIsTheCarDrivenAndTheRivalsTakeTheOtherFour) {
    // The wallet holds exactly the price of car 2, so it must be 0 once the level has started.
    ShopRun run({{"TOTAL_CASH", 20000}, {"SHOW_TUTORAIL", 1}});
    run.browse(Key::Right);
    // No wait is needed before buying or driving: the two-second pause holds back only a change of
    // car.
    run.click("Canvas/PurchaseButton");
    run.click("Canvas/DriveButton");
    EXPECT_EQ(run.untilSceneChanges(), "LevelSelectionScene");
    run.click("Canvas/ModeChoice/Circuit/Button");
    run.click("Canvas/CircuitLevels/Level1");
    EXPECT_EQ(run.untilSceneChanges(), "level1");
    run.frames(2);
    EXPECT_EQ(run.key("TOTAL_CASH"), 0);
    // Exactly one of the five bodies under the player's car may be active, the one bought.
    for (int car = 1; car <= 5; ++car)
        EXPECT_EQ(run.active("PlayerCar/CarLane/Car" + std::to_string(car)), car == 2) << car;
    // The count makes sure the loop has met some rivals. Without it a level with none would pass
    // the body check untested.
    int rivals = 0;
    for (const auto& obj : run.rt.scene().objects()) {
        if (!obj->get<RivalBody>()) continue;
        ++rivals;
        EXPECT_NE(obj->get<MeshRenderer>()->meshName, "car2");
    }
    EXPECT_GT(rivals, 0);
}

TEST(RivalBodies, EachDriverLeavesTheOtherFourToTheRivalsInTurn) {
    for (int driven = 1; driven <= 5; ++driven) {
        std::vector<int> seen;
        for (int rival = 0; rival < 4; ++rival) seen.push_back(RivalBody::bodyFor(rival, driven));
        for (int body = 1; body <= 5; ++body) {
            // Each body is expected exactly once or not at all. With car 2 driven, the four rivals
            // must share out bodies 1, 3, 4 and 5, and a body given twice would fail for itself
            // and for the one left out.
            const bool taken = std::count(seen.begin(), seen.end(), body) == 1;
            EXPECT_EQ(taken, body != driven) << "driven " << driven << " body " << body;
        }
        // The pattern repeats after four, so a fifth rival wears the same body as the first.
        EXPECT_EQ(RivalBody::bodyFor(4, driven), RivalBody::bodyFor(0, driven));
    }
}

}  // namespace
}  // namespace qv::test
