/*
 * Provides a device that plays nothing, and places a voice relative to the listener by projecting
 * its offset on the listener's own axes.
 */
#include "platform/desktop/sound/sound_device.hpp"

namespace qv {
namespace {

class SilentSoundDevice final : public SoundDevice {
public:
    bool hasOutput() const override { return false; }
    bool preload(const std::string&) override { return true; }
    void update(const SoundFrame&) override {}
    bool isSounding(uint32_t) const override { return false; }
    double playbackSeconds(uint32_t) const override { return 0; }
};

struct Axes {
    Vec3 right, up, forward;
};

// An orthonormal frame from the listener's forward and up; a degenerate pair gives the
// world's axes rather than NaNs.
Axes listenerAxes(const SoundListener& listener) {
    const Vec3 forward = listener.forward.normalized();
    const Vec3 right = cross(listener.up, forward);
    // A right this short means up is zero or nearly parallel to forward, which leaves no plane to
    // build the frame from.
    if (forward.length() < 0.5f || right.length() < 1e-4f) {
        return {Vec3::right(), Vec3::up(), Vec3::forward()};
    }
    const Vec3 r = right.normalized();
    return {r, cross(forward, r), forward};
}

}  // namespace

std::unique_ptr<SoundDevice> makeSilentSoundDevice() { return std::make_unique<SilentSoundDevice>(); }

Vec3 listenerSpacePosition(const SoundVoice& voice, const SoundListener& listener) {
    const float blend = voice.spatialBlend < 0 ? 0 : (voice.spatialBlend > 1 ? 1 : voice.spatialBlend);
    const Axes axes = listenerAxes(listener);
    // With the listener at the origin, forward (0, 0, 1) and up (0, 1, 0), a voice at (0, 0, 10)
    // with blend 0.5 has the offset (0, 0, 5) and comes out as (0, 0, -5).
    const Vec3 d = (voice.position - listener.position) * blend;
    return {dot(d, axes.right), dot(d, axes.up), -dot(d, axes.forward)};
}

}  // namespace qv
