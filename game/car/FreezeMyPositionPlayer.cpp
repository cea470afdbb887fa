/*
 * Rewrites the local position each frame, so the object still travels with its parent, and
 * disables its mesh renderer when the crash component's once flag is set.
 */
#include "game/car/FreezeMyPositionPlayer.hpp"

#include "engine/render.hpp"

namespace qv {

void FreezeMyPositionPlayer::describe(SchemaBuilder<FreezeMyPositionPlayer>& b) {
    b.field("initialPosition", &FreezeMyPositionPlayer::initialPosition)
        .field("CC", &FreezeMyPositionPlayer::CC);
}

void FreezeMyPositionPlayer::onFrame() {
    transform().setLocalPosition(initialPosition);
    const CrashCar* crash = CC.get();
    if (crash && crash->once)
        if (auto* mesh = object().get<MeshRenderer>()) mesh->setEnabled(false);
}

}  // namespace qv
