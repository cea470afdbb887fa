#include "platform/common/process_memory.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace qv::test {
namespace {

// As the kernel writes them; the longer names that start like the wanted ones come first, so a
// reader that matches on a prefix takes the wrong line.
constexpr std::string_view kRollup =
    "56107a09c000-7ffd76e81000 ---p 00000000 00:00 0                          [rollup]\n"
    "Rss:              131788 kB\n"
    "Pss_Dirty:          2116 kB\n"
    "Pss:               90246 kB\n"
    "Pss_Anon:          30116 kB\n"
    "Shared_Clean:      41632 kB\n"
    "AnonHugePages:      2048 kB\n"
    "Anonymous:         30116 kB\n"
    "Swap:                  0 kB\n";
constexpr std::string_view kStatus =
    "Name:\tquorvex\nVmPeak:\t 2000000 kB\nVmHWM:\t  140100 kB\nVmRSS:\t  131788 kB\n";
// VmHWM is kept from lazily updated counters and can trail the exact count a little.
constexpr std::string_view kLaggingStatus = "VmHWM:\t  131700 kB\n";

TEST(ProcessMemory, ReadsEachFieldByItsWholeName) {
    const auto m = parseProcessMemory(kRollup, kStatus);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->rssKb, 131788u);
    EXPECT_EQ(m->pssKb, 90246u);
    EXPECT_EQ(m->anonymousKb, 30116u);
    EXPECT_EQ(m->peakRssKb, 140100u);
    EXPECT_EQ(describe(*m), "rss 128.7 MB, pss 88.1 MB, anonymous 29.4 MB, peak rss 136.8 MB");
}

TEST(ProcessMemory, ThePeakIsNeverBelowWhatIsHeldNow) {
    const auto m = parseProcessMemory(kRollup, kLaggingStatus);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->peakRssKb, 131788u);
}

TEST(ProcessMemory, MissingOrMalformedFieldsGiveNothing) {
    const struct {
        std::string_view rollup, status;
    } cases[] = {
        {"", kStatus},
        {kRollup, ""},
        {"Rss: 10 kB\nPss: 5 kB\n", kStatus},                      // no Anonymous
        {"Rss: 10 kB\nPss: 5 kB\nAnonymous: 3 pages\n", kStatus},  // not in kB
        {"Rss: 10 kB\nPss: kB\nAnonymous: 3 kB\n", kStatus},       // no number
    };
    for (const auto& c : cases)
        EXPECT_FALSE(parseProcessMemory(c.rollup, c.status)) << c.rollup << "|" << c.status;
}

TEST(ProcessMemory, ThisProcessCountsWhatItTouches) {
    const auto before = readProcessMemory();
    ASSERT_TRUE(before);
    std::vector<char> block(16u << 20);
    for (size_t i = 0; i < block.size(); i += 4096) block[i] = static_cast<char>(i);
    const auto after = readProcessMemory();
    ASSERT_TRUE(after);
    EXPECT_GE(after->anonymousKb, before->anonymousKb + 15u * 1024);
    EXPECT_GE(after->rssKb, before->rssKb + 15u * 1024);
    EXPECT_GE(after->peakRssKb, after->rssKb);
    EXPECT_GT(after->pssKb, 0u);
    EXPECT_EQ(block[4096], static_cast<char>(4096));
}

}  // namespace
}  // namespace qv::test
