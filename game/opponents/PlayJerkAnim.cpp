/*
 * Splits the request from the playing: PlayJerkAnimm schedules PlayJerkAn by name, and only then
 * is the Animation looked up, with nothing played if there is none.
 */
#include "game/opponents/PlayJerkAnim.hpp"

#include "engine/animation.hpp"

namespace qv {

void PlayJerkAnim::describe(SchemaBuilder<PlayJerkAnim>& b) {
    b.field("animationName", &PlayJerkAnim::animationName)
        .field("animPlayTime", &PlayJerkAnim::animPlayTime)
        .op("PlayJerkAnimm", &PlayJerkAnim::PlayJerkAnimm)
        .op("PlayJerkAn", &PlayJerkAnim::PlayJerkAn);
}

void PlayJerkAnim::PlayJerkAn() {
    if (auto* anim = object().get<Animation>()) anim->play(animationName);
}

}  // namespace qv
