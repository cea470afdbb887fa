#pragma once
// Shows one of three cars at a time; a button steps to the next.
#include "engine/runtime.hpp"

namespace qv {

class SwitchCarSelected : public ComponentOf<SwitchCarSelected> {
public:
    static constexpr std::string_view kTypeName = "SwitchCarSelected";
    static void describe(SchemaBuilder<SwitchCarSelected>& b);

    static constexpr int kCars = 3;

    Handle<GameObject> Car1, Car2, Car3;
    int CarNumber = 1;

    void onFirstFrame() override;
    void switchCar();  // the next car, the last wrapping to the first
    void ShowCar1() { showOnly(1); }
    void ShowCar2() { showOnly(2); }
    void ShowCar3() { showOnly(3); }

private:
    void showOnly(int car);
};

}  // namespace qv
