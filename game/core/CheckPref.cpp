/*
 * Rewrites the label from the store each frame, so changes show without any event.
 */
#include "game/core/CheckPref.hpp"

#include <string>

namespace qv {

void CheckPref::describe(SchemaBuilder<CheckPref>& b) {
    b.field("Pref", &CheckPref::Pref);
}

void CheckPref::onFrame() {
    if (Text* t = Pref.get()) t->text = std::to_string(runtime().store.getInt("CAN_SHOW_ADS"));
}

}  // namespace qv
