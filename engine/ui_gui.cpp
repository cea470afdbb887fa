/*
 * Answers immediate-mode calls and records them as draw commands for the current frame. Access
 * goes through gui(), whose first call in a frame clears the list, resets the tint and updates the
 * finger records. Those records outlive the frame: button() needs to know where a finger came
 * down, and window() which finger drags it.
 */
#include "engine/ui_gui.hpp"

#include <algorithm>

#include "engine/runtime.hpp"

namespace qv {

Gui& gui(Runtime& rt) {
    Gui& g = rt.global<Gui>();
    g.beginCall(rt);
    return g;
}

void Gui::beginCall(Runtime& rt) {
    rt_ = &rt;
    if (frame_ != rt.time.frameCount()) startFrame();
}

const std::vector<GuiCommand>& Gui::commands() const {
    // If nothing has called gui() this frame, list_ still holds an older frame's commands, so the
    // empty none_ is returned instead.
    return rt_ && frame_ == rt_->time.frameCount() ? list_ : none_;
}

void Gui::startFrame() {
    frame_ = rt_->time.frameCount();
    list_.clear();
    color = {1, 1, 1, 1};
    const auto& touches = rt_->input.touches();
    auto current = [&](int finger) {
        return std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
            return t.fingerId == finger && t.phase != TouchPhase::Began;
        });
    };
    // A finger that lifted, or came down again as a new touch, lets go of what it held.
    std::erase_if(drags_, [&](const Drag& d) { return !current(d.finger); });
    // A touch in its Ended phase still counts as current, so button() can match the lift with its
    // start in that frame.
    std::erase_if(starts_, [&](const Start& s) { return !current(s.finger); });
    for (const Touch& t : touches)
        if (t.phase == TouchPhase::Began) starts_.push_back({t.fingerId, t.position});
}

GuiCommand* Gui::record(GuiCommand::Kind kind, Rect r, std::string text) {
    // Callers must accept null; input handling does not depend on the command.
    if (!keepList_) return nullptr;
    // Made in place: the list keeps its room from frame to frame, and a command is mostly
    // one short text, so this is a handful of stores rather than a copy of the whole command.
    GuiCommand& c = list_.emplace_back();
    c.kind = kind;
    c.rect = r;
    c.text = std::move(text);
    c.window = window_;
    c.tint = color;
    return &c;
}

void Gui::label(Rect r, std::string text) {
    record(GuiCommand::Kind::Label, placed(r), std::move(text));
}

void Gui::label(Rect r, std::string text, const GuiStyle& style) {
    if (GuiCommand* c = record(GuiCommand::Kind::Label, placed(r), std::move(text)))
        c->style = style;
}

void Gui::box(Rect r, std::string text) {
    record(GuiCommand::Kind::Box, placed(r), std::move(text));
}

bool Gui::button(Rect r, std::string text) {
    const Rect at = placed(r);
    record(GuiCommand::Kind::Button, at, std::move(text));
    for (const Touch& t : rt_->input.touches()) {
        if (t.phase != TouchPhase::Ended || !at.contains(t.position)) continue;
        for (const Start& s : starts_)
            if (s.finger == t.fingerId && at.contains(s.at)) return true;
    }
    return false;
}

void Gui::claimTitleBar(int id, Rect r) {
    // y points up, so the bar lies at the high end: a window at y 100 with height 150 has its bar
    // from 226 to 250.
    const Rect bar{r.x, r.y + r.height - kTitleBarHeight, r.width, kTitleBarHeight};
    for (const Touch& t : rt_->input.touches()) {
        if (t.phase != TouchPhase::Began || !r.contains(t.position)) continue;
        // Windows drawn later lie on top: they take the finger from any window beneath.
        std::erase_if(drags_, [&](const Drag& d) { return d.finger == t.fingerId; });
        if (bar.contains(t.position)) drags_.push_back({id, t.fingerId});
    }
}

Rect Gui::window(int id, Rect r, std::string title, const std::function<void(int)>& contents) {
    // Runs before the drags are applied, so the touch is tested against the rectangle the caller
    // passed in.
    claimTitleBar(id, r);
    for (const Drag& d : drags_) {
        if (d.window != id) continue;
        for (const Touch& t : rt_->input.touches())
            if (t.fingerId == d.finger)
                r = {r.x + t.deltaPosition.x, r.y + t.deltaPosition.y, r.width, r.height};
    }
    // Saved and put back around the contents, so windows can nest and later calls return to the
    // outer coordinates.
    const int outer = window_;
    const Vec2 outerOrigin = origin_;
    const Rect outerRect = windowRect_;
    window_ = id;
    windowRect_ = r;
    // Recorded before the contents run, so the window precedes them in the list. Its rectangle is
    // in screen pixels even when nested, as placed() is not applied.
    record(GuiCommand::Kind::Window, r, std::move(title));
    origin_ = {r.x, r.y};
    if (contents) contents(id);
    origin_ = outerOrigin;
    window_ = outer;
    windowRect_ = outerRect;
    return r;
}

void Gui::dragWindow(Rect area) {
    if (window_ < 0) return;
    // windowRect_ already includes this frame's movement, as does the origin used by placed().
    const Rect grip = intersect(placed(area), windowRect_);
    for (const Touch& t : rt_->input.touches()) {
        if (t.phase != TouchPhase::Began || !grip.contains(t.position)) continue;
        std::erase_if(drags_, [&](const Drag& d) { return d.finger == t.fingerId; });
        // window() has already applied this frame's drags, so the new one first moves the window
        // in the next frame.
        drags_.push_back({window_, t.fingerId});
    }
}

}  // namespace qv
