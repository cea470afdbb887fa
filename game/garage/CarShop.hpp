#pragma once
// The four-car garage: eight display views (each car has one reached going forward and one
// going back), a free car 2 for watching a video, and cheaper prices than the turntable shop.
// It forgets the stored selection when it opens and selects again from what is shown.
#include <array>
#include <string>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class CarShop : public ComponentOf<CarShop> {
public:
    static constexpr std::string_view kTypeName = "CarShop";
    static void describe(SchemaBuilder<CarShop>& b);

    static constexpr int kCars = 4;
    static constexpr std::array<int, kCars> kPrices = {0, 10000, 20000, 50000};
    static constexpr std::array<int, kCars> kForwardView = {0, 1, 2, 3};
    static constexpr std::array<int, kCars> kBackwardView = {5, 6, 7, 4};

    Handle<GameObject> getFree;
    Handle<Text> CashTExt;
    Handle<GameObject> InsuffCashImg;
    std::vector<Handle<GameObject>> cars = std::vector<Handle<GameObject>>(8);
    Handle<GameObject> car1Stats, car2Stats, car3Stats, car4Stats;
    Handle<GameObject> Car2LockImg, Car3LockImg, Car4LockImg;
    Handle<GameObject> NextBtn;
    Handle<GameObject> PurchaseButton;

    void onFirstFrame() override;
    void onFrame() override;

    void NextCarButton();
    void PreviousCarButton();
    void OnPurchaseButtonPressed();
    void Car2Unlock();
    void MainMenu();
    void WatchVideo();

    int displayedCar() const;  // 1 to 4 by the first active view; 0 when none is

private:
    int counter = 0;
    bool Once = false;

    void show(int car, bool forward);
    void selectOwned(int car);
    std::array<Handle<GameObject>*, kCars> statsPanels();
    std::array<Handle<GameObject>*, kCars> lockPictures();  // car 1 has none: null
};

}  // namespace qv
