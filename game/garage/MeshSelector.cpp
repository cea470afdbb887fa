/*
 * Picks one of eight objects at random and leaves the others off, on enabling and again on the
 * first frame.
 */
#include "game/garage/MeshSelector.hpp"

namespace qv {

void MeshSelector::describe(SchemaBuilder<MeshSelector>& b) {
    b.field("Color1", &MeshSelector::Color1)
        .field("Color2", &MeshSelector::Color2)
        .field("Color3", &MeshSelector::Color3)
        .field("Color4", &MeshSelector::Color4)
        .field("Color5", &MeshSelector::Color5)
        .field("Color6", &MeshSelector::Color6)
        .field("Color7", &MeshSelector::Color7)
        .field("Color8", &MeshSelector::Color8);
}

void MeshSelector::onEnable() {
    pickOne();
}

void MeshSelector::onFirstFrame() {
    pickOne();
}

void MeshSelector::pickOne() {
    Handle<GameObject>* variants[] = {&Color1, &Color2, &Color3, &Color4,
                                      &Color5, &Color6, &Color7, &Color8};
    // All are switched off first, so the variant from an earlier draw cannot stay visible beside
    // the new one.
    for (Handle<GameObject>* v : variants)
        if (GameObject* o = v->get()) o->setActive(false);
    // The index must stay within 0 to 7, the slots of variants; the same one may be drawn twice
    // running.
    const int chosen = runtime().random.range(0, 8);
    if (GameObject* o = variants[chosen]->get()) o->setActive(true);
}

}  // namespace qv
