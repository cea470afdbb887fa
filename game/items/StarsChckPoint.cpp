/*
 * Turns trigger entries into two running counts in the settings store, picking the count by the
 * tag of the object touched and then destroying that object. Both counts are zeroed on the first
 * frame, so values stored earlier do not carry over. Objects with other tags are left alone.
 */
#include "game/items/StarsChckPoint.hpp"

#include "engine/animation.hpp"
#include "engine/collider.hpp"

namespace qv {

void StarsChckPoint::describe(SchemaBuilder<StarsChckPoint>& b) {
    b.field("Source", &StarsChckPoint::Source).field("PickUpSound", &StarsChckPoint::PickUpSound);
}

void StarsChckPoint::onFirstFrame() {
    GoUp = {0, 10, 0};
    SettingsStore& s = runtime().store;
    s.setInt("Stars", 0);
    s.setInt("CheckPoints", 0);
    Source = object().get<AudioSource>();
}

void StarsChckPoint::pickUpSound() {
    if (AudioSource* src = Source.get()) src->playOneShot(PickUpSound, 1);
}

void StarsChckPoint::onTriggerEnter(Collider& other) {
    GameObject& thing = other.object();
    SettingsStore& s = runtime().store;
    if (thing.tag == "Star") {
        s.setInt("Stars", s.getInt("Stars") + 1);
        pickUpSound();
        // A star without an Animation is still counted and removed.
        if (Animation* anim = thing.get<Animation>()) anim->setEnabled(true);
        runtime().destroy(thing, kStarRemoveDelay);
        runtime().log.write("Star Collect");
    } else if (thing.tag == "CheckPoint") {
        s.setInt("CheckPoints", s.getInt("CheckPoints") + 1);
        pickUpSound();
        runtime().destroy(thing);
    }
}

}  // namespace qv
