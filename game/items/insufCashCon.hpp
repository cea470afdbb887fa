#pragma once
// The shops' short-of-cash notice: it shows up in its starting colour, fades towards clear, and
// hides itself 2.5 seconds after it was last shown. Showing it again restarts both.
#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class insufCashCon : public ComponentOf<insufCashCon> {
public:
    static constexpr std::string_view kTypeName = "insufCashCon";
    static void describe(SchemaBuilder<insufCashCon>& b);

    Handle<Image> MyImage;
    Color MyColor{1, 1, 1, 1};
    Color MyColor2{1, 1, 1, 1};

    static constexpr float kShowSeconds = 2.5f;
    static constexpr float kFadeRate = 1.25f;

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;
    void DisableMe();
};

}  // namespace qv
