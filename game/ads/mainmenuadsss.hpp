#pragma once
// Asks the ad facade for the bottom banner when its screen opens, unless ads are off.
#include "engine/runtime.hpp"

namespace qv {

class mainmenuadsss : public ComponentOf<mainmenuadsss> {
public:
    static constexpr std::string_view kTypeName = "mainmenuadsss";
    static void describe(SchemaBuilder<mainmenuadsss>&) {}

    void onFirstFrame() override;
};

}  // namespace qv
