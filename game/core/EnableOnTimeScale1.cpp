/*
 * Switches both rods off and on again for each counted click, while ds only hides them; the count
 * lives in the runtime's globals, so it outlasts a scene.
 */
#include "game/core/EnableOnTimeScale1.hpp"

namespace qv {

void EnableOnTimeScale1::describe(SchemaBuilder<EnableOnTimeScale1>& b) {
    b.field("Rod1", &EnableOnTimeScale1::Rod1)
        .field("Rod2", &EnableOnTimeScale1::Rod2)
        .readOnly("ClickNumber", "int",
                  [](const EnableOnTimeScale1& c) { return Value(c.ClickNumber()); })
        .op("ds", &EnableOnTimeScale1::ds)
        .op("OnAdClicked", &EnableOnTimeScale1::OnAdClicked);
}

void EnableOnTimeScale1::showRods(bool on) {
    for (const Handle<GameObject>* rod : {&Rod1, &Rod2})
        if (GameObject* o = rod->get()) o->setActive(on);
}

void EnableOnTimeScale1::ds() {
    showRods(false);
}

void EnableOnTimeScale1::OnAdClicked() {
    int& clicks = ClickNumber();
    // The count starts at 1, so clicks at 1 to 5 pass and the sixth finds 6 and stops.
    if (clicks > 5) return;
    ++clicks;
    showRods(false);
    showRods(true);
}

}  // namespace qv
