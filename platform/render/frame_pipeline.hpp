#pragma once
// One frame in flight. A frame's commands are handed to the driver as soon as they are all
// issued, and the program goes on (the next game step, the next frame's commands) while the
// driver draws it; the frame is waited for only once the frame after it has been issued. Under
// a software rasteriser, whose threads draw while the game's own thread steps and bins the next
// frame, that keeps every core busy instead of taking turns.
#include <functional>

#include "platform/render/gl_api.hpp"
#include "platform/render/renderer.hpp"

namespace qv::render {

class FramePipeline {
public:
    // The fence functions are looked up here, not in GlApi: only the offscreen loop paces its
    // own frames, and a context without them simply waits for each frame in turn.
    // `shown` is told of each frame, in order, once the driver has drawn it.
    using Shown = std::function<void(const FrameStats&)>;
    FramePipeline(GetProcAddress getProc, Shown shown);
    FramePipeline(const FramePipeline&) = delete;
    FramePipeline& operator=(const FramePipeline&) = delete;
    ~FramePipeline() { drain(); }

    // The frame whose commands were just issued, with its figures. Returns once the frame
    // before it is drawn.
    void submit(const FrameStats& frame);
    // Waits for the frame in flight.
    void drain();

private:
    PFNGLFLUSHPROC flush_ = nullptr;
    PFNGLFINISHPROC finish_ = nullptr;
    PFNGLFENCESYNCPROC fenceSync_ = nullptr;
    PFNGLCLIENTWAITSYNCPROC clientWaitSync_ = nullptr;
    PFNGLDELETESYNCPROC deleteSync_ = nullptr;
    bool fences_ = false;  // all four of flush and the fence functions are there
    Shown shown_;
    GLsync inFlight_ = nullptr;
    FrameStats frame_;
};

}  // namespace qv::render
