/*
 * Turns float samples or recorded speech into mono 16-bit clips of exactly the manifest's length.
 * Both paths work in floats, fade the ends, scale to a peak and finish in toWav. A missing recipe
 * or unusable speech yields nullopt with the reason in `error`, which is left alone on success.
 */
#include "tools/soundgen/render.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tools/soundgen/recipes.hpp"

namespace qv::soundgen {
namespace {

constexpr float kVoicePeak = 0.85f;
constexpr int kSilence = 160;  // below -46 dBFS counts as the end of speech

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", s);
    return text;
}

}  // namespace

WavData toWav(const Samples& samples) {
    WavData wav{kClipSampleRate, 1, {}};
    wav.samples.reserve(samples.size());
    for (const float x : samples) {
        // Scaling by 32767 keeps +1.0 within int16_t; -1.0 becomes -32767.
        const float scaled = std::clamp(x, -1.0f, 1.0f) * 32767.0f;
        wav.samples.push_back(static_cast<int16_t>(std::lround(scaled)));
    }
    return wav;
}

std::optional<WavData> renderSynth(const ClipInfo& clip, std::string& error) {
    const Recipe* recipe = findRecipe(clip.name);
    if (!recipe) {
        error = "no recipe makes " + clip.name;
        return std::nullopt;
    }
    Samples s = recipe->make(clip.sampleCount());
    s.resize(clip.sampleCount());
    // A one-shot must start and end at rest or it clicks; a loop's ends must meet instead.
    if (!clip.loop) fadeEdges(s, 0.002, 0.01);
    // Scaling comes after the fade, so the peak is met even if the fade lowered the loudest
    // sample.
    scaleToPeak(s, recipe->peak);
    return toWav(s);
}

std::optional<WavData> fitVoice(const ClipInfo& clip, const WavData& spoken, std::string& error) {
    if (spoken.sampleRate != kClipSampleRate || spoken.channels != 1) {
        error = clip.name + ": speech must be mono at " + std::to_string(kClipSampleRate) + " Hz";
        return std::nullopt;
    }
    const auto loud = std::find_if(spoken.samples.rbegin(), spoken.samples.rend(),
                                   [](int16_t x) { return std::abs(x) > kSilence; });
    if (loud == spoken.samples.rend()) {
        error = clip.name + ": the speech is silent";
        return std::nullopt;
    }
    // The reverse iterator's distance to rend() is the last loud index plus one. If that index is
    // 9999, speech is 10000 samples plus a 441-sample tail, capped at the recording's end.
    const size_t speech = std::min(spoken.samples.size(),
                                   static_cast<size_t>(spoken.samples.rend() - loud) + sampleAt(0.02));
    if (speech > clip.sampleCount()) {
        error = clip.name + ": speech lasts " + seconds(timeAt(speech)) + ", the manifest gives " +
                seconds(clip.seconds) + "; lengthen it in manifest.txt";
        return std::nullopt;
    }
    Samples s(clip.sampleCount(), 0.0f);
    for (size_t i = 0; i < speech; ++i) s[i] = spoken.samples[i] / 32768.0f;
    // The speech is faded apart from its padding; fading `s` itself would put the fade-out at the
    // clip's end, not where the speech stops.
    Samples voiced(s.begin(), s.begin() + static_cast<long>(speech));
    fadeEdges(voiced, 0.005, 0.02);  // espeak-ng may start mid-wave
    scaleToPeak(voiced, kVoicePeak);
    std::copy(voiced.begin(), voiced.end(), s.begin());
    return toWav(s);
}

}  // namespace qv::soundgen
