/*
 * Turns the audio sources playing now into a list of voices for the sound device, each under an id
 * that lasts from frame to frame. sources_ remembers one entry per source with its main id, start
 * count and the one-shots of its last visit; addVoices compares the current voices with that entry
 * to tell old from new. Main clips and one-shots draw ids from the same counter, so the two kinds
 * don't clash.
 */
#include "platform/frontend/sound_bridge.hpp"

#include <algorithm>

#include "engine/audio.hpp"
#include "engine/runtime.hpp"

namespace qv::frontend {

namespace {

SoundVoice voiceOf(const AudioSource& s, const AudioSource::Voice& v) {
    SoundVoice out;
    out.clip = v.clip;
    out.playing = true;
    out.loop = !v.oneShot && s.loop;
    // A muted source still gets its voice, at volume 0, and so keeps its id.
    out.volume = s.mute ? 0 : s.volume * v.volumeScale;
    out.pitch = s.pitch;
    out.position = s.transform().position();
    out.spatialBlend = s.spatialBlend;
    out.minDistance = s.minDistance;
    out.maxDistance = s.maxDistance;
    return out;
}

SoundListener listenerOf(Runtime& rt) {
    SoundListener l;
    if (const AudioListener* a = audio(rt).listener()) {
        const Transform& t = a->transform();
        l.position = t.position();
        l.forward = t.forward();
        l.up = t.up();
    }
    return l;
}

}  // namespace

SoundFrame SoundBridge::frame(Runtime& rt) {
    std::erase_if(sources_, [](const Source& e) { return !e.source; });
    SoundFrame out;
    out.listener = listenerOf(rt);
    out.globalVolume = audio(rt).volume;
    for (const AudioSource* s : playingSources(rt)) addVoices(*s, entry(*s), out);
    return out;
}

SoundBridge::Source& SoundBridge::entry(const AudioSource& s) {
    for (Source& e : sources_)
        if (e.source.get() == &s) return e;
    Source e;
    e.source = Handle<const AudioSource>(&s);
    e.mainId = nextId_++;
    sources_.push_back(std::move(e));
    return sources_.back();
}

void SoundBridge::addVoices(const AudioSource& s, Source& e, SoundFrame& out) {
    std::vector<OneShot> seen;
    for (const AudioSource::Voice& v : s.voices()) {
        SoundVoice voice = voiceOf(s, v);
        if (v.oneShot) {
            // Tells apart equal clips started in one frame: two "hit" voices from frame 120 get
            // ordinals 0 and 1. It has to count before oneShotId adds this one to seen.
            const auto same = std::count_if(seen.begin(), seen.end(), [&](const OneShot& o) {
                return o.startFrame == v.startFrame && o.clip == v.clip;
            });
            voice.id = oneShotId(e, {v.startFrame, v.clip, static_cast<int>(same), 0}, seen);
            voice.startCount = 1;
        } else {
            // A play while it plays starts the clip over, from a new frame.
            if (v.startFrame != e.mainStartFrame) ++e.startCount;
            e.mainStartFrame = v.startFrame;
            voice.id = e.mainId;
            voice.startCount = e.startCount;
        }
        out.voices.push_back(std::move(voice));
    }
    // One-shots no longer among the source's voices are forgotten here.
    e.oneShots = std::move(seen);
}

uint32_t SoundBridge::oneShotId(Source& e, const OneShot& wanted, std::vector<OneShot>& seen) {
    const auto known = std::find_if(e.oneShots.begin(), e.oneShots.end(), [&](const OneShot& o) {
        return o.startFrame == wanted.startFrame && o.clip == wanted.clip &&
               o.ordinal == wanted.ordinal;
    });
    OneShot shot = wanted;
    shot.id = known != e.oneShots.end() ? known->id : nextId_++;
    seen.push_back(shot);
    return shot.id;
}

}  // namespace qv::frontend
