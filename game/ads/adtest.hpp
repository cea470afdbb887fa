#pragma once
// The ad test panel's buttons that go through the ad facade.
#include "engine/runtime.hpp"

namespace qv {

class adtest : public ComponentOf<adtest> {
public:
    static constexpr std::string_view kTypeName = "adtest";
    static void describe(SchemaBuilder<adtest>& b);

    void showinterstial();
    void showbannerww();
};

}  // namespace qv
