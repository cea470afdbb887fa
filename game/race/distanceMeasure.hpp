#pragma once
// Logs how far its object has travelled since the level began.
#include "engine/runtime.hpp"

namespace qv {

class distanceMeasure : public ComponentOf<distanceMeasure> {
public:
    static constexpr std::string_view kTypeName = "distanceMeasure";
    static void describe(SchemaBuilder<distanceMeasure>& b);

    float distanceTravelled = 0;

    void onFirstFrame() override;
    void onFrame() override;

private:
    Vec3 lastPosition_;
};

}  // namespace qv
