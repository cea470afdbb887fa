/*
 * Runs a garage in which the car on show is worked out from the active display view rather than
 * kept in a variable. The arrow keys and buttons ask displayedCar where they are, then show
 * switches the views, stats panels and purchase controls for the neighbouring car. An owned car
 * goes through selectOwned, which stores it as OPPONENT_CAR; a locked one leaves the stored choice
 * alone. Purchases and the car 2 unlock write the same stored keys that show reads later, so the
 * settings store carries ownership between visits.
 */
#include "game/garage/CarShop.hpp"

#include "game/ads/adsManagerInstance.hpp"

namespace qv {

namespace {
using C = CarShop;

void setActive(const Handle<GameObject>* obj, bool on) {
    if (!obj) return;
    if (GameObject* o = obj->get()) o->setActive(on);
}

std::string ownershipKey(int car) {
    // Despite the ending of the key, a stored 1 means the car is owned and 0 means it is still
    // locked.
    return "IS_CAR" + std::to_string(car) + "_LOCKED";
}
}  // namespace

void CarShop::describe(SchemaBuilder<CarShop>& b) {
    b.field("getFree", &C::getFree)
        .field("CashTExt", &C::CashTExt)
        .field("InsuffCashImg", &C::InsuffCashImg)
        .field("cars", &C::cars)
        .readOnly("counter", "int", [](const C& c) { return Value(c.counter); })
        .field("car1Stats", &C::car1Stats)
        .field("car2Stats", &C::car2Stats)
        .field("car3Stats", &C::car3Stats)
        .field("car4Stats", &C::car4Stats)
        .field("Car2LockImg", &C::Car2LockImg)
        .field("Car3LockImg", &C::Car3LockImg)
        .field("Car4LockImg", &C::Car4LockImg)
        .field("NextBtn", &C::NextBtn)
        .field("PurchaseButton", &C::PurchaseButton)
        .readOnly("Once", "bool", [](const C& c) { return Value(c.Once); });
    b.op("NextCarButton", &C::NextCarButton)
        .op("PreviousCarButton", &C::PreviousCarButton)
        .op("OnPurchaseButtonPressed", &C::OnPurchaseButtonPressed)
        .op("Car2Unlock", &C::Car2Unlock)
        .op("MainMenu", &C::MainMenu)
        .op("WatchVideo", &C::WatchVideo);
}

std::array<Handle<GameObject>*, C::kCars> CarShop::statsPanels() {
    return {&car1Stats, &car2Stats, &car3Stats, &car4Stats};
}

std::array<Handle<GameObject>*, C::kCars> CarShop::lockPictures() {
    return {nullptr, &Car2LockImg, &Car3LockImg, &Car4LockImg};
}

int CarShop::displayedCar() const {
    // The list can be resized through its field, but just the first eight views map to cars. View
    // 6 matches the second entry of kBackwardView, so it gives car 2, as view 1 does through
    // kForwardView.
    for (size_t view = 0; view < cars.size() && view < 8; ++view) {
        const GameObject* o = cars[view].get();
        if (!o || !o->activeInHierarchy()) continue;
        for (int car = 0; car < kCars; ++car)
            if (kForwardView[static_cast<size_t>(car)] == static_cast<int>(view) ||
                kBackwardView[static_cast<size_t>(car)] == static_cast<int>(view))
                return car + 1;
    }
    return 0;
}

void CarShop::onFirstFrame() {
    Runtime& rt = runtime();
    // A stored 0 is the value that brings up the banner.
    if (rt.store.getInt("CAN_SHOW_ADS") == 0) callAdsManager(rt, "ShowBannerAd");
    rt.store.setInt("OPPONENT_CAR", 1);
    setActive(&getFree, false);
    callAdsManager(rt, "LogEvent", Value(std::string("Car Select Scene")));
}

void CarShop::onFrame() {
    Runtime& rt = runtime();
    // The key can turn to 1 while the shop is open, so it is polled here; Once keeps the unlock
    // from being repeated on later frames.
    if (rt.store.getInt("IS_CAR2_LOCKED") == 1 && !Once) {
        Car2Unlock();
        Once = true;
    }
    if (rt.input.key(Key::Escape)) MainMenu();
    if (Text* cash = CashTExt.get()) cash->text = std::to_string(rt.store.getInt("TOTAL_CASH"));
    if (rt.input.keyDown(Key::Right)) NextCarButton();
    if (rt.input.keyDown(Key::Left)) PreviousCarButton();
}

void CarShop::NextCarButton() {
    const int car = displayedCar();
    if (car == 0) return;
    // Wraps past the last car: 3 gives 4, and 4 gives 4 % 4 + 1 = 1.
    show(car % kCars + 1, true);
}

void CarShop::PreviousCarButton() {
    const int car = displayedCar();
    if (car == 0) return;
    // Adding kCars before the remainder keeps it from going negative: car 1 gives (1 + 4 - 2) % 4
    // + 1 = 4, and car 3 gives 2.
    show((car + kCars - 2) % kCars + 1, false);
}

void CarShop::show(int car, bool forward) {
    const size_t index = static_cast<size_t>(car - 1);
    // The same car has a different view for each direction: car 4 is view 3 going forward and view
    // 4 going back.
    const int target = forward ? kForwardView[index] : kBackwardView[index];
    for (size_t view = 0; view < cars.size(); ++view)
        setActive(&cars[view], static_cast<int>(view) == target);
    const auto stats = statsPanels();
    for (size_t i = 0; i < stats.size(); ++i) setActive(stats[i], i == index);

    // Car 1 has no ownership key and counts as owned.
    if (car == 1) {
        selectOwned(1);
        return;
    }
    // A value other than 0 or 1 changes neither the buttons, the lock pictures nor the stored
    // selection.
    const int owned = runtime().store.getInt(ownershipKey(car));
    if (owned == 1) {
        selectOwned(car);
    } else if (owned == 0) {
        const auto locks = lockPictures();
        for (size_t i = 0; i < locks.size(); ++i) setActive(locks[i], i == index);
        setActive(&NextBtn, false);
        setActive(&PurchaseButton, true);
        // The offer is not withdrawn if the player moves on before it shows.
        if (car == 2)
            schedule("WatchVideo", 2);
        else
            setActive(&getFree, false);
    }
}

void CarShop::selectOwned(int car) {
    for (Handle<GameObject>* lock : lockPictures()) setActive(lock, false);
    setActive(&PurchaseButton, false);
    setActive(&NextBtn, true);
    runtime().store.setInt("OPPONENT_CAR", car);
    setActive(&getFree, false);
}

void CarShop::WatchVideo() {
    setActive(&getFree, true);
}

void CarShop::Car2Unlock() {
    // Acts just while car 2 is on show, since it changes the shared buttons and the selection. If
    // another car is showing, selectOwned does the same work once the player reaches car 2.
    if (displayedCar() != 2) return;
    runtime().store.setInt("IS_CAR2_LOCKED", 1);
    setActive(&Car2LockImg, false);
    setActive(&InsuffCashImg, false);
    setActive(&NextBtn, true);
    setActive(&PurchaseButton, false);
    runtime().store.setInt("OPPONENT_CAR", 2);
    setActive(&getFree, false);
}

void CarShop::OnPurchaseButtonPressed() {
    const int car = displayedCar();
    // Covers both no car on show (0) and car 1, which has no price to pay and no lock picture.
    if (car < 2) return;
    SettingsStore& s = runtime().store;
    const int price = kPrices[static_cast<size_t>(car - 1)];
    const int wallet = s.getInt("TOTAL_CASH");
    // A wallet equal to the price is enough: 10000 buys car 2 and leaves 0.
    if (wallet < price) {
        setActive(&InsuffCashImg, true);
        return;
    }
    s.setInt("TOTAL_CASH", wallet - price);
    s.setInt(ownershipKey(car), 1);
    setActive(lockPictures()[static_cast<size_t>(car - 1)], false);
    setActive(&InsuffCashImg, false);
    setActive(&NextBtn, true);
    setActive(&PurchaseButton, false);
    s.setInt("OPPONENT_CAR", car);
    if (car == 2) setActive(&getFree, false);
}

void CarShop::MainMenu() {
    runtime().loadScene("DummyMenu");
}

}  // namespace qv
