#pragma once
// Switches an effect on and off in turns of a fixed length, after a short start delay.
#include "engine/runtime.hpp"

namespace qv {

class EffectActivator : public ComponentOf<EffectActivator> {
public:
    static constexpr std::string_view kTypeName = "EffectActivator";
    static void describe(SchemaBuilder<EffectActivator>& b);

    Handle<GameObject> Effect;
    float RepetitionTime = 2.5f;
    float StartDealyTime = 0.5f;

    void onFirstFrame() override;
    void OnEffect();
    void OffEffect();
};

}  // namespace qv
