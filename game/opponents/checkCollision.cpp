/*
 * Starts a rush when this object's trigger meets another opponent's collider. The owning
 * Opponent_AI is found once, on the first frame, the other one at each touch. Both must have their
 * child shown, which leaves out opponents already hidden by a rush or a run to the start.
 */
#include "game/opponents/checkCollision.hpp"

namespace qv {

namespace {

// Begins at the object itself and then climbs, so the nearest holder wins.
template <class T>
T* inParents(GameObject* o) {
    for (; o; o = o->parent())
        if (T* c = o->get<T>()) return c;
    return nullptr;
}

Component* namedInParents(GameObject* o, std::string_view type) {
    for (; o; o = o->parent())
        if (Component* c = o->component(type)) return c;
    return nullptr;
}

// An opponent without a child counts as hidden.
bool shown(const Opponent_AI& ai) {
    const GameObject* c = ai.child.get();
    return c && c->activeInHierarchy();
}

}  // namespace

void checkCollision::describe(SchemaBuilder<checkCollision>& b) {
    b.field("OAI", &checkCollision::OAI).field("OSC", &checkCollision::OSC);
}

void checkCollision::onFirstFrame() {
    OAI = inParents<Opponent_AI>(&object());
    OSC.target = namedInParents(&object(), OpponentSpeedChangerKind::kTypeName);
}

void checkCollision::onTriggerEnter(Collider& other) {
    GameObject& touched = other.object();
    if (touched.tag != "Opponent" || !OAI) return;
    const Opponent_AI* theirs = inParents<Opponent_AI>(&touched);
    if (!theirs || theirs == OAI.get()) return;  // its own car's collider
    if (!shown(*OAI) || !shown(*theirs)) return;
    // Twice, as the game always has: the earlier of the two random ends finishes the rush.
    OAI->changePosition();
    OAI->changePosition();
}

}  // namespace qv
