/*
 * Writes the collected stars against the level's total every frame. The total comes from a counter
 * looked up once, on the first frame, while the collected number is read fresh from the store.
 * Without a counter the label keeps its text.
 */
#include "game/items/StarsCollectes.hpp"

namespace qv {

LapCounterObjectiveMode* objectiveCounter(Runtime& rt) {
    GameObject* obj = rt.find("Lap Counter");
    return obj ? obj->get<LapCounterObjectiveMode>() : nullptr;
}

void writeOutOf(const Handle<GameObject>& label, int count, int total) {
    const GameObject* obj = label.get();
    // A count of 3 and a total of 5 read "3 out of 5".
    if (Text* t = obj ? obj->get<Text>() : nullptr)
        t->text = std::to_string(count) + " out of " + std::to_string(total);
}

void StarsCollectes::describe(SchemaBuilder<StarsCollectes>& b) {
    b.field("Stars", &StarsCollectes::Stars).field("total", &StarsCollectes::total);
}

void StarsCollectes::onFirstFrame() {
    total = objectiveCounter(runtime());
    Stars = &object();
}

void StarsCollectes::onFrame() {
    if (const LapCounterObjectiveMode* t = total.get())
        writeOutOf(Stars, runtime().store.getInt("Stars"), t->totalStars);
}

}  // namespace qv
