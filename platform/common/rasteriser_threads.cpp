#include "platform/common/rasteriser_threads.hpp"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace qv {

namespace {
// The cores this process may run on (taskset and cgroups limit them), else all there are.
int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
}
}  // namespace

std::string shareCoresWithSoftwareRasteriser() {
    if (const char* set = std::getenv("LP_NUM_THREADS")) return set;
    const std::string threads = std::to_string(usableCores() + 1);
    setenv("LP_NUM_THREADS", threads.c_str(), 0);
    return threads;
}

}  // namespace qv
