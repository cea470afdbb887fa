#pragma once
// The list of sound clips (assets/sounds/manifest.txt): every clip's name, length and kind, known
// without loading any audio, so the headless runtime can time one-shot sounds exactly as a
// device would play them.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

constexpr int kClipSampleRate = 22050;

enum class ClipSource { Synth, Voice };

struct ClipInfo {
    std::string name;
    double seconds = 0;
    bool loop = false;
    ClipSource source = ClipSource::Synth;
    std::string text;  // what a voice clip says

    size_t sampleCount() const;
};

struct ClipManifest {
    std::vector<ClipInfo> clips;
    const ClipInfo* find(std::string_view name) const;
};

// Fills `error` with "line N: problem" and returns nothing for a malformed list.
std::optional<ClipManifest> parseClipManifest(std::string_view text, std::string& error);

// The manifest as built into the program.
std::string_view builtInClipManifestText();

}  // namespace qv
