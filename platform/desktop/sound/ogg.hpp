#pragma once
// Ogg Vorbis, the form the spoken clips ship in: decoded whole into 16-bit samples.
#include <optional>
#include <span>
#include <string>

#include "platform/desktop/sound/wav.hpp"

namespace qv {

// Fills `error` for anything that is not a whole Ogg Vorbis stream of one or two channels.
std::optional<WavData> decodeOgg(std::span<const uint8_t> bytes, std::string& error);

}  // namespace qv
