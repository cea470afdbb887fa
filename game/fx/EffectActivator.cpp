/*
 * Hides the effect at first, then lets OnEffect and OffEffect schedule each other in an endless
 * chain.
 */
#include "game/fx/EffectActivator.hpp"

namespace qv {

void EffectActivator::describe(SchemaBuilder<EffectActivator>& b) {
    b.field("Effect", &EffectActivator::Effect)
        .field("RepetitionTime", &EffectActivator::RepetitionTime)
        .field("StartDealyTime", &EffectActivator::StartDealyTime)
        .op("OnEffect", &EffectActivator::OnEffect)
        .op("OffEffect", &EffectActivator::OffEffect);
}

void EffectActivator::onFirstFrame() {
    if (GameObject* e = Effect.get()) e->setActive(false);
    schedule("OnEffect", StartDealyTime);
}

void EffectActivator::OnEffect() {
    if (GameObject* e = Effect.get()) e->setActive(true);
    // Each half of the cycle lasts RepetitionTime: with the defaults the effect is on from 0.5 to
    // 3 seconds, then off until 5.5.
    schedule("OffEffect", RepetitionTime);
}

void EffectActivator::OffEffect() {
    if (GameObject* e = Effect.get()) e->setActive(false);
    schedule("OnEffect", RepetitionTime);
}

}  // namespace qv
