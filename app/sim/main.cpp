/*
 * Passes the arguments, the built-in scene catalogue and the game's hooks to the simulator, whose
 * status becomes the exit code.
 */
#include <iostream>

#include "app/sim/simulator.hpp"
#include "content/catalogue.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    qv::SimHooks hooks;
    hooks.setUp = qv::prepareGameRuntime;
    hooks.catalogueWithData = [](const std::string& dir) { return qv::gameCatalogue(dir); };
    return qv::runSimulator(args, qv::gameCatalogue(), std::cout, std::cerr, hooks);
}
