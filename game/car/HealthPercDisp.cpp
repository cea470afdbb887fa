/*
 * Turns the bar's fill into label text every frame, with the scene name choosing how the number is
 * rounded.
 */
#include "game/car/HealthPercDisp.hpp"

#include <cmath>
#include <string>

namespace qv {

void HealthPercDisp::describe(SchemaBuilder<HealthPercDisp>& b) {
    b.field("HealtText", &HealthPercDisp::HealtText).field("HealBar", &HealthPercDisp::HealBar);
}

namespace {

// Nearest integer, halves to the even neighbour (the default floating-point rounding mode).
int roundEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

std::optional<int> HealthPercDisp::percent(std::string_view scene, float fill) {
    // At a fill of 0.25 this rule gives 20, because 2.5 rounds to the even 2. At 0.999 the
    // truncating rule below gives 99, the last one 100.
    if (scene == "Scene3" || scene == "Scene4") return roundEven(fill * 10) * 10;
    if (scene == "Scene2") return static_cast<int>(fill * 100);
    if (scene == "Scene1") return roundEven(fill * 100);
    return std::nullopt;
}

void HealthPercDisp::onFrame() {
    const Image* bar = HealBar.get();
    Text* text = HealtText.get();
    if (!bar || !text) return;
    if (const auto p = percent(runtime().sceneName(), bar->fillAmount))
        text->text = std::to_string(*p) + "%";
}

}  // namespace qv
