#pragma once
// The menu's cars: on from second 1 to second 5, off for a second, and so on every five.
#include "engine/runtime.hpp"

namespace qv {

class MenuCars : public ComponentOf<MenuCars> {
public:
    static constexpr std::string_view kTypeName = "MenuCars";
    static void describe(SchemaBuilder<MenuCars>& b);

    Handle<GameObject> Cars;

    void onFirstFrame() override;
    void MenuCarOn();
    void MenuCarOff();
};

}  // namespace qv
