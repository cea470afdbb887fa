#include "game/fx/FPS.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qv {

namespace {
int clampedDecimals(int decimals) {
    return std::clamp(decimals, 0, 10);
}
}  // namespace

void FPS::describe(SchemaBuilder<FPS>& b) {
    b.field("startRect", &FPS::startRect)
        .field("updateColor", &FPS::updateColor)
        .field("allowDrag", &FPS::allowDrag)
        .field("frequency", &FPS::frequency)
        .field("nbDecimal", &FPS::nbDecimal)
        .readOnly("accum", "float", [](const FPS& f) { return Value(f.accum_); })
        .readOnly("frames", "int", [](const FPS& f) { return Value(f.frames_); })
        .field("color", &FPS::color)
        .readOnly("sFPS", "string", [](const FPS& f) { return Value(f.sFPS_); })
        .op("DoMyWindow", &FPS::DoMyWindow);
}

std::string FPS::formatReading(double fps, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", clampedDecimals(decimals), fps);
    return text;
}

// The colour goes by the reading as shown: frame times are kept in single precision, so an
// exact 30 frames a second measures a hair under 30 and must still read "30.0" in green.
Color FPS::readingColor(double fps, int decimals) {
    const double step = std::pow(10.0, clampedDecimals(decimals));
    const double shown = std::round(fps * step) / step;
    if (shown >= 30) return kGreen;
    if (shown > 10) return kRed;
    return kYellow;
}

void FPS::onFirstFrame() {
    startSequence(readings());
}

Sequence FPS::readings() {
    accum_ = 0;
    frames_ = 1;
    for (;;) {
        const double fps = accum_ / static_cast<double>(frames_ > 0 ? frames_ : 1);
        sFPS_ = formatReading(fps, nbDecimal);
        shown_ = sFPS_ + " FPS";
        color = readingColor(fps, nbDecimal);
        accum_ = 0;
        frames_ = 0;
        co_await waitScaled(frequency);
    }
}

void FPS::onFrame() {
    // Time scale over scaled frame time is the real frame rate; taken from the real frame time
    // directly it stays a number while play is frozen, where the scaled time stands still.
    const float dt = runtime().time.unscaledDeltaTime();
    if (dt <= 0) return;
    accum_ += 1.0f / dt;
    ++frames_;
}

void FPS::onGui() {
    if (!style_) style_ = GuiStyle{{1, 1, 1, 1}, TextAnchor::MiddleCenter};
    Gui& g = gui(runtime());
    g.color = updateColor ? color : Color{1, 1, 1, 1};
    startRect = g.window(0, startRect, "", [this](int id) { DoMyWindow(id); });
}

void FPS::DoMyWindow(int) {
    Gui& g = gui(runtime());
    const GuiStyle style = style_.value_or(GuiStyle{{1, 1, 1, 1}, TextAnchor::MiddleCenter});
    g.label({0, 0, startRect.width, startRect.height}, shown_, style);
    if (allowDrag)
        g.dragWindow({0, 0, static_cast<float>(runtime().screen.width),
                      static_cast<float>(runtime().screen.height)});
}

}  // namespace qv
