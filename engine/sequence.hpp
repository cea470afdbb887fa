#pragma once
// Timed sequences: coroutines that wait for scaled seconds, real seconds or the next frame.
//
//     Sequence Blink::run() {
//         for (;;) { flip(); co_await waitScaled(0.5f); }
//     }
//     startSequence(run());
//
// A sequence runs at once up to its first wait and resumes, in a later frame, in the scheduled
// calls step. Sequences due in the same frame resume in the order they were started.
#include <utility>

#include "engine/coro.hpp"

namespace qv {

enum class WaitKind { NextFrame, Scaled, Real };

struct WaitCondition {
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;  // scaled or real time, by kind
};

class Sequence {
public:
    struct promise_type {
        WaitCondition wait;
        double pendingSeconds = 0;  // set by the awaitable; the runner turns it into `wait.until`
        Sequence get_return_object() {
            return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { reset(); }

    Handle release() { return std::exchange(h_, {}); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct SequenceWait {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait.kind = kind;
        h.promise().pendingSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

inline SequenceWait waitScaled(double seconds) {
    return {WaitKind::Scaled, seconds};
}
inline SequenceWait waitReal(double seconds) {
    return {WaitKind::Real, seconds};
}
inline SequenceWait nextFrame() {
    return {WaitKind::NextFrame, 0};
}

}  // namespace qv
