#pragma once
// The renderer's show piece: a circuit from the game's content with its road and scenery, the
// five race cars and the truck lined up on the three lanes behind the start gantry, a little
// smoke and two skid marks, and a HUD over it all.
#include <string>
#include <vector>

#include "content/circuit.hpp"
#include "engine/input.hpp"
#include "platform/render/mesh_library.hpp"

namespace qv::demo {

struct DemoScene {
    std::vector<glm::vec3> waypoints;
    std::vector<render::MeshId> pieces;  // road and scenery, one per stretch of the circuit
    render::MeshId gantry, ground;
    glm::vec3 middle{0};  // of the circuit, where the ground is centred
    std::string title;
    render::FontId font;
    render::TextureId ring;  // none if no font file was found
    size_t triangles = 0;
};

DemoScene buildDemoScene(const Circuit& circuit, render::Renderer& renderer,
                         render::MeshLibrary& library);

enum class DemoView {
    Chase,  // behind and above the grid, looking down the road
    Grid,   // from the verge ahead of the grid, across the cars
};

// The frame `seconds` into the demo, for a screen of that many pixels.
render::DrawList demoFrame(const DemoScene& scene, const render::MeshLibrary& library,
                           float seconds, Screen screen, DemoView view = DemoView::Chase);

}  // namespace qv::demo
