#pragma once
// What the process holds in memory, as the kernel counts it, for the programs' --bench lines.
// RSS counts every page mapped in, shared libraries whole; PSS splits a shared page among the
// processes that map it, which is the fairer count for one program among many.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

struct ProcessMemory {
    uint64_t rssKb = 0;
    uint64_t pssKb = 0;
    uint64_t anonymousKb = 0;  // heap, stacks and private mappings: what the program made itself
    uint64_t peakRssKb = 0;    // the most RSS ever held (VmHWM)
};

// The fields above from the text of /proc/<pid>/smaps_rollup and /proc/<pid>/status; nothing
// when either lacks one of them.
std::optional<ProcessMemory> parseProcessMemory(std::string_view smapsRollup,
                                                std::string_view status);

// This process now; nothing where /proc cannot tell.
std::optional<ProcessMemory> readProcessMemory();

// "rss 131.2 MB, pss 120.4 MB, anonymous 30.1 MB, peak rss 133.0 MB"
std::string describe(const ProcessMemory& m);

}  // namespace qv
