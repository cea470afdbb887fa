/*
 * Exercises the services a game reaches through qv::platform(rt): web addresses, toasts, sharing,
 * screen wake, quitting, clocks and background notices. Tests use the headless services a new
 * runtime already holds, or install one and keep the returned reference, then act through the
 * Platform and read back what the service recorded. A background change takes effect in the next
 * rt.frame(), so those tests run frames between acting and checking. The SpawnOpener tests start
 * real child processes, and the simulator tests pass command-line arguments to qv::runSimulator
 * and judge it by its status and error stream.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/sim/simulator.hpp"
#include "engine/platform_services.hpp"
#include "engine/runtime.hpp"
#include "platform/common/spawn_url_opener.hpp"
#include "platform/common/system_clock.hpp"

namespace {

using qv::LocalDateTime;
using qv::makeDateTime;

// ---------------------------------------------------------------- web addresses

struct AddressCase {
    std::string address;
    bool accepted;
};

// Failures show the address with its control characters visible.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << (c.accepted ? "accepted " : "refused ");
    // Sixty characters are enough to tell the cases apart and keep the 5000-character address out
    // of the test output. The cast below matters where char is signed: a byte such as 0xc3 would
    // be negative there and pass for a control character.
    for (const char ch : c.address.substr(0, 60)) {
        if (static_cast<unsigned char>(ch) < 0x20)
            *os << "\\x" << std::hex << int(ch) << std::dec;
        else
            *os << ch;
    }
}

class AddressFilter : public ::testing::TestWithParam<AddressCase> {};

// Each address goes through Platform::openUrl, and three things must agree: the return value, what
// reached the opener, and the log.
TEST_P(AddressFilter, OpensOnlyHttpAndHttpsAddresses) {
    const AddressCase& c = GetParam();
    qv::Runtime rt;
    // install takes ownership and returns a reference to the installed object, so the opener can
    // be inspected for as long as the runtime lives.
    auto& opener = qv::platform(rt).install(std::make_unique<qv::HeadlessUrlOpener>());

    EXPECT_EQ(qv::platform(rt).openUrl(c.address), c.accepted);

    if (c.accepted) {
        // This has to be an ASSERT, because the next line would index an empty vector if nothing
        // had been opened.
        ASSERT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(opener.opened[0], c.address);  // handed on unchanged
    } else {
        EXPECT_TRUE(opener.opened.empty());
        // A refusal must leave a trace in the log as well as a false result, or the player's tap
        // would seem to vanish.
        ASSERT_TRUE(rt.log.contains("Refused to open"));
        // The refusal stays one line whatever the address held.
        for (const auto& line : rt.log.lines()) EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

// Schemes match in either case, and a host must follow the two slashes. The address with the NUL
// gives its length, 11 (nine characters, the NUL and b), because a plain literal would end at the
// NUL and lose the byte under test. The last case is 10 + 5000 = 5010 characters and is refused
// for its length, since a short address of the same form is accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, AddressFilter,
    ::testing::Values(
        AddressCase{"https://example.com", true},
        AddressCase{"http://example.com/path?q=1#top", true},
        AddressCase{"HTTPS://EXAMPLE.COM", true}, AddressCase{"Http://a:8080", true},
        AddressCase{"https://x.example/$(id);a|b&c`d`'e'", true},  // no shell ever reads it
        AddressCase{"javascript:alert(1)", false}, AddressCase{"file:///etc/passwd", false},
        AddressCase{"market://details?id=x", false}, AddressCase{"ftp://example.com", false},
        AddressCase{"data:text/html,<b>x</b>", false}, AddressCase{"httpx://example.com", false},
        AddressCase{"http://x\ny", false}, AddressCase{"https://a\r", false},
        AddressCase{std::string("https://a\0b", 11), false}, AddressCase{"https://a\x7f", false},
        AddressCase{" https://a", false}, AddressCase{"https://a b", false},
        AddressCase{"https://a\tb", false}, AddressCase{"https://\xc3\xa9.example", false},
        AddressCase{"", false}, AddressCase{"https:", false},
        AddressCase{"https:example.com", false}, AddressCase{"https://", false},
        AddressCase{"https:///path", false}, AddressCase{"-https://a", false},
        AddressCase{"https://a/" + std::string(5000, 'x'), false}));

// ---------------------------------------------------------------- headless services

TEST(Platform, HeadlessServicesRecordWhatWasAsked) {
    // No service is installed here, so this also pins down that a new runtime starts with the
    // headless ones.
    qv::Runtime rt;
    qv::Platform& p = qv::platform(rt);
    p.toast("500 Cash Added!");
    p.share("Quorvex\nhttps://example.com/store");
    p.setKeepScreenAwake(true);
    p.setKeepScreenAwake(false);
    p.quit();

    // A cast to a reference throws std::bad_cast when the service has another type, so a changed
    // default fails the test instead of reading the wrong object.
    const auto& toasts = dynamic_cast<qv::HeadlessToaster&>(p.toaster());
    const auto& shares = dynamic_cast<qv::HeadlessSharer&>(p.sharer());
    const auto& wake = dynamic_cast<qv::HeadlessScreenWake&>(p.screenWake());
    const auto& quitter = dynamic_cast<qv::HeadlessQuitter&>(p.quitter());
    EXPECT_EQ(toasts.shown, std::vector<std::string>{"500 Cash Added!"});
    EXPECT_EQ(shares.shared, std::vector<std::string>{"Quorvex\nhttps://example.com/store"});
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // two macro arguments.
    EXPECT_EQ(wake.requests, (std::vector<bool>{true, false}));
    // The last request wins: true followed by false leaves the screen free to sleep, while both
    // requests stay in the record.
    EXPECT_FALSE(wake.keepAwake());
    EXPECT_EQ(quitter.requests, 1);
}

// Services must hang off the runtime and not off a static, or tests and simulator runs in one
// process would see each other's toasts.
TEST(Platform, EachRuntimeHasItsOwnServices) {
    qv::Runtime a, b;
    qv::platform(a).toast("only here");
    EXPECT_EQ(dynamic_cast<qv::HeadlessToaster&>(qv::platform(b).toaster()).shown.size(), 0u);
    // platform(rt) is a shorthand for the runtime's global Platform, so both routes must reach the
    // same object.
    EXPECT_EQ(&qv::platform(a), &a.global<qv::Platform>());
}

// ---------------------------------------------------------------- dates and clocks

struct DateCase {
    // Weekdays count from Sunday as 0 to Saturday as 6: 1 January 1970 was a Thursday, hence 4,
    // and 31 December 2023 a Sunday, hence 0.
    int year, month, day, weekday;
};

TEST(LocalDate, WeekdaysOfKnownDates) {
    // The dates fall on both sides of 1970 and around the century rule: 2000 has a 29 February,
    // while 1900 and 2100 do not.
    const DateCase cases[] = {
        {1970, 1, 1, 4}, {2024, 1, 1, 1}, {2000, 2, 29, 2}, {2023, 12, 31, 0},
        {2100, 3, 1, 1}, {1900, 1, 1, 1}, {2024, 6, 1, 6},
    };
    for (const auto& c : cases) {
        const LocalDateTime t = makeDateTime(c.year, c.month, c.day);
        EXPECT_EQ(t.weekday, c.weekday) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(t.day, c.day);
    }
}

TEST(LocalDate, SecondsRollOverDaysMonthsAndLeapYears) {
    struct Case {
        LocalDateTime from;
        int64_t seconds;
        LocalDateTime to;
    };
    // Each carry has its own row: second to day, day to month, month to year, and backwards with
    // -1. The last row adds three days and 3661 seconds, which is 1 h 1 min 1 s, so noon on 1
    // January becomes 13:01:01 on 4 January.
    const Case cases[] = {
        {makeDateTime(2024, 2, 28, 23, 59, 59), 1, makeDateTime(2024, 2, 29)},
        {makeDateTime(2023, 2, 28, 23, 59, 59), 1, makeDateTime(2023, 3, 1)},
        {makeDateTime(2100, 2, 28), 86400, makeDateTime(2100, 3, 1)},   // not a leap year
        {makeDateTime(2000, 2, 28), 86400, makeDateTime(2000, 2, 29)},  // but this one is
        {makeDateTime(2023, 12, 31, 23, 59, 59), 1, makeDateTime(2024, 1, 1)},
        {makeDateTime(2024, 3, 1), -1, makeDateTime(2024, 2, 29, 23, 59, 59)},
        {makeDateTime(2024, 1, 1, 12), 3 * 86400 + 3661, makeDateTime(2024, 1, 4, 13, 1, 1)},
    };
    for (const auto& c : cases) {
        const LocalDateTime got = qv::addSeconds(c.from, c.seconds);
        EXPECT_EQ(got, c.to) << got.year << "-" << got.month << "-" << got.day << " " << got.hour
                             << ":" << got.minute << ":" << got.second << " wd " << got.weekday;
    }
    // Fields past their range carry over instead of being refused: day 32 of January is 1
    // February, and month 13 is January of the next year. Code that must reject such a date has to
    // check it separately, as the simulator's --date option does.
    EXPECT_EQ(makeDateTime(2024, 1, 32), makeDateTime(2024, 2, 1));
    EXPECT_EQ(makeDateTime(2024, 13, 1), makeDateTime(2025, 1, 1));
}

TEST(LocalDate, HeadlessClockFollowsRealTimeWhileTheGameIsFrozen) {
    qv::Runtime rt;
    auto& clock = qv::platform(rt).install(std::make_unique<qv::HeadlessClock>(rt.time));
    // Time that passed before set() must not count. If this quarter second did, 0.25 + 119/60
    // would be more than two seconds and the first check below would already read midnight.
    rt.frame(0.25);
    clock.set(makeDateTime(2024, 5, 31, 23, 59, 58));
    // A time scale of 0 freezes game time, so the clock can only move on if it follows unscaled
    // time.
    rt.time.setTimeScale(0);
    // 119 frames make about 1.983 s, so 23:59:58 has moved on by one whole second and not yet by
    // two.
    for (int i = 0; i < 119; ++i) rt.frame(1.0 / 60);
    EXPECT_EQ(qv::platform(rt).now(), makeDateTime(2024, 5, 31, 23, 59, 59));
    rt.frame(1.0 / 60);  // 120 frames of 1/60 s: two whole seconds, despite rounding
    const LocalDateTime t = qv::platform(rt).now();
    EXPECT_EQ(t, makeDateTime(2024, 6, 1, 0, 0, 0));
    EXPECT_EQ(t.weekday, 6);
}

TEST(LocalDate, SystemClockAgreesWithOurCalendar) {
    // The clock is read once and the same reading is rebuilt from its fields, because two separate
    // readings could fall on either side of a second.
    const LocalDateTime t = qv::SystemClock().now();
    const LocalDateTime same = makeDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
    EXPECT_EQ(t, same);
}

// ---------------------------------------------------------------- background and back

class BackgroundWatcher : public qv::ComponentOf<BackgroundWatcher> {
public:
    static constexpr std::string_view kTypeName = "BackgroundWatcher";
    static void describe(qv::SchemaBuilder<BackgroundWatcher>& b) {
        // onBackground finds the method by this registered name, so the string must match the one
        // the tests pass.
        b.op("OnAppBackground", &BackgroundWatcher::onAppBackground);
    }
    void onAppBackground(bool background) {
        // The frame number and the thread are noted at the moment of delivery, which is what the
        // tests need to prove when and where the call ran.
        heard.push_back({background, runtime().time.frameCount(), std::this_thread::get_id()});
    }
    // Noting how many events had been heard by now reveals the order within a frame: a notice
    // delivered after onFrame would be missing from that frame's count.
    void onFrame() override { heardByFrame.push_back(heard.size()); }

    struct Heard {
        bool background;
        uint64_t frame;
        std::thread::id thread;
    };
    std::vector<Heard> heard;
    std::vector<size_t> heardByFrame;  // events heard when "each frame" ran, per frame
};

TEST(AppBackground, DeliveredOnTheGameThreadBeforeEachFrame) {
    qv::Runtime rt;
    auto& watcher = rt.createObject("Watcher").add<BackgroundWatcher>();
    qv::Platform& p = qv::platform(rt);
    p.onBackground(watcher, "OnAppBackground");
    // This frame has the number 1, so the notice posted below is expected in frame 2.
    rt.frame(0.1);

    // join() makes sure the call has finished before the checks, so an empty record means delivery
    // was deferred and not that the thread was late.
    std::thread([&p] { p.setInBackground(true); }).join();  // as an OS callback would
    EXPECT_TRUE(watcher.heard.empty());                     // nothing inside the call
    // The flag itself also waits for the frame, so game code does not see it change halfway
    // through one.
    EXPECT_FALSE(p.inBackground());
    rt.frame(0.1);

    ASSERT_EQ(watcher.heard.size(), 1u);
    EXPECT_TRUE(watcher.heard[0].background);
    EXPECT_EQ(watcher.heard[0].frame, 2u);
    EXPECT_EQ(watcher.heard[0].thread, std::this_thread::get_id());
    EXPECT_EQ(watcher.heardByFrame.back(), 1u);  // already heard when its "each frame" ran
    EXPECT_TRUE(p.inBackground());
}

// A repeated state is dropped, and a component destroyed after subscribing is passed over.
TEST(AppBackground, OnlyChangesAreHeardAndOnlyByLiveComponents) {
    qv::Runtime rt;
    auto& stays = rt.createObject("Stays").add<BackgroundWatcher>();
    auto& goes = rt.createObject("Goes").add<BackgroundWatcher>();
    qv::Platform& p = qv::platform(rt);
    p.onBackground(stays, "OnAppBackground");
    p.onBackground(goes, "OnAppBackground");
    // The subscription is left in place on purpose, since the platform has to cope with a listener
    // that has gone. The reference must not be used once the frame below has run.
    rt.destroy(goes.object());
    rt.frame(0.1);

    p.setInBackground(true);
    p.setInBackground(true);  // the OS may repeat itself
    rt.frame(0.1);
    p.setInBackground(false);
    rt.frame(0.1);
    p.setInBackground(false);
    rt.frame(0.1);

    // Four calls, true, true, false, false, contain two changes, so two notices arrive.
    ASSERT_EQ(stays.heard.size(), 2u);
    EXPECT_TRUE(stays.heard[0].background);
    EXPECT_FALSE(stays.heard[1].background);
}

// ---------------------------------------------------------------- the desktop opener

class SpawnOpener : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run in parallel out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("qv-opener-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        // The stream that writes the script is a temporary, so the file is closed at the end of
        // that statement. That matters because Linux refuses to execute a file that is still open
        // for writing.
        script_ = (dir_ / "opener").string();
        // Writes its first argument, byte for byte, next to itself.
        std::ofstream(script_) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.out\"\n";
        ::chmod(script_.c_str(), 0755);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Call this after waitForChildren(), since the child writes the file in its own time. Without
    // a file the result is an empty string.
    std::string received() const {
        std::ifstream in(script_ + ".out");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path dir_;
    std::string script_;
    // The openers are locals of the test bodies and are given this log, so it outlives them as a
    // member of the fixture.
    qv::Log log_;
};

TEST_F(SpawnOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    qv::SpawnUrlOpener opener(log_, script_);
    // The address is full of characters a shell would expand, split at or strip: a command
    // substitution, backquotes, separators and single quotes.
    const std::string address = "https://x.example/$(touch%20pwned);a|b&c`id`'q'";
    opener.open(address);
    // Waiting comes first for a reason: it returns the number of children that were started and
    // have ended, and after it the script's output is complete.
    EXPECT_EQ(opener.waitForChildren(), 1);
    // The script writes just its first argument, so an address split into several arguments would
    // come out shortened.
    EXPECT_EQ(received(), address);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

// The opener checks the address itself and does not rely on Platform::openUrl having done so. No
// child is started, so there is nothing to wait for and no output file.
TEST_F(SpawnOpener, RefusesWhatIsNotAWebAddressEvenWhenCalledDirectly) {
    qv::SpawnUrlOpener opener(log_, script_);
    opener.open("file:///etc/passwd");
    EXPECT_EQ(opener.waitForChildren(), 0);
    EXPECT_FALSE(std::filesystem::exists(script_ + ".out"));
    EXPECT_TRUE(log_.contains("Refused to start"));
}

TEST_F(SpawnOpener, AMissingProgramIsALogLine) {
    // The address is a good one, so the failure can only come from starting the program. It must
    // end in a log line, with no exception and no child left to wait for.
    qv::SpawnUrlOpener opener(log_, (dir_ / "no-such-opener").string());
    opener.open("https://example.com");
    EXPECT_EQ(opener.waitForChildren(), 0);
    EXPECT_TRUE(log_.contains("Could not start"));
}

// ---------------------------------------------------------------- the simulator

class LogsTheDate : public qv::ComponentOf<LogsTheDate> {
public:
    static constexpr std::string_view kTypeName = "LogsTheDate";
    static void describe(qv::SchemaBuilder<LogsTheDate>&) {}
    void onFirstFrame() override {
        const LocalDateTime t = qv::platform(runtime()).now();
        // Numbers are written without padding, so noon appears as 12:0:0 in the expected lines.
        // The simulator's error stream carries the log, and the test searches there.
        runtime().log.write("date " + std::to_string(t.year) + "-" + std::to_string(t.month) + "-" +
                            std::to_string(t.day) + " " + std::to_string(t.hour) + ":" +
                            std::to_string(t.minute) + ":" + std::to_string(t.second) + " wd " +
                            std::to_string(t.weekday));
    }
};

TEST(SimulatorDate, SetsTheClockOrRefusesADateThatDoesNotExist) {
    qv::SceneCatalogue catalogue;
    catalogue.add("Date", [](qv::SceneBuild& b) { b.scene.create("D").add<LogsTheDate>(); });
    const auto dir =
        std::filesystem::temp_directory_path() / ("qv-date-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The line is a fragment that must occur somewhere in the error output: the logged date on
    // success, or the name of the option on refusal.
    struct Case {
        std::string date;
        int status;
        std::string line;
    };
    // 2024 is a leap year and 2023 is not, so 29 February passes once and fails once. The last two
    // rows are real times in the wrong format, with a space for the T and with a trailing Z.
    const Case cases[] = {
        {"2024-02-29T23:59:59", 0, "date 2024-2-29 23:59:59 wd 4"},
        {"", 0, "date 2024-1-1 12:0:0 wd 1"},  // the default
        {"2023-02-29T00:00:00", 2, "--date"},
        {"2024-13-01T00:00:00", 2, "--date"},
        {"2024-01-01T24:00:00", 2, "--date"},
        {"2024-01-01 12:00:00", 2, "--date"},
        {"2024-01-01T12:00:00Z", 2, "--date"},
    };
    for (const Case& c : cases) {
        // One frame is enough, because the date is logged from onFirstFrame.
        std::vector<std::string> args = {"--frames", "1", "--fresh", "--store",
                                         (dir / "s.json").string()};
        // A row without a date leaves the option out altogether, which is how the default gets
        // tested.
        if (!c.date.empty()) args.insert(args.end(), {"--date", c.date});
        std::ostringstream out, err;
        EXPECT_EQ(qv::runSimulator(args, catalogue, out, err), c.status) << c.date;
        EXPECT_NE(err.str().find(c.line), std::string::npos) << c.date << ": " << err.str();
    }
    std::filesystem::remove_all(dir);
}

class QuitAtFrame : public qv::ComponentOf<QuitAtFrame> {
public:
    static constexpr std::string_view kTypeName = "QuitAtFrame";
    static void describe(qv::SchemaBuilder<QuitAtFrame>&) {}
    void onFrame() override {
        // The line is written before quit() is called, so frame 5 stands ahead of the quit message
        // in the log.
        runtime().log.write("frame " + std::to_string(runtime().time.frameCount()));
        if (runtime().time.frameCount() == 5) qv::platform(runtime()).quit();
    }
};

TEST(SimulatorQuit, TheRunEndsAfterTheFrameThatQuit) {
    qv::SceneCatalogue catalogue;
    catalogue.add("Quitter", [](qv::SceneBuild& b) { b.scene.create("Q").add<QuitAtFrame>(); });
    const auto dir =
        std::filesystem::temp_directory_path() / ("qv-quit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ostringstream out, err;
    // A limit of 100 frames lies far beyond frame 5, so only the quit can end the run this early.
    const int status = qv::runSimulator(
        {"--frames", "100", "--fresh", "--store", (dir / "s.json").string()}, catalogue, out, err);
    EXPECT_EQ(status, 0);
    // The two lines must be adjacent: the frame that asked to quit is finished and no other frame
    // starts after it. Quitting counts as success, hence status 0.
    EXPECT_NE(err.str().find("frame 5\nQuit requested\n"), std::string::npos) << err.str();
    EXPECT_EQ(err.str().find("frame 6"), std::string::npos);
    std::filesystem::remove_all(dir);
}

}  // namespace
