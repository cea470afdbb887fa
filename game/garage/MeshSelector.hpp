#pragma once
// Shows one of eight body variants, drawn afresh every time its object is enabled.
#include "engine/runtime.hpp"

namespace qv {

class MeshSelector : public ComponentOf<MeshSelector> {
public:
    static constexpr std::string_view kTypeName = "MeshSelector";
    static void describe(SchemaBuilder<MeshSelector>& b);

    Handle<GameObject> Color1, Color2, Color3, Color4, Color5, Color6, Color7, Color8;

    void onEnable() override;
    void onFirstFrame() override;

private:
    void pickOne();
};

}  // namespace qv
