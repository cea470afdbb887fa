#pragma once
// Shows or hides a scene object by a key of the store, checked every frame: a mark on a level
// the player has won, a hint that only makes sense while something is still locked.
#include <string>

#include "engine/runtime.hpp"

namespace qv {

class StoreSwitch : public ComponentOf<StoreSwitch> {
public:
    static constexpr std::string_view kTypeName = "StoreSwitch";
    static void describe(SchemaBuilder<StoreSwitch>& b);

    Handle<GameObject> Target;
    std::string Key;  // set: an int of 1 or a float above 0
    // true: shown exactly while the key is set. false: hidden once it is set, and until then
    // left to whoever else shows and hides it.
    bool ShowWhenSet = true;

    void onFrame() override;
};

}  // namespace qv
