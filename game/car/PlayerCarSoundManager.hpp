#pragma once
// The engine sound: its pitch follows the path mover's speed, drops at each gear change and
// recovers over the next hundred frames; its volume follows sound, pause and slow motion.
#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace qv {

class PlayerCarSoundManager : public ComponentOf<PlayerCarSoundManager> {
public:
    static constexpr std::string_view kTypeName = "PlayerCarSoundManager";
    static void describe(SchemaBuilder<PlayerCarSoundManager>& b);

    Handle<AudioSource> CarSound;
    float MaxVolume = 1;
    float CarMinSpeed = 100;
    float CarMaxSpeed = 200;
    float CarSoundMinPitch = 0.5f;
    float CarSoundMaxPitch = 1.5f;
    float val = 1;  // divides the pitch; 1 at rest

    static constexpr float kGearDrop = 1.1f;
    static constexpr float kRecoveryPerFrame = 0.001f;

    void onFirstFrame() override;
    void afterFrame() override;

    void CheckAndPlay();
    void play_engine_sound();
    void DecreasePitch();

private:
    StoreKey tutorial_{"Showing_TUTORAIL"}, sound_{"SOUND"}, paused_{"IS_PAUSED"},
        slow_{"SLOW_EFFECT"};
};

}  // namespace qv
