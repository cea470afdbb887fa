#include <iostream>

#include "app/sim/simulator.hpp"
#include "content/catalogue.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return qv::runSimulator(args, qv::gameCatalogue(), std::cout, std::cerr);
}
