// The simulator's input script parser: any text is taken or refused with a line number, and
// every event taken has finite numbers and a frame from 0.
#include <cmath>
#include <sstream>
#include <string>

#include "app/sim/input_script.hpp"
#include "fuzz_target.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<qv::ScriptEvent> events;
    std::string error;
    if (!qv::parseInputScript(in, events, error)) {
        QV_FUZZ_CHECK(error.rfind("line ", 0) == 0);
        return 0;
    }
    for (const qv::ScriptEvent& e : events) {
        QV_FUZZ_CHECK(e.frame >= 0);
        QV_FUZZ_CHECK(std::isfinite(e.point.x) && std::isfinite(e.point.y));
        QV_FUZZ_CHECK(std::isfinite(e.pixels) && e.pixels > 0);
    }
    qv::ScriptPlayer player(std::move(events));  // expanding gestures must not overflow either
    return 0;
}
