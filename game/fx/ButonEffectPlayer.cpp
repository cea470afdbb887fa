/*
 * Plays the named clip after one full interval and again after each further one: PlayAnim
 * schedules its own next call, even when the object has no Animation.
 */
#include "game/fx/ButonEffectPlayer.hpp"

#include "engine/animation.hpp"

namespace qv {

void ButonEffectPlayer::describe(SchemaBuilder<ButonEffectPlayer>& b) {
    b.field("animName", &ButonEffectPlayer::animName)
        .field("EffectOuccrenceTime", &ButonEffectPlayer::EffectOuccrenceTime)
        .op("PlayAnim", &ButonEffectPlayer::PlayAnim);
}

void ButonEffectPlayer::onFirstFrame() {
    schedule("PlayAnim", EffectOuccrenceTime);
}

void ButonEffectPlayer::PlayAnim() {
    if (Animation* a = object().get<Animation>()) a->crossFade(animName, kFadeSeconds);
    schedule("PlayAnim", EffectOuccrenceTime);
}

}  // namespace qv
