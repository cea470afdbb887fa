#pragma once
// Keeps the desktop game from drawing as fast as the machine can where vsync does not hold (a
// virtual display, --no-vsync, some drivers): frames start at the display's refresh rate (60
// when it is not known), at a low rate while the window is hidden or the game sits in the
// background, and a frame that comes late resets the schedule instead of being made up for
// with a burst. Measuring (--bench) does not use it.
namespace qv::desktop {

class FramePacer {
public:
    static constexpr double kUnknownRefreshHz = 60;
    static constexpr double kIdleHz = 10;
    // With vsync asked for, the pacer stays a little under the display's period: where vsync
    // holds, the swap alone sets the pace and waiting here could make a frame miss its vblank.
    static constexpr double kVsyncMargin = 1.04;

    FramePacer(double refreshHz, bool vsync);

    void setIdle(bool idle) { idle_ = idle; }
    double framesPerSecond() const;

    // Seconds to wait, from `now` (seconds on a steady clock), before the next frame may start.
    double waitBeforeNextFrame(double now);

private:
    double refreshHz_;
    bool vsync_;
    bool idle_ = false;
    bool started_ = false;
    double next_ = 0;  // when the next frame is due
};

}  // namespace qv::desktop
