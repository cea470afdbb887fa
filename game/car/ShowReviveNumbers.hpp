#pragma once
// The revive stock, as a plain number.
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class ShowReviveNumbers : public ComponentOf<ShowReviveNumbers> {
public:
    static constexpr std::string_view kTypeName = "ShowReviveNumbers";
    static void describe(SchemaBuilder<ShowReviveNumbers>& b);

    Handle<Text> MyText;

    void onFrame() override;
};

}  // namespace qv
