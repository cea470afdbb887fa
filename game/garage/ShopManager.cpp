/*
 * Runs a five-car turntable shop in which changes of car go through showCar. Browsing finds the
 * current car from the Nav flags, steps to a neighbour with wraparound, and showCar then updates
 * the flags, panels, turning animation, models and purchase controls. The table alternates between
 * two points: the chosen car is placed on one, and the following car is put on the other shortly
 * after. CanNavigate holds browsing back while this happens. Ownership, cash and the selected car
 * live in the settings store, and scene loads are started here and reported on from onFrame.
 */
#include "game/garage/ShopManager.hpp"

#include "engine/animation.hpp"
#include "game/core/SceneLoadReadout.hpp"

namespace qv {

namespace {
using M = ShopManager;

void setActive(const Handle<GameObject>* obj, bool on) {
    if (!obj) return;
    if (GameObject* o = obj->get()) o->setActive(on);
}

bool activeInScene(const Handle<GameObject>& obj) {
    const GameObject* o = obj.get();
    return o && o->activeInHierarchy();
}

int wrapCar(int car) {
    // Brings a car one step outside the range back into it: 0 gives (0 + 4) % 5 + 1 = 5, and 6
    // gives 1. Adding kCars first keeps the remainder from going negative.
    return (car + ShopManager::kCars - 1) % ShopManager::kCars + 1;
}

// The car N slots of `slots` on, the rest off.
void showOnly(const std::array<Handle<GameObject>*, M::kCars>& slots, int car) {
    // Car numbers start at 1, so passing 0 matches no slot and switches them all off.
    for (int i = 0; i < M::kCars; ++i) setActive(slots[static_cast<size_t>(i)], i + 1 == car);
}

using WheelSlot = Handle<WheelRotatorShop> M::*;
// Two rows for each car, point 1 before point 2, in car order; wheel depends on this layout. Car 3
// has three wheels, so its fourth column is null.
const WheelSlot kWheelSlots[M::kCars * 2][M::kWheels] = {
    {&M::CAR1p1Wheel1, &M::CAR1p1Wheel2, &M::CAR1p1Wheel3, &M::CAR1p1Wheel4},
    {&M::CAR1p2Wheel1, &M::CAR1p2Wheel2, &M::CAR1p2Wheel3, &M::CAR1p2Wheel4},
    {&M::CAR2p1Wheel1, &M::CAR2p1Wheel2, &M::CAR2p1Wheel3, &M::CAR2p1Wheel4},
    {&M::CAR2p2Wheel1, &M::CAR2p2Wheel2, &M::CAR2p2Wheel3, &M::CAR2p2Wheel4},
    {&M::CAR3p1Wheel1, &M::CAR3p1Wheel2, &M::CAR3p1Wheel3, nullptr},
    {&M::CAR3p2Wheel1, &M::CAR3p2Wheel2, &M::CAR3p2Wheel3, nullptr},
    {&M::CAR4p1Wheel1, &M::CAR4p1Wheel2, &M::CAR4p1Wheel3, &M::CAR4p1Wheel4},
    {&M::CAR4p2Wheel1, &M::CAR4p2Wheel2, &M::CAR4p2Wheel3, &M::CAR4p2Wheel4},
    {&M::CAR5p1Wheel1, &M::CAR5p1Wheel2, &M::CAR5p1Wheel3, &M::CAR5p1Wheel4},
    {&M::CAR5p2Wheel1, &M::CAR5p2Wheel2, &M::CAR5p2Wheel3, &M::CAR5p2Wheel4},
};
}  // namespace

std::string ShopManager::ownershipKey(int car) {
    // Car 1 is free and has no key, so it gives an empty string, as does a number out of range.
    // For the others a stored 1 means owned and 0 locked, whatever the ending of the key suggests.
    if (car < 2 || car > kCars) return {};
    return "IS_CAR" + std::to_string(car) + "_LOCKED";
}

std::string ShopManager::refusalLine(int car) {
    return "Can't Purchase" + std::to_string(car) + "!!";
}

// The names registered here are the ones used at run time: showCar schedules EnableNavigation by
// its string, so renaming that operation means changing both places.
void ShopManager::describe(SchemaBuilder<ShopManager>& b) {
    b.field("NextButton", &M::NextButton)
        .field("PurchaseButton", &M::PurchaseButton)
        .field("CashTExt", &M::CashTExt)
        .field("InsuffCashImg", &M::InsuffCashImg)
        .readOnly(
            "loading_obj", "async load",
            [](const M& m) { return m.loading_obj ? Value(m.loading_obj->progress()) : Value{}; })
        .field("LoadingText", &M::LoadingText)
        .field("LoadingObjects", &M::LoadingObjects)
        .field("Nav1Bck", &M::Nav1Bck)
        .field("Nav2Bck", &M::Nav2Bck)
        .field("Nav3Bck", &M::Nav3Bck)
        .field("Nav4Bck", &M::Nav4Bck)
        .field("Nav5Bck", &M::Nav5Bck)
        .field("Car1Stats", &M::Car1Stats)
        .field("Car2Stats", &M::Car2Stats)
        .field("Car3Stats", &M::Car3Stats)
        .field("Car4Stats", &M::Car4Stats)
        .field("Car5Stats", &M::Car5Stats)
        .field("Car2LockImg", &M::Car2LockImg)
        .field("Car3LockImg", &M::Car3LockImg)
        .field("Car4LockImg", &M::Car4LockImg)
        .field("Car5LockImg", &M::Car5LockImg)
        .field("Nav_1Obj", &M::Nav_1Obj)
        .field("Nav_2Obj", &M::Nav_2Obj)
        .field("Nav_3Obj", &M::Nav_3Obj)
        .field("Nav_4Obj", &M::Nav_4Obj)
        .field("Nav_5Obj", &M::Nav_5Obj)
        .field("point1Car1", &M::point1Car1)
        .field("point1Car2", &M::point1Car2)
        .field("point1Car3", &M::point1Car3)
        .field("point1Car4", &M::point1Car4)
        .field("point1Car5", &M::point1Car5)
        .field("point2Car1", &M::point2Car1)
        .field("point2Car2", &M::point2Car2)
        .field("point2Car3", &M::point2Car3)
        .field("point2Car4", &M::point2Car4)
        .field("point2Car5", &M::point2Car5)
        .readOnly("FirstTime", "bool", [](const M& m) { return Value(m.FirstTime); })
        .readOnly("RotVAlue", "int", [](const M& m) { return Value(m.RotVAlue); })
        .field("CAR1p1Wheel1", &M::CAR1p1Wheel1)
        .field("CAR1p1Wheel2", &M::CAR1p1Wheel2)
        .field("CAR1p1Wheel3", &M::CAR1p1Wheel3)
        .field("CAR1p1Wheel4", &M::CAR1p1Wheel4)
        .field("CAR1p2Wheel1", &M::CAR1p2Wheel1)
        .field("CAR1p2Wheel2", &M::CAR1p2Wheel2)
        .field("CAR1p2Wheel3", &M::CAR1p2Wheel3)
        .field("CAR1p2Wheel4", &M::CAR1p2Wheel4)
        .field("CAR2p1Wheel1", &M::CAR2p1Wheel1)
        .field("CAR2p1Wheel2", &M::CAR2p1Wheel2)
        .field("CAR2p1Wheel3", &M::CAR2p1Wheel3)
        .field("CAR2p1Wheel4", &M::CAR2p1Wheel4)
        .field("CAR2p2Wheel1", &M::CAR2p2Wheel1)
        .field("CAR2p2Wheel2", &M::CAR2p2Wheel2)
        .field("CAR2p2Wheel3", &M::CAR2p2Wheel3)
        .field("CAR2p2Wheel4", &M::CAR2p2Wheel4)
        .field("CAR3p1Wheel1", &M::CAR3p1Wheel1)
        .field("CAR3p1Wheel2", &M::CAR3p1Wheel2)
        .field("CAR3p1Wheel3", &M::CAR3p1Wheel3)
        .field("CAR3p2Wheel1", &M::CAR3p2Wheel1)
        .field("CAR3p2Wheel2", &M::CAR3p2Wheel2)
        .field("CAR3p2Wheel3", &M::CAR3p2Wheel3)
        .field("CAR4p1Wheel1", &M::CAR4p1Wheel1)
        .field("CAR4p1Wheel2", &M::CAR4p1Wheel2)
        .field("CAR4p1Wheel3", &M::CAR4p1Wheel3)
        .field("CAR4p1Wheel4", &M::CAR4p1Wheel4)
        .field("CAR4p2Wheel1", &M::CAR4p2Wheel1)
        .field("CAR4p2Wheel2", &M::CAR4p2Wheel2)
        .field("CAR4p2Wheel3", &M::CAR4p2Wheel3)
        .field("CAR4p2Wheel4", &M::CAR4p2Wheel4)
        .field("CAR5p1Wheel1", &M::CAR5p1Wheel1)
        .field("CAR5p1Wheel2", &M::CAR5p1Wheel2)
        .field("CAR5p1Wheel3", &M::CAR5p1Wheel3)
        .field("CAR5p1Wheel4", &M::CAR5p1Wheel4)
        .field("CAR5p2Wheel1", &M::CAR5p2Wheel1)
        .field("CAR5p2Wheel2", &M::CAR5p2Wheel2)
        .field("CAR5p2Wheel3", &M::CAR5p2Wheel3)
        .field("CAR5p2Wheel4", &M::CAR5p2Wheel4)
        .field("CanNavigate", &M::CanNavigate);
    b.op("OnRightKeyPressed", &M::OnRightKeyPressed)
        .op("OnLeftKeyPressed", &M::OnLeftKeyPressed)
        .op("OnPurchaseButtonPressed", &M::OnPurchaseButtonPressed)
        .op("LoadMenu", &M::LoadMenu)
        .op("LoadShopScene", &M::LoadShopScene)
        .op("LoadLevelSelectionScene", &M::LoadLevelSelectionScene)
        .op("LoadLevelAsyn", &M::LoadLevelAsyn)
        .op("ShowNav1Objects", &M::ShowNav1Objects)
        .op("ShowNav2Objects", &M::ShowNav2Objects)
        .op("ShowNav3Objects", &M::ShowNav3Objects)
        .op("ShowNav4Objects", &M::ShowNav4Objects)
        .op("ShowNav5Objects", &M::ShowNav5Objects)
        .op("EnableNavigation", &M::EnableNavigation);
}

std::array<Handle<GameObject>*, M::kCars> ShopManager::backgrounds() {
    return {&Nav1Bck, &Nav2Bck, &Nav3Bck, &Nav4Bck, &Nav5Bck};
}

std::array<Handle<GameObject>*, M::kCars> ShopManager::statsPanels() {
    return {&Car1Stats, &Car2Stats, &Car3Stats, &Car4Stats, &Car5Stats};
}

std::array<Handle<GameObject>*, M::kCars> ShopManager::lockPictures() {
    // Car 1 is never locked, so its slot is null; setActive accepts that, which lets callers loop
    // over all the slots.
    return {nullptr, &Car2LockImg, &Car3LockImg, &Car4LockImg, &Car5LockImg};
}

std::array<Handle<GameObject>*, M::kCars> ShopManager::pointModels(int point) {
    // A point other than 1 is taken as point 2.
    if (point == 1) return {&point1Car1, &point1Car2, &point1Car3, &point1Car4, &point1Car5};
    return {&point2Car1, &point2Car2, &point2Car3, &point2Car4, &point2Car5};
}

Handle<WheelRotatorShop>* ShopManager::wheel(int car, int point, int index) {
    if (car < 1 || car > kCars || point < 1 || point > 2 || index < 1 || index > kWheels)
        return nullptr;
    // Car 3 at point 2 is row (3 - 1) * 2 + 2 - 1 = 5. The range check above must come first, as
    // the table is indexed without one.
    const WheelSlot slot = kWheelSlots[(car - 1) * 2 + point - 1][index - 1];
    // The table holds member pointers, so the slot is applied to this shop to get the address of
    // its own handle.
    return slot ? &(this->*slot) : nullptr;
}

int ShopManager::shownCar() const {
    const bool flags[] = {Nav_1Obj, Nav_2Obj, Nav_3Obj, Nav_4Obj, Nav_5Obj};
    // The first flag set wins; showCar leaves exactly one set for a valid car, and 0 means none
    // is.
    for (int i = 0; i < kCars; ++i)
        if (flags[i]) return i + 1;
    return 0;
}

void ShopManager::onFirstFrame() {
    // The scaled waits in placeCars depend on the time scale, so it is put to 1 before the first
    // showCar.
    runtime().time.setTimeScale(1);
    for (Handle<GameObject>* lock : lockPictures()) setActive(lock, false);
    const int stored = runtime().store.getInt("OPPONENT_CAR");
    // A stored 0 means no choice yet and opens on car 1. A value outside 0 to kCars calls nothing,
    // so the flags and panels stay as they were.
    if (stored == 0 || stored == 1)
        showCar(1);
    else if (stored >= 2 && stored <= kCars)
        showCar(stored);
}

void ShopManager::onFrame() {
    Runtime& rt = runtime();
    if (Text* cash = CashTExt.get()) cash->text = std::to_string(rt.store.getInt("TOTAL_CASH"));
    if (rt.input.keyDown(Key::Escape)) LoadMenu();
    // Right takes precedence when both keys go down in the same frame, so at most one step is
    // made.
    if (rt.input.keyDown(Key::Right))
        OnRightKeyPressed();
    else if (rt.input.keyDown(Key::Left))
        OnLeftKeyPressed();
    showLoadReadout(loading_obj, LoadingText.get(), "", "%");
}

void ShopManager::showCar(int car) {
    bool* flags[] = {&Nav_1Obj, &Nav_2Obj, &Nav_3Obj, &Nav_4Obj, &Nav_5Obj};
    // These flags are what shownCar reads, so they must be set for the next browse to start from
    // the right car.
    for (int i = 0; i < kCars; ++i) *flags[i] = i + 1 == car;
    showOnly(backgrounds(), car);
    showOnly(statsPanels(), car);

    // The pause counts from the last change of car, not from the first of several.
    CanNavigate = false;
    // A call still pending from an earlier change would open navigation too soon: with changes at
    // 0 s and 1 s, it would open at 2 s instead of 3 s.
    cancelScheduled("EnableNavigation");
    schedule("EnableNavigation", 2);

    // The car comes round on the point that turns towards the player; the next one is set on
    // the point turning away, ready for the following turn.
    const bool fromStart = RotVAlue == 0;
    if (auto* anim = object().get<Animation>())
        anim->crossFade(fromStart ? "CarRotating" : "CarRotating2", 0.01f);
    // Flips between 0 and 180 so that successive calls use the two animations and the two points
    // in turn: from 0 the car goes on point 2, from 180 on point 1. It flips even when there is no
    // Animation, and the point is still worked out from the earlier value.
    RotVAlue = fromStart ? 180 : 0;
    startSequence(placeCars(car, fromStart ? 2 : 1));

    showOwnership(car);
}

// The numbers are taken by value because the coroutine goes on after showCar has returned. It
// finishes after about half a second, well inside the two-second hold on browsing, so two runs
// started by browsing do not overlap.
Sequence ShopManager::placeCars(int shown, int point) {
    co_await waitScaled(0.05);
    putCarAt(shown, point);
    co_await waitScaled(0.45);
    // Until this step the other point keeps its earlier car, which stays in view as it turns away.
    // Showing car 5 on point 2 puts car 1 on point 1 here. The guess is for a step to the right;
    // after a step to the left, the first placement of the next run replaces it.
    putCarAt(wrapCar(shown + 1), point == 1 ? 2 : 1);
}

void ShopManager::putCarAt(int car, int point) {
    showOnly(pointModels(point), car);
}

void ShopManager::showOwnership(int car) {
    SettingsStore& s = runtime().store;
    // Car 1 is owned from the start, so it is selected without looking up a key.
    if (car == 1) {
        showPurchasable(false, 0);
        s.setInt("OPPONENT_CAR", 1);
        return;
    }
    const int owned = s.getInt(ownershipKey(car));
    // A locked car leaves OPPONENT_CAR alone, so looking at it does not lose the last owned
    // choice. A stored value other than 0 or 1 changes nothing, and the controls stay as the
    // previous car left them.
    if (owned == 0) {
        showPurchasable(true, car);
    } else if (owned == 1) {
        showPurchasable(false, 0);
        s.setInt("OPPONENT_CAR", car);
    }
}

void ShopManager::showPurchasable(bool locked, int lockedCar) {
    // The two buttons are opposites: the player can go on with an owned car or buy a locked one,
    // not both at once.
    setActive(&PurchaseButton, locked);
    setActive(&NextButton, !locked);
    // A lockedCar of 0 clears all the lock pictures.
    showOnly(lockPictures(), lockedCar);
}

void ShopManager::browse(int step) {
    // Key presses during the hold are dropped, not queued.
    if (!CanNavigate) return;
    const int car = shownCar();
    if (car == 0) return;
    // From car 5 a step of 1 gives 6, which wraps to 1; from car 1 a step of -1 gives 0, which
    // wraps to 5.
    showCar(wrapCar(car + step));
}

void ShopManager::OnRightKeyPressed() {
    browse(1);
}

void ShopManager::OnLeftKeyPressed() {
    browse(-1);
}

// The background, not the flags, tells which car the button is under: it is what the player
// sees.
int ShopManager::carOnShowByBackground() {
    const auto backs = backgrounds();
    // Starts at 2 because car 1 is not for sale; 0 therefore means either car 1 or no background
    // showing.
    for (int car = 2; car <= kCars; ++car)
        if (activeInScene(*backs[static_cast<size_t>(car - 1)])) return car;
    return 0;
}

void ShopManager::OnPurchaseButtonPressed() {
    const int car = carOnShowByBackground();
    if (car == 0) return;
    // Ownership is not looked up here: the purchase relies on showPurchasable having hidden the
    // button for owned cars.
    SettingsStore& s = runtime().store;
    const int price = kPrices[static_cast<size_t>(car - 1)];
    const int wallet = s.getInt("TOTAL_CASH");
    // Having exactly the price is enough and leaves a wallet of 0.
    if (wallet < price) {
        runtime().log.write(refusalLine(car));
        // Off and on again, so a notice already up starts over.
        setActive(&InsuffCashImg, false);
        setActive(&InsuffCashImg, true);
        return;
    }
    s.setInt("TOTAL_CASH", wallet - price);
    showPurchasable(false, 0);
    // Storing 1 is what showOwnership reads on later visits; the car just bought also becomes the
    // selected one.
    s.setInt(ownershipKey(car), 1);
    s.setInt("OPPONENT_CAR", car);
}

void ShopManager::LoadMenu() {
    // Goes straight to the menu, without the loading objects or progress text used by the other
    // two scene changes.
    runtime().loadScene("DummyMenu");
}

void ShopManager::LoadShopScene() {
    LoadLevelAsyn("Shop");
}

void ShopManager::LoadLevelSelectionScene() {
    LoadLevelAsyn("LevelSelectionScene");
}

void ShopManager::LoadLevelAsyn(const std::string& name) {
    // The handle is kept so that onFrame can show its progress. If no load is started, an earlier
    // handle stays in place instead of being overwritten with an empty one.
    if (auto load = startSceneLoad(runtime(), name, LoadingObjects)) loading_obj = load;
}

}  // namespace qv
