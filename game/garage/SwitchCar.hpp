#pragma once
// Shows one of nine cars at a time; a button steps to the next.
#include "engine/runtime.hpp"

namespace qv {

class SwitchCar : public ComponentOf<SwitchCar> {
public:
    static constexpr std::string_view kTypeName = "SwitchCar";
    static void describe(SchemaBuilder<SwitchCar>& b);

    static constexpr int kCars = 9;

    Handle<GameObject> Car1, Car2, Car3, Car4, Car5, Car6, Car7, Car8, Car9;
    int CarNumber = 1;

    void onFirstFrame() override;
    void switchCar();  // the next car, the last wrapping to the first
    void ShowCar1() { showOnly(1); }
    void ShowCar2() { showOnly(2); }
    void ShowCar3() { showOnly(3); }
    void ShowCar4() { showOnly(4); }
    void ShowCar5() { showOnly(5); }
    void ShowCar6() { showOnly(6); }
    void ShowCar7() { showOnly(7); }
    void ShowCar8() { showOnly(8); }
    void ShowCar9() { showOnly(9); }

private:
    void showOnly(int car);
};

}  // namespace qv
