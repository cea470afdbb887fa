#pragma once
// Asks a PlayJerkAnim for its clip each time this object is switched on.
#include "engine/runtime.hpp"
#include "game/opponents/PlayJerkAnim.hpp"

namespace qv {

class PlayClildJerkAnim : public ComponentOf<PlayClildJerkAnim> {
public:
    static constexpr std::string_view kTypeName = "PlayClildJerkAnim";
    static void describe(SchemaBuilder<PlayClildJerkAnim>& b);

    Handle<PlayJerkAnim> PJA;

    void onEnable() override;
};

}  // namespace qv
