/*
 * Recomputes the wanted state from the store each frame and touches the target only when it
 * differs.
 */
#include "game/ui/StoreSwitch.hpp"

namespace qv {

void StoreSwitch::describe(SchemaBuilder<StoreSwitch>& b) {
    b.field("Target", &StoreSwitch::Target)
        .field("Key", &StoreSwitch::Key)
        .field("ShowWhenSet", &StoreSwitch::ShowWhenSet);
}

void StoreSwitch::onFrame() {
    GameObject* target = Target.get();
    if (!target || Key.empty()) return;
    const SettingsStore& s = runtime().store;
    // The key may hold either type, so both readings are tried.
    const bool set = s.getInt(Key, 0) == 1 || s.getFloat(Key, 0) > 0;
    if (!set && !ShowWhenSet) return;
    // Past the return above, a false ShowWhenSet can only give false here, so that mode never
    // shows the target.
    const bool show = set == ShowWhenSet;
    if (target->activeSelf() != show) target->setActive(show);
}

}  // namespace qv
