/*
 * Drives the engine loop's volume and pitch each frame. CheckAndPlay picks the volume from stored
 * settings, then play_engine_sound maps the mover's speed to a pitch and divides it by val.
 * DecreasePitch raises val for a gear change and schedules itself again, so the single call from
 * onFirstFrame keeps the drops coming.
 */
#include "game/car/PlayerCarSoundManager.hpp"

#include <algorithm>

#include "engine/path_mover.hpp"

namespace qv {

void PlayerCarSoundManager::describe(SchemaBuilder<PlayerCarSoundManager>& b) {
    using Self = PlayerCarSoundManager;
    b.field("CarSound", &Self::CarSound)
        .field("MaxVolume", &Self::MaxVolume)
        .field("CarMinSpeed", &Self::CarMinSpeed)
        .field("CarMaxSpeed", &Self::CarMaxSpeed)
        .field("CarSoundMinPitch", &Self::CarSoundMinPitch)
        .field("CarSoundMaxPitch", &Self::CarSoundMaxPitch)
        .field("val", &Self::val)
        .op("CheckAndPlay", &Self::CheckAndPlay)
        .op("play_engine_sound", &Self::play_engine_sound)
        .op("DecreasePitch", &Self::DecreasePitch);
}

void PlayerCarSoundManager::onFirstFrame() {
    CheckAndPlay();
    schedule("DecreasePitch", 5);
}

void PlayerCarSoundManager::afterFrame() {
    CheckAndPlay();
    play_engine_sound();
}

void PlayerCarSoundManager::CheckAndPlay() {
    AudioSource* source = CarSound.get();
    if (!source) return;
    const SettingsStore& s = runtime().store;
    const bool tutorialHolds = s.getInt(tutorial_, 0) == 1 && runtime().time.timeScale() == 0.0f;
    // Silence wins over slow motion: the third of MaxVolume applies only with sound on, no pause
    // and no frozen tutorial.
    if (s.getInt(sound_, 0) != 1 || s.getInt(paused_, 0) != 0 || tutorialHolds)
        source->volume = 0;
    else
        source->volume = s.getInt(slow_, 0) == 1 ? MaxVolume / 3 : MaxVolume;
}

void PlayerCarSoundManager::play_engine_sound() {
    const PathMover* mover = object().get<PathMover>();
    const float speed = mover ? mover->speed : 0;
    // Not clamped, and the two speeds must differ. With the defaults, speed 150 gives 0.5 and
    // pitch 1.0; right after a drop, val 1.1 makes that about 0.91.
    const float along = (speed - CarMinSpeed) / (CarMaxSpeed - CarMinSpeed);
    if (AudioSource* source = CarSound.get())
        source->pitch = (CarSoundMinPitch + (CarSoundMaxPitch - CarSoundMinPitch) * along) / val;
    // Floating steps of 0.001 from 1.1 would end a hair below 1 and leave the pitch raised.
    if (val > 1) val = std::max(1.0f, val - kRecoveryPerFrame);
}

void PlayerCarSoundManager::DecreasePitch() {
    val = kGearDrop;
    static constexpr float kNextChange[] = {5, 4.5f, 4, 5.5f, 3.5f};
    schedule("DecreasePitch", kNextChange[runtime().random.range(1, 6) - 1]);
}

}  // namespace qv
