#include "app/desktop/frame_pacer.hpp"

namespace qv::desktop {

FramePacer::FramePacer(double refreshHz, bool vsync)
    : refreshHz_(refreshHz >= 1 ? refreshHz : kUnknownRefreshHz), vsync_(vsync) {}

double FramePacer::framesPerSecond() const {
    if (idle_) return kIdleHz;
    return vsync_ ? refreshHz_ * kVsyncMargin : refreshHz_;
}

double FramePacer::waitBeforeNextFrame(double now) {
    const double period = 1.0 / framesPerSecond();
    if (!started_) {  // when this frame began is not known: the schedule starts here
        started_ = true;
        next_ = now;
    }
    // More than a period late (a stall, or the rate just went up): start afresh from now.
    if (now > next_ + period || next_ > now + period) next_ = now;
    const double wait = next_ > now ? next_ - now : 0;
    next_ += period;
    return wait;
}

}  // namespace qv::desktop
