/*
 * Registers for the platform's background notice on creation, keeps the last reported state in
 * paused and draws the label from that flag.
 */
#include "game/race/CheckGameState.hpp"

#include "engine/platform_services.hpp"
#include "engine/ui_gui.hpp"

namespace qv {

void CheckGameState::describe(SchemaBuilder<CheckGameState>& b) {
    b.field("paused", &CheckGameState::paused)
        .field("Canvass", &CheckGameState::Canvass)
        .op("OnApplicationPause", &CheckGameState::OnApplicationPause);
}

void CheckGameState::onCreate() {
    // The callback is given by name, so this string has to match the op registered in describe.
    platform(runtime()).onBackground(*this, "OnApplicationPause");
}

void CheckGameState::OnApplicationPause(bool background) {
    paused = background;
    if (GameObject* c = Canvass.get()) c->setActive(false);
}

void CheckGameState::onGui() {
    if (paused) gui(runtime()).label({100, 100, 50, 30}, "Game paused");
}

}  // namespace qv
