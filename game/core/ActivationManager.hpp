#pragma once
// Shows an object a while after the scene starts.
#include "engine/runtime.hpp"

namespace qv {

class ActivationManager : public ComponentOf<ActivationManager> {
public:
    static constexpr std::string_view kTypeName = "ActivationManager";
    static void describe(SchemaBuilder<ActivationManager>& b);

    Handle<GameObject> object;
    float ActivationTime = 2;

    void onFirstFrame() override;
    void ActivateIt();
};

}  // namespace qv
