#pragma once
// Pairs the quit panel's ads with its visibility: each opening asks for the bottom banner and
// the rectangle banner, closing takes the rectangle down. Asked even while ads are off.
#include "engine/runtime.hpp"

namespace qv {

class quitads : public ComponentOf<quitads> {
public:
    static constexpr std::string_view kTypeName = "quitads";
    static void describe(SchemaBuilder<quitads>&) {}

    void onEnable() override;
    void onDisable() override;
};

}  // namespace qv
