#pragma once
// On the player car in objective levels: counts the stars and checkpoints it drives through.
#include <string>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace qv {

class StarsChckPoint : public ComponentOf<StarsChckPoint> {
public:
    static constexpr std::string_view kTypeName = "StarsChckPoint";
    static void describe(SchemaBuilder<StarsChckPoint>& b);

    Handle<AudioSource> Source;
    std::string PickUpSound;

    static constexpr float kStarRemoveDelay = 2;  // its collect animation plays meanwhile

    void onFirstFrame() override;
    void onTriggerEnter(Collider& other) override;

private:
    Vec3 GoUp;
    void pickUpSound();
};

}  // namespace qv
