#include "content/catalogue.hpp"

#include "engine/runtime.hpp"

namespace qv {

SceneCatalogue gameCatalogue() {
    SceneCatalogue c;
    // The boot scene comes first; the game's scenes join the list as they are built.
    c.add("Boot", [](SceneBuild& b) { b.scene.create("Main Camera").tag = "MainCamera"; });
    return c;
}

}  // namespace qv
