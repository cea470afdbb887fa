#pragma once
// From a manifest entry to the WAV the game loads: synthesised clips come from their recipe,
// spoken ones from espeak-ng's output, both at exactly the manifest's length.
#include <optional>
#include <string>

#include "assets/sounds/clip_manifest.hpp"
#include "platform/desktop/sound/wav.hpp"
#include "tools/soundgen/synth.hpp"

namespace qv::soundgen {

// Float samples to 16-bit, rounded and kept inside full scale.
WavData toWav(const Samples& samples);

std::optional<WavData> renderSynth(const ClipInfo& clip, std::string& error);

// Trims the speech's trailing silence, brings its peak to a common level and pads it with
// silence to the clip's length; speech longer than that is an error, not a cut.
std::optional<WavData> fitVoice(const ClipInfo& clip, const WavData& spoken, std::string& error);

}  // namespace qv::soundgen
