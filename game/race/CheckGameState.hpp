#pragma once
// Says "Game paused" while the app is away from the screen.
#include "engine/runtime.hpp"

namespace qv {

class CheckGameState : public ComponentOf<CheckGameState> {
public:
    static constexpr std::string_view kTypeName = "CheckGameState";
    static void describe(SchemaBuilder<CheckGameState>& b);

    bool paused = false;
    Handle<GameObject> Canvass;

    void onCreate() override;
    void onGui() override;

    void OnApplicationPause(bool background);
};

}  // namespace qv
