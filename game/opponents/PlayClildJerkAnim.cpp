/*
 * Relays onEnable to PJA, which waits its own animPlayTime before playing; an empty PJA is
 * skipped.
 */
#include "game/opponents/PlayClildJerkAnim.hpp"

namespace qv {

void PlayClildJerkAnim::describe(SchemaBuilder<PlayClildJerkAnim>& b) {
    b.field("PJA", &PlayClildJerkAnim::PJA);
}

void PlayClildJerkAnim::onEnable() {
    if (PlayJerkAnim* p = PJA.get()) p->PlayJerkAnimm();
}

}  // namespace qv
