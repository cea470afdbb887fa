#pragma once
// A loading screen that starts loading `levelName` as soon as it runs and shows
// "LOADING n %" until the switch.
#include <memory>
#include <string>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class loading2 : public ComponentOf<loading2> {
public:
    static constexpr std::string_view kTypeName = "loading2";
    static void describe(SchemaBuilder<loading2>& b);

    std::shared_ptr<AsyncLoad> loading_obj;
    std::string levelName = "TypeMissionNameHere";
    Handle<Text> LoadinText;
    // Kept for the scenes that set them; the screen does not use them.
    Handle<GameObject> LoadinBar;
    float XScaleValue = 1;
    float YScaleValue = 1;
    float ZScaleValue = 1;
    bool Testing = false;

    void onFirstFrame() override;
    void onFrame() override;
    void start_game();
};

}  // namespace qv
