#pragma once
// Asks for the bottom banner when its screen opens and takes down the rectangle banner an
// end screen may have left up, unless ads are off.
#include "engine/runtime.hpp"

namespace qv {

class banrroffmodeselectn : public ComponentOf<banrroffmodeselectn> {
public:
    static constexpr std::string_view kTypeName = "banrroffmodeselectn";
    static void describe(SchemaBuilder<banrroffmodeselectn>&) {}

    void onFirstFrame() override;
};

}  // namespace qv
