#pragma once
// A small on-screen frame-rate counter in a window the player can drag anywhere: the mean
// frames per second over each reading period, green from 30 up, red below, yellow at 10 and
// under.
#include <optional>
#include <string>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "engine/ui_gui.hpp"

namespace qv {

class FPS : public ComponentOf<FPS> {
public:
    static constexpr std::string_view kTypeName = "FPS";
    static void describe(SchemaBuilder<FPS>& b);

    static constexpr Color kGreen{0, 1, 0, 1};
    static constexpr Color kRed{1, 0, 0, 1};
    static constexpr Color kYellow{1, 0.92f, 0.016f, 1};

    Rect startRect{10, 10, 75, 50};  // screen pixels, origin at the bottom left like the GUI's
    bool updateColor = true;
    bool allowDrag = true;
    float frequency = 0.5f;  // scaled seconds between readings
    int nbDecimal = 1;
    Color color{1, 1, 1, 1};

    float accum() const { return accum_; }
    int frames() const { return frames_; }
    const std::string& sFPS() const { return sFPS_; }

    void onFirstFrame() override;
    void onFrame() override;
    void onGui() override;
    void DoMyWindow(int windowID);

    // What a reading shows and in which colour, for a mean rate.
    static std::string formatReading(double fps, int decimals);
    static Color readingColor(double fps, int decimals);

private:
    Sequence readings();

    float accum_ = 0;
    int frames_ = 0;
    std::string sFPS_;
    std::string shown_ = " FPS";  // the label: the reading and its unit, made once a reading
    std::optional<GuiStyle> style_;
};

}  // namespace qv
