#pragma once
// Lets a pair of skid trails grow from a short stub to long marks each time they appear, so a
// fresh skid never draws a long streak back to where the last one ended.
#include "engine/render.hpp"
#include "engine/runtime.hpp"

namespace qv {

class SkidTimeManager : public ComponentOf<SkidTimeManager> {
public:
    static constexpr std::string_view kTypeName = "SkidTimeManager";
    static void describe(SchemaBuilder<SkidTimeManager>& b);

    float MaxSkidTime = 10;
    Handle<TrailRenderer> Trail1;
    Handle<TrailRenderer> Trail2;

    void onEnable() override;
    void IncreaseTrailTime();
};

}  // namespace qv
