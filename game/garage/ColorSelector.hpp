#pragma once
// Paints a car with the first of its four colours when it first shows.
#include "engine/runtime.hpp"

namespace qv {

class ColorSelector : public ComponentOf<ColorSelector> {
public:
    static constexpr std::string_view kTypeName = "ColorSelector";
    static void describe(SchemaBuilder<ColorSelector>& b);

    Handle<GameObject> MyCar;
    Color Color1{1, 1, 1, 1}, Color2{1, 1, 1, 1}, Color3{1, 1, 1, 1}, Color4{1, 1, 1, 1};

    void onFirstFrame() override;
};

}  // namespace qv
