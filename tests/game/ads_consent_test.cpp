// Analytics and the privacy notice: on a first run nothing reaches the analytics service until
// the notice is accepted; what was logged before is sent then, and the game's start counts
// from the acceptance.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "../common/scratch_dir.hpp"
#include "app/sim/simulator.hpp"
#include "level_fixture.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

struct Event {
    int frame;
    double time;
    std::string name;
};

// Picks the three fields out of each line by their text rather than parsing JSON, so it relies on
// the order and spacing with which the analytics file is written.
std::vector<Event> readEvents(const fs::path& file) {
    std::vector<Event> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        Event e{};
        // Matches only when frame and time come first, in this order. Where the scan stops early,
        // the fields it did not reach keep the zeros from e{}.
        std::sscanf(line.c_str(), R"({"frame":%d,"time":%lf)", &e.frame, &e.time);
        // 9 is the length of "event":" with its quotes and colon, so at points to the first letter
        // of the name, which runs up to the next quote.
        const auto at = line.find("\"event\":\"") + 9;
        e.name = line.substr(at, line.find('"', at) - at);
        out.push_back(e);
    }
    return out;
}

TEST(AnalyticsConsent, NothingIsSentBeforeThePrivacyNoticeIsAccepted) {
    const fs::path dir = scratchDir("qv-consent");
    struct Case {
        const char* name;
        std::vector<std::string> extra;  // options
        int acceptFrame;                 // -1: accepted on an earlier run
        // A negative value means that no event at all is expected.
        double gameStarted;              // real seconds of "Game_Started..."
    };
    // Frames run at 60 a second, so frame 480 is 8 s in and the start event is due 5 s later, at
    // 13 s. Frame 100000 lies past the 1200 frames of the run. The third case stores the
    // acceptance beforehand, so its 5 s count from the beginning.
    const Case cases[] = {
        {"first run, accepted after 8 s", {}, 480, 8 + 5},
        {"first run, never accepted", {}, 100000, -1},
        {"a later run", {"--set", "accepted=int:1"}, -1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string input = (dir / "input.txt").string();
        std::ofstream(input) << c.acceptFrame << " click Canvas/PrivacyPanel/Card/AcceptButton\n";
        std::vector<std::string> args = {"--store",
                                         (dir / "s.json").string(),
                                         "--fresh",
                                         "--scene",
                                         "Boot",
                                         "--analytics",
                                         (dir / "a.jsonl").string(),
                                         "--log",
                                         (dir / "log.txt").string(),
                                         "--frames",
                                         "1200"};
        // The click is handed over only if it falls within the run. Otherwise the simulator gets
        // no input and the notice stays unanswered.
        if (c.acceptFrame >= 0 && c.acceptFrame < 1200) args.insert(args.end(), {"--input", input});
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        std::ostringstream out, err;
        SimHooks hooks;
        hooks.setUp = prepareGameRuntime;
        // A failed ASSERT leaves the whole test, so the remaining cases are not tried and the
        // scratch folder stays behind with its log.
        ASSERT_EQ(runSimulator(args, gameCatalogue(), out, err, hooks), 0) << err.str();
        const std::vector<Event> events = readEvents(dir / "a.jsonl");
        if (c.gameStarted < 0) {
            // The message is built only when the check fails, and then there is a first event to
            // name.
            EXPECT_TRUE(events.empty()) << events.front().name;
            continue;
        }
        ASSERT_FALSE(events.empty());
        // For the later run acceptFrame is -1, so events from frame 0 on pass.
        for (const Event& e : events) EXPECT_GE(e.frame, c.acceptFrame) << e.name;
        int started = 0;
        for (const Event& e : events) {
            if (e.name != "Game_Started...") continue;
            ++started;
            // 0.05 s is three frames of slack.
            EXPECT_NEAR(e.time, c.gameStarted, 0.05);
        }
        EXPECT_EQ(started, 1);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace qv::test
