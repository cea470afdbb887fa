#include "platform/common/process_memory.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace qv {
namespace {

// The value of a "Name:   1234 kB" line, found by its name at the start of a line.
std::optional<uint64_t> field(std::string_view text, std::string_view name) {
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
            line[name.size()] != ':')
            continue;
        uint64_t value = 0;
        bool digits = false;
        size_t i = name.size() + 1;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i, digits = true)
            value = value * 10 + static_cast<uint64_t>(line[i] - '0');
        if (!digits || line.substr(i) != " kB") return std::nullopt;
        return value;
    }
    return std::nullopt;
}

std::string readText(const char* path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string megabytes(uint64_t kb) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f MB", static_cast<double>(kb) / 1024.0);
    return buffer;
}

}  // namespace

std::optional<ProcessMemory> parseProcessMemory(std::string_view smapsRollup,
                                                std::string_view status) {
    const auto rss = field(smapsRollup, "Rss");
    const auto pss = field(smapsRollup, "Pss");
    const auto anonymous = field(smapsRollup, "Anonymous");
    const auto peak = field(status, "VmHWM");
    if (!rss || !pss || !anonymous || !peak) return std::nullopt;
    // The kernel keeps VmHWM from counters it updates lazily, a few pages behind the exact
    // count smaps gives; a peak below what is held now would only be that lag.
    return ProcessMemory{*rss, *pss, *anonymous, std::max(*peak, *rss)};
}

std::optional<ProcessMemory> readProcessMemory() {
    return parseProcessMemory(readText("/proc/self/smaps_rollup"), readText("/proc/self/status"));
}

std::string describe(const ProcessMemory& m) {
    return "rss " + megabytes(m.rssKb) + ", pss " + megabytes(m.pssKb) + ", anonymous " +
           megabytes(m.anonymousKb) + ", peak rss " + megabytes(m.peakRssKb);
}

}  // namespace qv
