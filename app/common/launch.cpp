/*
 * Turns the launch arguments that programs share into LaunchOptions and opens the settings store
 * they ask for. A caller walks its argument list and offers each position to readLaunchOption,
 * which either takes it, declines it untouched or reports a problem. Once parsing is done,
 * openStore hands the chosen file to the runtime.
 */
#include "app/common/launch.hpp"

#include <memory>

#include "engine/runtime.hpp"
#include "platform/common/file_store.hpp"

namespace qv {

bool parseUint(const std::string& s, uint64_t max, uint64_t& out) {
    // Ten digits are enough for 2^32 - 1 and cannot overflow stoull. Leading zeros count towards
    // the ten, and a sign or space is refused.
    if (s.empty() || s.size() > 10 || s.find_first_not_of("0123456789") != std::string::npos)
        return false;
    out = std::stoull(s);
    return out <= max;
}

OptionRead readLaunchOption(const std::vector<std::string>& args, size_t& i, LaunchOptions& o,
                            std::string& problem) {
    const std::string& a = args[i];
    if (a == "--fresh") {
        o.fresh = true;
        return OptionRead::Taken;
    }
    if (a != "--scene" && a != "--store" && a != "--frames" && a != "--seed")
        return OptionRead::NotMine;
    if (i + 1 >= args.size()) return problem = a + " needs a value", OptionRead::Bad;
    // From here i rests on the value, so the caller's own increment reaches the next option.
    const std::string& v = args[++i];
    uint64_t n = 0;
    if (a == "--scene") {
        o.scene = v;
    } else if (a == "--store") {
        o.storePath = v;
    } else if (a == "--frames") {
        if (!parseUint(v, 1000000000, n))
            return problem = "--frames wants a whole number, not \"" + v + "\"", OptionRead::Bad;
        o.frames = static_cast<int>(n);
    } else {
        if (!parseUint(v, UINT32_MAX, n))
            return problem = "--seed wants a whole number below 2^32, not \"" + v + "\"",
                   OptionRead::Bad;
        o.seed = static_cast<uint32_t>(n);
    }
    return OptionRead::Taken;
}

void openStore(Runtime& rt, const LaunchOptions& o, bool durable) {
    auto backend = std::make_unique<FileBackend>(o.storePath.value_or(defaultStorePath()));
    if (!durable) backend->skipSync();
    rt.store.open(std::move(backend), rt.log);
    if (o.fresh) rt.store.startFresh();
}

}  // namespace qv
