#pragma once
// Shows the slow-motion and boost overlays exactly while their effects run.
#include "engine/runtime.hpp"

namespace qv {

class ImageEffectsHandler : public ComponentOf<ImageEffectsHandler> {
public:
    static constexpr std::string_view kTypeName = "ImageEffectsHandler";
    static void describe(SchemaBuilder<ImageEffectsHandler>& b);

    Handle<GameObject> SlowEffect;
    Handle<GameObject> BlurrEffect;

    void onFrame() override;

private:
    StoreKey slow_{"SLOW_EFFECT"}, blur_{"MOTION_BLUR"};
};

}  // namespace qv
