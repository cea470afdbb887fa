#pragma once
// The input model the game reads once per frame. Back ends (and the simulator) feed raw events
// in between frames; the runtime samples them at the start of each frame.
// Positions are in screen pixels with the origin at the bottom left.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace qv {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;  // movement since the last frame
};

enum class Key { Escape, Left, Right, Up, Down, Space, Enter, F11, Count };

struct Screen {
    int width = 1280;
    int height = 720;
};

class Input {
public:
    // Read by the game.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<size_t>(index)); }
    bool keyDown(Key k) const { return down_[idx(k)]; }  // went down this frame
    bool key(Key k) const { return held_[idx(k)]; }      // held
    float axis(std::string_view name) const;             // "Mouse X"

    // Fed by back ends between frames.
    void touchDown(int fingerId, Vec2 pos);
    void touchMove(int fingerId, Vec2 pos);
    void touchUp(int fingerId, Vec2 pos);
    void touchCancel(int fingerId);
    void pressKey(Key k);
    void releaseKey(Key k);
    void movePointer(float dxPixels) { pointerDx_ += dxPixels; }

    // Sees every event a back end feeds, before any touch filter, as it is fed: what a record
    // of a run keeps so that feeding the same events again plays the same run.
    enum class Fed { Down, Move, Up, Cancel, KeyPress, KeyRelease };
    using FeedObserver = std::function<void(Fed what, int fingerOrKey, Vec2 pos)>;
    void setFeedObserver(FeedObserver observer) { observer_ = std::move(observer); }

    // Something drawn over the game (an ad) may take a touch before the game sees it: the
    // filter returns true for every event of a touch it keeps. One filter at a time; only its
    // owner clears it.
    using TouchFilter = std::function<bool(TouchPhase phase, int fingerId, Vec2 pos)>;
    void setTouchFilter(const void* owner, TouchFilter filter);
    void clearTouchFilter(const void* owner);

    void sample();  // the runtime calls this at the start of every frame

private:
    enum class RawKind { Down, Move, Up, Cancel, KeyPress, KeyRelease };
    struct Raw {
        RawKind kind;
        int id;
        Vec2 pos;
    };
    struct Finger {
        int id;
        Vec2 pos;
        Vec2 reported;
        TouchPhase phase;
        bool finished = false;
    };
    static size_t idx(Key k) { return static_cast<size_t>(k); }
    Finger* finger(int id);
    bool applyTouch(const Raw& e, std::vector<int>& changed);

    bool filtered(TouchPhase phase, int id, Vec2 pos) const {
        return filter_ && filter_(phase, id, pos);
    }

    void fed(Fed what, int id, Vec2 pos) const {
        if (observer_) observer_(what, id, pos);
    }

    FeedObserver observer_;
    TouchFilter filter_;
    const void* filterOwner_ = nullptr;
    std::vector<Raw> queue_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    bool down_[static_cast<size_t>(Key::Count)] = {};
    bool held_[static_cast<size_t>(Key::Count)] = {};
    float pointerDx_ = 0;
    float mouseX_ = 0;
};

}  // namespace qv
