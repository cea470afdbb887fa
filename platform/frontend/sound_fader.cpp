#include "platform/frontend/sound_fader.hpp"

#include <algorithm>
#include <vector>

namespace qv::frontend {

float SoundFader::approach(float from, float to, float step) {
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}

size_t SoundFader::fadingOut() const {
    return static_cast<size_t>(std::count_if(voices_.begin(), voices_.end(),
                                             [](const auto& v) { return v.second.leaving; }));
}

SoundFrame SoundFader::step(const SoundFrame& wanted, float realDt) {
    const float step = std::max(realDt, 0.0f) / kFadeSeconds;
    SoundFrame out;
    out.listener = wanted.listener;
    global_ = started_ ? approach(global_, wanted.globalVolume, step) : wanted.globalVolume;
    started_ = true;
    out.globalVolume = global_;

    for (auto& [id, held] : voices_) held.leaving = true;
    for (const SoundVoice& v : wanted.voices) {
        if (!v.playing) continue;  // handled as gone: it fades out below
        auto [it, fresh] = voices_.try_emplace(v.id);
        Held& h = it->second;
        const bool restarted =
            fresh || h.voice.startCount != v.startCount || h.voice.clip != v.clip;
        h.gain = restarted ? v.volume : approach(h.gain, v.volume, step);
        h.voice = v;
        h.leaving = false;
        h.silentFor = 0;
    }

    std::vector<uint32_t> silent;
    for (auto& [id, h] : voices_) {
        if (h.leaving) {
            const bool wasSilent = h.gain <= 0;
            h.gain = approach(h.gain, 0, step);
            if (wasSilent) h.silentFor += std::max(realDt, 0.0f);
            // Once inaudible it is dropped, and the device stops it where no one hears.
            if (h.silentFor >= kSilentHoldSeconds) {
                silent.push_back(id);
                continue;
            }
        }
        SoundVoice v = h.voice;
        v.volume = h.gain;
        out.voices.push_back(std::move(v));
    }
    for (const uint32_t id : silent) voices_.erase(id);
    // In id order, so what the device is handed never depends on the order of the map.
    std::stable_sort(out.voices.begin(), out.voices.end(),
                     [](const SoundVoice& a, const SoundVoice& b) { return a.id < b.id; });
    return out;
}

}  // namespace qv::frontend
