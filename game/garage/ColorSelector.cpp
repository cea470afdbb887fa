#include "game/garage/ColorSelector.hpp"

#include "engine/render.hpp"

namespace qv {

void ColorSelector::describe(SchemaBuilder<ColorSelector>& b) {
    b.field("MyCar", &ColorSelector::MyCar)
        .field("Color1", &ColorSelector::Color1)
        .field("Color2", &ColorSelector::Color2)
        .field("Color3", &ColorSelector::Color3)
        .field("Color4", &ColorSelector::Color4);
}

// The other three colours are offered to the scene but never chosen.
void ColorSelector::onFirstFrame() {
    if (GameObject* car = MyCar.get())
        if (auto* r = car->get<MeshRenderer>()) r->color = Color1;
}

}  // namespace qv
