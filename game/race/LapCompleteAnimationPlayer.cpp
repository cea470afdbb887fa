/*
 * Plays camera clips through the Animation on its own object. The random lap clip gives way to a
 * running boost or slow motion, while the boost and slow clips skip that test and replace whatever
 * is playing.
 */
#include "game/race/LapCompleteAnimationPlayer.hpp"

namespace qv {

void LapCompleteAnimationPlayer::describe(SchemaBuilder<LapCompleteAnimationPlayer>& b) {
    b.field("test", &LapCompleteAnimationPlayer::test)
        .op("PlayRandomAnimation", &LapCompleteAnimationPlayer::PlayRandomAnimation)
        .op("PlayBoostCamAnim", &LapCompleteAnimationPlayer::PlayBoostCamAnim)
        .op("PlaySlowCamAnim", &LapCompleteAnimationPlayer::PlaySlowCamAnim);
}

bool LapCompleteAnimationPlayer::effectRunning() const {
    const SettingsStore& s = runtime().store;
    return s.getInt("MOTION_BLUR") != 0 || s.getInt("SLOW_EFFECT") != 0;
}

void LapCompleteAnimationPlayer::onFrame() {
    if (!test) return;
    // Cleared even when an effect is running, so a request made then is dropped, not kept for
    // later.
    test = false;
    if (!effectRunning()) PlayRandomAnimation();
}

void LapCompleteAnimationPlayer::PlayRandomAnimation() {
    // A boost or slow motion owns the camera while it runs.
    if (effectRunning()) return;
    Animation* anim = object().get<Animation>();
    // r must stay within 1 to 6 to fit the six entries: 3 picks LapCamAnim7HL. LapCamAnim1 and
    // LapCamAnim2 each fill two of the six places.
    const int r = runtime().random.range(1, 7);
    static constexpr const char* kClips[] = {"LapCamAnim1",     "LapCamAnim2", "LapCamAnim7HL",
                                             "LapCamAnim9RotR", "LapCamAnim1", "LapCamAnim2"};
    if (anim) anim->crossFade(kClips[r - 1], 0.01f);
    runtime().log.write(std::to_string(r));
}

void LapCompleteAnimationPlayer::restartAt(const char* clip, float speed) {
    Animation* anim = object().get<Animation>();
    if (!anim) return;
    anim->stop();
    anim->setSpeed(clip, speed);
    anim->crossFade(clip, 0.1f);
}

void LapCompleteAnimationPlayer::PlayBoostCamAnim() {
    restartAt("LapCamAnim2", 0.4f);
}
void LapCompleteAnimationPlayer::PlaySlowCamAnim() {
    restartAt("LapCamAnim1", 0.5f);
}

}  // namespace qv
