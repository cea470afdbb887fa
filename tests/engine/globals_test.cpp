// Process-wide values: one instance per runtime and type. Each type remembers the last runtime
// that asked and its instance; whichever runtime asks next must still get its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace qv::test {
namespace {

struct Counter {
    int value = 0;
};

// The runtimes are made and dropped in the order the steps give; each step names the runtime
// that asks, and what its counter must read after its own increment.
TEST(Globals, EachRuntimeKeepsItsOwnInstanceWhateverAskedLast) {
    struct Step {
        const char* what;
        enum { Ask, Drop, Make } action;
        size_t runtime;
        int expected;  // for Ask
    };
    const Step steps[] = {
        {"the first runtime asks", Step::Ask, 0, 1},
        {"and again", Step::Ask, 0, 2},
        {"a second runtime asks", Step::Ask, 1, 1},
        {"the first asks after the second", Step::Ask, 0, 3},
        {"the first is dropped", Step::Drop, 0, 0},
        {"a runtime is made in its place", Step::Make, 0, 0},
        {"the new runtime asks", Step::Ask, 0, 1},
        {"the second still has its own", Step::Ask, 1, 2},
    };
    std::vector<std::unique_ptr<Runtime>> runtimes;
    runtimes.push_back(std::make_unique<Runtime>());
    runtimes.push_back(std::make_unique<Runtime>());
    for (const Step& step : steps) {
        std::unique_ptr<Runtime>& rt = runtimes[step.runtime];
        switch (step.action) {
            case Step::Ask:
                EXPECT_EQ(++rt->global<Counter>().value, step.expected) << step.what;
                break;
            case Step::Drop:
                rt.reset();
                break;
            case Step::Make:
                rt = std::make_unique<Runtime>();
                break;
        }
    }
}

}  // namespace
}  // namespace qv::test
