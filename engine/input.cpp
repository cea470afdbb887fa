/*
 * Turns raw events into one steady picture per frame. The feeding calls show each event to the
 * observer, offer touches to the filter, and queue what is left; sample() then replays the queue
 * in order over the fingers and keys. Events that would hide an earlier phase or press stay queued
 * for the next frame, so a burst of input is spread over several frames.
 */
#include "engine/input.hpp"

#include <algorithm>

namespace qv {

float Input::axis(std::string_view name) const {
    // Pointer axes count in tenths of a pixel moved this frame.
    if (name == "Mouse X") return mouseX_;
    return 0;
}

void Input::setTouchFilter(const void* owner, TouchFilter filter) {
    filterOwner_ = owner;
    filter_ = std::move(filter);
}
void Input::clearTouchFilter(const void* owner) {
    // An owner whose filter has since been replaced must not remove the newer one.
    if (owner != filterOwner_) return;
    filterOwner_ = nullptr;
    filter_ = {};
}

void Input::touchDown(int id, Vec2 pos) {
    fed(Fed::Down, id, pos);
    // The filter answers as the event is fed, so an event it keeps never reaches the queue.
    if (filtered(TouchPhase::Began, id, pos)) return;
    queue_.push_back({RawKind::Down, id, pos});
}
void Input::touchMove(int id, Vec2 pos) {
    fed(Fed::Move, id, pos);
    if (filtered(TouchPhase::Moved, id, pos)) return;
    queue_.push_back({RawKind::Move, id, pos});
}
void Input::touchUp(int id, Vec2 pos) {
    fed(Fed::Up, id, pos);
    if (filtered(TouchPhase::Ended, id, pos)) return;
    queue_.push_back({RawKind::Up, id, pos});
}
void Input::touchCancel(int id) {
    fed(Fed::Cancel, id, {});
    if (filtered(TouchPhase::Canceled, id, {})) return;
    queue_.push_back({RawKind::Cancel, id, {}});
}
void Input::pressKey(Key k) {
    fed(Fed::KeyPress, static_cast<int>(k), {});
    queue_.push_back({RawKind::KeyPress, static_cast<int>(k), {}});
}
void Input::releaseKey(Key k) {
    fed(Fed::KeyRelease, static_cast<int>(k), {});
    queue_.push_back({RawKind::KeyRelease, static_cast<int>(k), {}});
}

Input::Finger* Input::finger(int id) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

// Applies one touch event to this frame, or returns false when it must wait for the next
// frame: every touch shows each of its phases in a frame of its own, so a press and release
// between two frames still reads as began, then ended.
bool Input::applyTouch(const Raw& e, std::vector<int>& changed) {
    Finger* f = finger(e.id);
    const bool changedNow = std::find(changed.begin(), changed.end(), e.id) != changed.end();
    switch (e.kind) {
        case RawKind::Down:
            if (f) return !f->finished;  // a second press of a held finger is noise
            fingers_.push_back({e.id, e.pos, e.pos, TouchPhase::Began});
            changed.push_back(e.id);
            return true;
        case RawKind::Move:
            // A move of an unknown finger is dropped; for a finger that ended this frame it waits,
            // since it may follow a new press with the same id.
            if (!f || f->finished) return f == nullptr;
            if (f->phase == TouchPhase::Began && changedNow) return false;
            f->pos = e.pos;
            f->phase = TouchPhase::Moved;
            if (!changedNow) changed.push_back(e.id);
            return true;
        case RawKind::Up:
        case RawKind::Cancel:
            if (!f) return true;
            if (changedNow) return false;
            if (e.kind == RawKind::Up) f->pos = e.pos;
            f->phase = e.kind == RawKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            f->finished = true;
            changed.push_back(e.id);
            return true;
        default:
            return true;
    }
}

void Input::sample() {
    // Ended fingers outlive one sample so the game sees their last phase; they go before new
    // events apply.
    std::erase_if(fingers_, [](const Finger& f) { return f.finished; });
    for (auto& f : fingers_) f.phase = TouchPhase::Stationary;
    std::fill(std::begin(down_), std::end(down_), false);

    std::vector<int> changed;
    std::vector<Raw> later;
    for (const Raw& e : queue_) {
        if (e.kind == RawKind::KeyPress) {
            const auto k = static_cast<size_t>(e.id);
            if (!held_[k]) down_[k] = true;
            held_[k] = true;
            continue;
        }
        if (e.kind == RawKind::KeyRelease) {
            const auto k = static_cast<size_t>(e.id);
            if (down_[k]) {
                later.push_back(e);  // pressed and released between frames: held for one
            } else {
                held_[k] = false;
            }
            continue;
        }
        // Once one event of a finger waits, its later ones wait too, which keeps their order:
        // down, move and up fed together show as Began, Moved and Ended in three successive
        // frames. Key events are left out because a key number can equal a finger id.
        const bool blocked = std::any_of(later.begin(), later.end(), [&](const Raw& l) {
            return l.id == e.id && l.kind != RawKind::KeyPress && l.kind != RawKind::KeyRelease;
        });
        if (blocked || !applyTouch(e, changed)) later.push_back(e);
    }
    queue_ = std::move(later);

    touches_.clear();
    for (auto& f : fingers_) {
        // Moves from x 10 to 14 to 20 within one frame give a single delta of 10.
        touches_.push_back({f.id, f.phase, f.pos, f.pos - f.reported});
        f.reported = f.pos;
    }
    // Moves of 20 and 5 pixels since the last sample read as 2.5.
    mouseX_ = pointerDx_ * 0.1f;
    pointerDx_ = 0;
}

}  // namespace qv
