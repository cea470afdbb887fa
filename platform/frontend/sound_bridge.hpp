#pragma once
// From the runtime's audio model to a sound device, once a frame: every voice of every playing
// source (its main clip and each one-shot on top of it) becomes a SoundVoice with an id that
// stays the same for as long as it plays, the start count bumped when the source starts its
// clip again, the volume and pitch of this frame, and the position of the source's object;
// the listener is the active AudioListener's object. Nothing here plays sound itself.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "platform/desktop/sound/sound_device.hpp"

namespace qv {
class Runtime;
class AudioSource;
}  // namespace qv

namespace qv::frontend {

class SoundBridge {
public:
    SoundFrame frame(Runtime& rt);

private:
    struct OneShot {
        uint64_t startFrame;
        std::string clip;
        int ordinal;  // among one-shots of that clip started in that frame
        uint32_t id;
    };
    struct Source {
        Handle<const AudioSource> source;
        uint32_t mainId = 0;
        uint32_t startCount = 0;
        uint64_t mainStartFrame = ~0ull;
        std::vector<OneShot> oneShots;
    };

    Source& entry(const AudioSource& s);
    void addVoices(const AudioSource& s, Source& e, SoundFrame& out);
    uint32_t oneShotId(Source& e, const OneShot& wanted, std::vector<OneShot>& seen);

    std::vector<Source> sources_;
    uint32_t nextId_ = 1;
};

}  // namespace qv::frontend
