/*
 * Checks the local analytics service at two levels: in memory, through a line sink that collects
 * what is written, and end to end, where a simulator run writes a file that is read back. An event
 * passes from logEvent to one JSON line stamped with the runtime's frame and time. Dependency
 * answers take another path, coming back through a callback in a later frame.
 */
#include "engine/analytics.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/sim/simulator.hpp"
#include "engine/runtime.hpp"

namespace {

using nlohmann::json;

class AnalyticsSink : public ::testing::Test {
protected:
    // The initialiser uses rt, so rt must stay declared above analytics; the service is handed to
    // the runtime and the reference only borrows it.
    AnalyticsSink()
        : analytics(qv::platform(rt).install(std::make_unique<qv::LocalAnalytics>(rt))) {
        // The view is copied into a string, as it need not outlast the call.
        analytics.setLineSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    qv::Runtime rt;
    qv::LocalAnalytics& analytics;
    std::vector<std::string> lines;
};

TEST_F(AnalyticsSink, EachEventIsOneJsonLineWithFrameTimeNameAndParameters) {
    analytics.logEvent("Game_Started...");  // before the first frame
    for (int i = 0; i < 3; ++i) rt.frame(0.1);
    analytics.logEvent("level3_started");
    // These values hit what JSON must escape or cannot hold: quotes, a backslash, a line break, a
    // tab, a control byte, and NaN, which has no JSON number and becomes null.
    analytics.logEvent("odd \"name\"\\", {{"count", int64_t{2}},
                                          {"ratio", 0.5},
                                          {"text", std::string("a\"b\\c\nd\te\x01")},
                                          {"bad", std::nan("")}});

    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"frame":0,"time":0.000,"event":"Game_Started...","params":{}})");
    EXPECT_EQ(lines[1], R"({"frame":3,"time":0.300,"event":"level3_started","params":{}})");
    // Whatever the names and values hold, the line parses back to them.
    const json last = json::parse(lines[2]);
    EXPECT_EQ(last["event"], "odd \"name\"\\");
    EXPECT_EQ(last["params"]["count"], 2);
    EXPECT_EQ(last["params"]["ratio"], 0.5);
    EXPECT_EQ(last["params"]["text"], "a\"b\\c\nd\te\x01");
    EXPECT_TRUE(last["params"]["bad"].is_null());
    // A raw line break would split one event over two lines of the file.
    EXPECT_EQ(lines[2].find('\n'), std::string::npos);

    EXPECT_EQ(rt.log.count("Analytics event: level3_started"), 1);
    ASSERT_EQ(analytics.events().size(), 3u);
    EXPECT_EQ(analytics.events()[1].frame, 3u);
}

TEST_F(AnalyticsSink, TheDependencyCheckAnswersInALaterFrameOnTheGameThread) {
    struct Case {
        qv::DependencyStatus result;
        const char* name;
    };
    for (const Case c : {Case{qv::DependencyStatus::Available, "Available"},
                         Case{qv::DependencyStatus::UnavailableMissing, "UnavailableMissing"}}) {
        analytics.checkResult = c.result;
        std::vector<std::pair<qv::DependencyStatus, std::thread::id>> answers;
        // The callback writes to a local of this pass, so its single answer must come before the
        // pass ends; the second frame shows it is not repeated.
        analytics.checkDependencies([&](qv::DependencyStatus s) {
            answers.push_back({s, std::this_thread::get_id()});
        });
        EXPECT_TRUE(answers.empty());
        rt.frame(0.1);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].first, c.result);
        EXPECT_EQ(answers[0].second, std::this_thread::get_id());
        EXPECT_EQ(qv::dependencyStatusName(answers[0].first), c.name);
        rt.frame(0.1);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(AnalyticsSink, EventsWhileCollectionIsOffAreNotSent) {
    analytics.setCollectionEnabled(false);
    analytics.logEvent("rewarded_showed");
    analytics.setCollectionEnabled(true);
    analytics.logEvent("rewarded_clicked");
    // The earlier event was counted and thrown away, not kept back until collection was on again.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("rewarded_clicked"), std::string::npos);
    EXPECT_EQ(analytics.dropped(), 1);
}

TEST_F(AnalyticsSink, RemembersTheVisitSettingsAndTheUser) {
    analytics.setUserProperty("sign_up_method", "Google");
    analytics.setUserId("player-one");
    analytics.setMinimumSessionDuration(10);
    // Stored in the unit given: 30 × 60 comes back as 1800.
    analytics.setSessionTimeout(30 * 60);
    EXPECT_EQ(analytics.userProperties().at("sign_up_method"), "Google");
    EXPECT_EQ(analytics.userId(), "player-one");
    EXPECT_EQ(analytics.minimumSessionDuration(), 10);
    EXPECT_EQ(analytics.sessionTimeout(), 1800);
}

// ---------------------------------------------------------------- the simulator's --analytics

class LogsEvents : public qv::ComponentOf<LogsEvents> {
public:
    static constexpr std::string_view kTypeName = "LogsEvents";
    static void describe(qv::SchemaBuilder<LogsEvents>&) {}
    void onFrame() override {
        const uint64_t f = runtime().time.frameCount();
        // Two separate frames, so the file shows both the order of the lines and that nothing is
        // written in between.
        if (f == 2 || f == 4) qv::platform(runtime()).analytics().logEvent("frame_event");
    }
};

TEST(SimAnalytics, TheOptionWritesTheEventsToTheFile) {
    qv::SceneCatalogue catalogue;
    catalogue.add("Events", [](qv::SceneBuild& b) { b.scene.create("E").add<LogsEvents>(); });
    const auto dir =
        std::filesystem::temp_directory_path() / ("qv-sim-analytics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "events.jsonl").string();
    std::ostringstream out, err;
    // Steps of 0.25 s put frame 2 at 0.500 and frame 4 at 1.000. Six frames run, so a line too
    // many would show.
    ASSERT_EQ(qv::runSimulator({"--analytics", file, "--frames", "6", "--dt", "0.25", "--fresh",
                                "--store", (dir / "s.json").string()},
                               catalogue, out, err),
              0)
        << err.str();
    // Read only after the run has returned; by then both lines must be in the file.
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"frame":2,"time":0.500,"event":"frame_event","params":{}})",
                         R"({"frame":4,"time":1.000,"event":"frame_event","params":{}})"}));

    std::ostringstream out2, err2;
    // The parent directories do not exist, so the file cannot be opened and the run ends with code
    // 2.
    EXPECT_EQ(qv::runSimulator({"--analytics", (dir / "no" / "such" / "dir").string()}, catalogue,
                               out2, err2),
              2);
    EXPECT_NE(err2.str().find("analytics file"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
