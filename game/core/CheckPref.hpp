#pragma once
// A diagnostic read-out of the ad switch "CAN_SHOW_ADS".
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class CheckPref : public ComponentOf<CheckPref> {
public:
    static constexpr std::string_view kTypeName = "CheckPref";
    static void describe(SchemaBuilder<CheckPref>& b);

    Handle<Text> Pref;

    void onFrame() override;
};

}  // namespace qv
