#pragma once
// The squeal of the straight skid marks: it starts and stops with the marks, a little staggered
// so the two loops never begin on the same beat, and goes quiet while play is stopped.
#include "engine/runtime.hpp"

namespace qv {

class StraightSkidManager : public ComponentOf<StraightSkidManager> {
public:
    static constexpr std::string_view kTypeName = "StraightSkidManager";
    static void describe(SchemaBuilder<StraightSkidManager>& b);

    Handle<GameObject> Sound1;
    Handle<GameObject> Sound2;

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    void Sound1Enable();
    void Sound2Enable();
    void Sound1Disable();
    void Sound2Disable();
};

}  // namespace qv
