// Prints the bends of the game's circuits, to choose the turn ranges of the level files:
//     qv-bends [--data DIR] [--min DEGREES] [CIRCUIT...]
// One line per bend: first and last waypoint, how far it turns, and which way.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/circuit.hpp"
#include "engine/scene.hpp"

int main(int argc, char** argv) {
    std::string dir;
    float minDegrees = 1.5f;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc)
            dir = argv[++i];
        else if (a == "--min" && i + 1 < argc)
            minDegrees = std::strtof(argv[++i], nullptr);
        else
            names.push_back(a);
    }
    if (names.empty()) names = {"harbour", "canyon", "kart"};
    const qv::DataSource data(dir);
    for (const std::string& name : names) {
        try {
            const qv::Circuit c = qv::loadCircuit(data, name);
            std::printf("%s: %zu waypoints, %.0f units a lap\n", name.c_str(), c.waypoints.size(),
                        c.length);
            for (const qv::Bend& b : qv::findBends(c, minDegrees))
                std::printf("  %3d-%3d  %6.1f deg  %s\n", b.from, b.to, b.degrees,
                            b.degrees > 0 ? "right" : "left");
        } catch (const qv::ContentError& e) {
            std::fprintf(stderr, "qv-bends: %s\n", e.what());
            return 1;
        }
    }
    return 0;
}
