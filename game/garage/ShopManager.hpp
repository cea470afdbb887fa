#pragma once
// The garage: five cars on a two-point turntable, browsed one at a time. An owned car becomes
// the one driven in the levels as soon as it comes on show; a locked one is bought with the
// wallet. Also the wallet read-out and the ways out to the menu and to level selection.
#include <array>
#include <memory>
#include <string>

#include "engine/runtime.hpp"
#include "engine/sequence.hpp"
#include "engine/ui.hpp"
#include "game/garage/WheelRotatorShop.hpp"

namespace qv {

class ShopManager : public ComponentOf<ShopManager> {
public:
    static constexpr std::string_view kTypeName = "ShopManager";
    static void describe(SchemaBuilder<ShopManager>& b);

    static constexpr int kCars = 5;
    static constexpr int kWheels = 4;
    // Wallet cash each car costs; car 1 is free and always owned.
    static constexpr std::array<int, kCars> kPrices = {0, 20000, 50000, 100000, 175000};
    static std::string ownershipKey(int car);  // empty for car 1
    static std::string refusalLine(int car);   // logged when the wallet is short

    Handle<GameObject> NextButton;
    Handle<GameObject> PurchaseButton;
    Handle<Text> CashTExt;
    Handle<GameObject> InsuffCashImg;
    Handle<Text> LoadingText;
    Handle<GameObject> LoadingObjects;
    Handle<GameObject> Nav1Bck, Nav2Bck, Nav3Bck, Nav4Bck, Nav5Bck;
    Handle<GameObject> Car1Stats, Car2Stats, Car3Stats, Car4Stats, Car5Stats;
    Handle<GameObject> Car2LockImg, Car3LockImg, Car4LockImg, Car5LockImg;
    bool Nav_1Obj = false, Nav_2Obj = false, Nav_3Obj = false, Nav_4Obj = false, Nav_5Obj = false;
    Handle<GameObject> point1Car1, point1Car2, point1Car3, point1Car4, point1Car5;
    Handle<GameObject> point2Car1, point2Car2, point2Car3, point2Car4, point2Car5;
    Handle<WheelRotatorShop> CAR1p1Wheel1, CAR1p1Wheel2, CAR1p1Wheel3, CAR1p1Wheel4;
    Handle<WheelRotatorShop> CAR1p2Wheel1, CAR1p2Wheel2, CAR1p2Wheel3, CAR1p2Wheel4;
    Handle<WheelRotatorShop> CAR2p1Wheel1, CAR2p1Wheel2, CAR2p1Wheel3, CAR2p1Wheel4;
    Handle<WheelRotatorShop> CAR2p2Wheel1, CAR2p2Wheel2, CAR2p2Wheel3, CAR2p2Wheel4;
    Handle<WheelRotatorShop> CAR3p1Wheel1, CAR3p1Wheel2, CAR3p1Wheel3;
    Handle<WheelRotatorShop> CAR3p2Wheel1, CAR3p2Wheel2, CAR3p2Wheel3;
    Handle<WheelRotatorShop> CAR4p1Wheel1, CAR4p1Wheel2, CAR4p1Wheel3, CAR4p1Wheel4;
    Handle<WheelRotatorShop> CAR4p2Wheel1, CAR4p2Wheel2, CAR4p2Wheel3, CAR4p2Wheel4;
    Handle<WheelRotatorShop> CAR5p1Wheel1, CAR5p1Wheel2, CAR5p1Wheel3, CAR5p1Wheel4;
    Handle<WheelRotatorShop> CAR5p2Wheel1, CAR5p2Wheel2, CAR5p2Wheel3, CAR5p2Wheel4;
    bool CanNavigate = false;

    void onFirstFrame() override;
    void onFrame() override;

    void OnRightKeyPressed();
    void OnLeftKeyPressed();
    void OnPurchaseButtonPressed();
    void LoadMenu();
    void LoadShopScene();
    void LoadLevelSelectionScene();
    void LoadLevelAsyn(const std::string& name);
    void ShowNav1Objects() { showCar(1); }
    void ShowNav2Objects() { showCar(2); }
    void ShowNav3Objects() { showCar(3); }
    void ShowNav4Objects() { showCar(4); }
    void ShowNav5Objects() { showCar(5); }
    void EnableNavigation() { CanNavigate = true; }

    // Scene wiring: the slots of one kind, car 1 first.
    std::array<Handle<GameObject>*, kCars> backgrounds();
    std::array<Handle<GameObject>*, kCars> statsPanels();
    std::array<Handle<GameObject>*, kCars> lockPictures();          // car 1 has none: null
    std::array<Handle<GameObject>*, kCars> pointModels(int point);  // point 1 or 2
    // Null for the fourth wheel of car 3, which has three.
    Handle<WheelRotatorShop>* wheel(int car, int point, int index);

    int shownCar() const;  // the first car whose flag is set, 0 when none is
    int turntableAngle() const { return RotVAlue; }

private:
    std::shared_ptr<AsyncLoad> loading_obj;
    bool FirstTime = true;
    int RotVAlue = 0;

    void showCar(int car);
    void browse(int step);
    Sequence placeCars(int shown, int point);
    void putCarAt(int car, int point);
    void showOwnership(int car);
    void showPurchasable(bool locked, int lockedCar);
    int carOnShowByBackground();
};

}  // namespace qv
