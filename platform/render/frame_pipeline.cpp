#include "platform/render/frame_pipeline.hpp"

#include <utility>

namespace qv::render {

namespace {

template <typename F>
F lookUp(GetProcAddress getProc, const char* name) {
    return reinterpret_cast<F>(getProc(name));
}

}  // namespace

FramePipeline::FramePipeline(GetProcAddress getProc, Shown shown)
    : flush_(lookUp<PFNGLFLUSHPROC>(getProc, "glFlush")),
      finish_(lookUp<PFNGLFINISHPROC>(getProc, "glFinish")),
      fenceSync_(lookUp<PFNGLFENCESYNCPROC>(getProc, "glFenceSync")),
      clientWaitSync_(lookUp<PFNGLCLIENTWAITSYNCPROC>(getProc, "glClientWaitSync")),
      deleteSync_(lookUp<PFNGLDELETESYNCPROC>(getProc, "glDeleteSync")),
      fences_(flush_ && fenceSync_ && clientWaitSync_ && deleteSync_),
      shown_(std::move(shown)) {}

void FramePipeline::submit(const FrameStats& frame) {
    GLsync fence = fences_ ? fenceSync_(GL_SYNC_GPU_COMMANDS_COMPLETE, 0) : nullptr;
    if (!fence) {  // no fences: this frame is waited for at once, as it was issued
        drain();
        if (finish_) finish_();
        shown_(frame);
        return;
    }
    flush_();  // the driver starts on this frame now
    drain();
    inFlight_ = fence;
    frame_ = frame;
}

void FramePipeline::drain() {
    if (!inFlight_) return;
    // A second a round, so a driver that loses a fence cannot hang the game.
    constexpr GLuint64 kSecond = 1'000'000'000;
    for (int round = 0; round < 5; ++round)
        if (clientWaitSync_(inFlight_, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond) != GL_TIMEOUT_EXPIRED)
            break;
    deleteSync_(inFlight_);
    inFlight_ = nullptr;
    shown_(frame_);
}

}  // namespace qv::render
