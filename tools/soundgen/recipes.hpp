#pragma once
// One recipe per synthesised clip of assets/sounds/manifest.txt. A recipe makes exactly the
// number of samples the manifest's length asks for; loop recipes make a whole number of cycles
// of everything periodic and wrap their tails round, so the clip's end runs into its start.
#include <span>
#include <string_view>

#include "tools/soundgen/synth.hpp"

namespace qv::soundgen {

struct Recipe {
    std::string_view name;
    Samples (*make)(size_t sampleCount);
    float peak;  // loudness relative to full scale after synthesis
};

std::span<const Recipe> recipes();
const Recipe* findRecipe(std::string_view name);

}  // namespace qv::soundgen
