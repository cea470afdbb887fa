#pragma once
// The garage car's engine, heard while the sound setting is on.
#include "engine/runtime.hpp"

namespace qv {

class ShopCarSoundManager : public ComponentOf<ShopCarSoundManager> {
public:
    static constexpr std::string_view kTypeName = "ShopCarSoundManager";
    static void describe(SchemaBuilder<ShopCarSoundManager>& b);

    std::string ShopCarSound = "engine_loop";

    void onFrame() override;
};

}  // namespace qv
