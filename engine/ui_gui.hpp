#pragma once
// The immediate-mode GUI: components call it from onGui() for debug panels and small windows
// without building widget objects. Every call is recorded into this frame's draw list, which
// the front end renders and tests read; the first call in a frame starts a fresh list.
//
//     void Cheats::onGui() {
//         Gui& g = gui(runtime());
//         panel_ = g.window(1, panel_, "Cheats", [&](int) { g.label({8, 8, 200, 20}, "Laps"); });
//     }
//
// Rectangles are screen pixels, origin at the bottom left. Inside a window's function they are
// relative to the window's lower-left corner.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "engine/ui.hpp"

namespace qv {

class Runtime;

// How a label's text looks, where the default look will not do.
struct GuiStyle {
    Color textColor{1, 1, 1, 1};
    TextAnchor alignment = TextAnchor::UpperLeft;
};

struct GuiCommand {
    enum class Kind { Label, Box, Button, Window };
    Kind kind = Kind::Label;
    Rect rect;  // screen pixels
    std::string text;
    int window = -1;         // the window it was drawn in (its own id for a window), -1 for none
    Color tint{1, 1, 1, 1};  // Gui::color when it was drawn
    std::optional<GuiStyle> style;
};

class Gui {
public:
    static constexpr float kTitleBarHeight = 24;  // the strip along a window's top edge

    // Tints everything drawn after it; white again at the start of every frame.
    Color color{1, 1, 1, 1};

    void label(Rect r, std::string text);
    void label(Rect r, std::string text, const GuiStyle& style);
    void box(Rect r, std::string text);
    bool button(Rect r, std::string text);  // true in the frame a tap that began on it ends on it
    // Draws a window and its contents; a finger dragged on its title bar moves it. Returns
    // the rectangle moved by this frame's drag, for the caller to keep.
    Rect window(int id, Rect r, std::string title, const std::function<void(int)>& contents);
    // Inside a window's function: a finger that comes down on `area` (window-relative, cut to
    // the window) drags the window from the next frame on, as its title bar would.
    void dragWindow(Rect area);

    const std::vector<GuiCommand>& commands() const;  // this frame's, in call order

    // Whether calls go into the draw list (on unless turned off). A run that draws nothing,
    // such as the simulator, turns it off and keeps the list empty; buttons, windows and drags
    // answer and move exactly as they do with it on.
    void keepDrawList(bool keep) { keepList_ = keep; }

private:
    friend Gui& gui(Runtime& rt);
    struct Drag {
        int window;
        int finger;
    };
    struct Start {
        int finger;
        Vec2 at;
    };
    void beginCall(Runtime& rt);
    void startFrame();
    // The command made, or none while the draw list is not kept.
    GuiCommand* record(GuiCommand::Kind kind, Rect r, std::string text);
    Rect placed(Rect r) const { return {r.x + origin_.x, r.y + origin_.y, r.width, r.height}; }
    void claimTitleBar(int id, Rect r);

    Runtime* rt_ = nullptr;
    uint64_t frame_ = 0;
    std::vector<GuiCommand> list_;
    std::vector<GuiCommand> none_;
    std::vector<Drag> drags_;
    std::vector<Start> starts_;
    Vec2 origin_;
    int window_ = -1;
    Rect windowRect_;
    bool keepList_ = true;
};

// The runtime's GUI; call it for every use, so the draw list follows the frame.
Gui& gui(Runtime& rt);

}  // namespace qv
