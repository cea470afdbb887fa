#pragma once
// Asks for the bottom banner when its screen opens, unless ads are off.
#include "engine/runtime.hpp"

namespace qv {

class banneroffscripts : public ComponentOf<banneroffscripts> {
public:
    static constexpr std::string_view kTypeName = "banneroffscripts";
    static void describe(SchemaBuilder<banneroffscripts>&) {}

    void onFirstFrame() override;
};

}  // namespace qv
