#pragma once
// Blinks the health bar: fast just after a revive (so the player sees the fresh bar), slowly
// while health is low, and not at all otherwise. `temp` is the blink's alpha on a 0 to 255
// scale.
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class HealthPickUpAndRiviveAnim : public ComponentOf<HealthPickUpAndRiviveAnim> {
public:
    static constexpr std::string_view kTypeName = "HealthPickUpAndRiviveAnim";
    static void describe(SchemaBuilder<HealthPickUpAndRiviveAnim>& b);

    Handle<Image> MyImage;
    Color NormalColor;
    Color FaintColor;
    float MinAlphaValue = 50;
    float MaxAlphaValue = 200;
    float temp = 0;
    bool reducing = false;
    bool Revive = false;
    bool LowHealth = false;

    static constexpr float kReviveRise = 60, kReviveFall = 30;
    static constexpr float kLowHealthStep = 10;

    void onFirstFrame() override;
    void afterFrame() override;

private:
    void follow(const StoreKey& key, bool& flag) const;
    void blink(Image& img, float rise, float fall);

    StoreKey revived_{"REVIVED"}, lowHealth_{"LOW_HEALTH"};
};

}  // namespace qv
