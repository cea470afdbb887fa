#pragma once
// The main menu's daily deal: the wheel panel and the menu's button that opens it.
#include "engine/scene.hpp"

namespace qv {

struct DailyDeal {
    GameObject* panel;   // hidden until the menu opens it
    GameObject* button;  // the menu's button, with the turning wheel icon
};

// The panel goes on `canvas`, the button on the menu's main panel. `menuPath` and `menuOp`
// are the object path and operation ("Type.Operation") the button calls to open the panel.
DailyDeal buildDailyDeal(Scene& s, GameObject& canvas, GameObject& main,
                         const std::string& menuPath, const std::string& menuOp);

}  // namespace qv
