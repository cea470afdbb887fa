#include "game/fx/AnimationPlayer.hpp"

#include "engine/animation.hpp"

namespace qv {

void AnimationPlayer::describe(SchemaBuilder<AnimationPlayer>& b) {
    b.op("buttonAnim", &AnimationPlayer::buttonAnim);
}

void AnimationPlayer::buttonAnim() {
    startSequence(playBoth());
}

Sequence AnimationPlayer::playBoth() {
    Animation* anim = object().get<Animation>();
    if (!anim) co_return;
    anim->play("RightButton");
    // The second clip waits for the first: played at once it would cut the first off unseen.
    co_await nextFrame();
    while (anim->isPlaying("RightButton")) co_await nextFrame();
    anim->play("LeftButton");
}

}  // namespace qv
