#pragma once
// A gauge that drains: while cooling down, a full fill empties in `waitTime` scaled seconds.
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class ImageFill : public ComponentOf<ImageFill> {
public:
    static constexpr std::string_view kTypeName = "ImageFill";
    static void describe(SchemaBuilder<ImageFill>& b) {
        b.field("cooldown", &ImageFill::cooldown)
            .field("coolingDown", &ImageFill::coolingDown)
            .field("waitTime", &ImageFill::waitTime);
    }

    Handle<Image> cooldown;
    bool coolingDown = false;
    float waitTime = 30;

    void onFrame() override {
        if (!coolingDown || waitTime <= 0) return;
        if (Image* img = cooldown.get()) img->fillAmount -= runtime().time.deltaTime() / waitTime;
    }
};

}  // namespace qv
