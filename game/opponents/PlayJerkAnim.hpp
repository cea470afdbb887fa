#pragma once
// Plays one animation clip on its own object a set time after it is asked to.
#include <string>

#include "engine/runtime.hpp"

namespace qv {

class PlayJerkAnim : public ComponentOf<PlayJerkAnim> {
public:
    static constexpr std::string_view kTypeName = "PlayJerkAnim";
    static void describe(SchemaBuilder<PlayJerkAnim>& b);

    std::string animationName = "ABC";
    float animPlayTime = 1;

    void PlayJerkAnimm() { schedule("PlayJerkAn", animPlayTime); }
    void PlayJerkAn();
};

}  // namespace qv
