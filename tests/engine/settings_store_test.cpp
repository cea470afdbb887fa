// The persistent store: typed reads with defaults, exact keys, atomic files and bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../common/scratch_dir.hpp"
#include "platform/common/file_store.hpp"
#include "probe.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Checks the settings store through its typed reads and writes, first in memory alone, then on a
// file or an in-memory backend. Values set on the store stay pending until a frame or the shutdown
// hands the whole document to the backend. The tests then read that document back as text, into a
// second store or through a second runtime. Damaged documents and failing backends are fed in to
// see what is kept, what is logged and when a save is tried again.
struct TempDir {
    fs::path path;
    TempDir() : path(scratchDir("qv-store")) {}
    ~TempDir() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

std::string slurp(const std::string& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SettingsStore, ReadsNameTheirDefaultAndKeysAreExact) {
    SettingsStore s;
    EXPECT_EQ(s.getInt("TOTAL_CASH"), 0);
    EXPECT_EQ(s.getInt("TOTAL_CASH", 500), 500);
    EXPECT_EQ(s.getString("LEVEL_FAILED_REASON", "No Reason"), "No Reason");
    s.setInt("SOUND", 0);
    // The default stands in for a missing key, not for a zero: a stored 0 wins over the 1 given
    // here.
    EXPECT_EQ(s.getInt("SOUND", 1), 0);
    EXPECT_EQ(s.getInt("Sound", 1), 1);
    EXPECT_EQ(s.getInt("sound", 1), 1);
    // A read of another type than the key holds gets the default.
    EXPECT_EQ(s.getFloat("SOUND", 2.5f), 2.5f);
    EXPECT_EQ(s.getString("SOUND", "x"), "x");
    s.setFloat("SOUND", 0.25f);  // a write of another type replaces the value
    // The key holds one value of one type, so the old int 0 is gone and the default comes back.
    EXPECT_EQ(s.getInt("SOUND", 7), 7);
    EXPECT_EQ(s.getFloat("SOUND"), 0.25f);
    s.setInt("N", INT32_MIN);
    EXPECT_EQ(s.getInt("N"), INT32_MIN);
}

// Reads go through an index of the keys; every way a key comes or goes must reach it.
TEST(SettingsStore, ReadsSeeEveryKeyThatCameOrWentSinceTheLastRead) {
    SettingsStore s;
    s.setInt("A", 1);
    s.setString("S", "one");
    ASSERT_EQ(s.getInt("A"), 1);  // indexed here
    s.setInt("B", 2);             // a new key after the index was made
    EXPECT_EQ(s.getInt("B"), 2);
    s.setInt("A", 3);  // a new value under an indexed key
    EXPECT_EQ(s.getInt("A"), 3);
    s.deleteKey("A");
    EXPECT_EQ(s.getInt("A", -1), -1);
    EXPECT_FALSE(s.hasKey("A"));
    EXPECT_TRUE(s.hasKey("B"));
    std::string error;
    // Loading replaces everything rather than merging: B is not in the document and must vanish,
    // while S stays a key with a new value.
    ASSERT_TRUE(s.fromJson(R"({"int":{"C":4},"float":{},"string":{"S":"two"}})", error)) << error;
    EXPECT_EQ(s.getInt("B", -1), -1);
    EXPECT_EQ(s.getInt("C"), 4);
    EXPECT_EQ(s.getString("S"), "two");
    s.deleteAll();
    EXPECT_EQ(s.getInt("C", -1), -1);
    EXPECT_EQ(s.getString("S", "none"), "none");
    // A key set after everything was deleted must be found again, so the index has to recover from
    // being emptied.
    s.setFloat("F", 0.5f);
    EXPECT_EQ(s.getFloat("F"), 0.5f);
}

// A key looked up once keeps where its value lives: after every way a key comes, goes or
// changes type, a read through it must give what a read by its name gives.
TEST(SettingsStore, AKeyReadsWhatItsNameReadsWhateverHappensToTheStore) {
    SettingsStore s;
    const StoreKey key("SOUND");
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    std::string error;
    const std::vector<Step> steps = {
        {"absent", [] {}},
        {"written", [&] { s.setInt("SOUND", 1); }},
        {"rewritten", [&] { s.setInt("SOUND", 2); }},
        {"another key came", [&] { s.setInt("MUSIC", 5); }},
        {"now a float", [&] { s.setFloat("SOUND", 0.5f); }},
        {"now a string", [&] { s.setString("SOUND", "on"); }},
        {"an int again", [&] { s.setInt("SOUND", 3); }},
        {"deleted", [&] { s.deleteKey("SOUND"); }},
        {"back", [&] { s.setInt("SOUND", 4); }},
        {"a document without it",
         [&] { ASSERT_TRUE(s.fromJson(R"({"int":{"MUSIC":1}})", error)); }},
        {"a document with it", [&] { ASSERT_TRUE(s.fromJson(R"({"int":{"SOUND":6}})", error)); }},
        {"all deleted", [&] { s.deleteAll(); }},
        {"written after", [&] { s.setInt("SOUND", 7); }},
        {"a fresh start", [&] { s.startFresh(); }},
        {"written at last", [&] { s.setFloat("SOUND", 1.5f); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(s.getInt(key, -1), s.getInt("SOUND", -1));
        EXPECT_EQ(s.getFloat(key, -1), s.getFloat("SOUND", -1));
        EXPECT_EQ(s.getInt(key, -1), s.getInt("SOUND", -1));  // the second read, from memory
    }
}

// One key read from two stores takes each store's own value, never the other's.
TEST(SettingsStore, AKeyReadFromTwoStoresKeepsThemApart) {
    const StoreKey key("LEVEL");
    auto a = std::make_unique<SettingsStore>();
    SettingsStore b;
    a->setInt("LEVEL", 1);
    b.setInt("LEVEL", 2);
    EXPECT_EQ(a->getInt(key), 1);
    EXPECT_EQ(b.getInt(key), 2);
    EXPECT_EQ(a->getInt(key), 1);
    // A store made where another was, with the key absent.
    a.reset();
    a = std::make_unique<SettingsStore>();
    EXPECT_EQ(a->getInt(key, -1), -1);
}

// The index grows as keys come: hundreds of them, of every length and alike but for a letter,
// each read back as written, whether the index was made before they came or after.
TEST(SettingsStore, EveryKeyOfAManyKeyedStoreReadsBack) {
    for (const bool indexFirst : {true, false}) {
        SCOPED_TRACE(indexFirst ? "index made first" : "index made after");
        SettingsStore s;
        if (indexFirst) {
            ASSERT_EQ(s.getInt("LEVEL_0"), 0);
        }
        std::vector<std::string> keys;
        for (int i = 0; i < 300; ++i)
            keys.push_back(std::string(static_cast<size_t>(i % 23), 'K') + "_" + std::to_string(i));
        for (size_t i = 0; i < keys.size(); ++i) s.setInt(keys[i], static_cast<int32_t>(i) + 1);
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(s.getInt(keys[i]), static_cast<int32_t>(i) + 1) << keys[i];
            EXPECT_EQ(s.getInt(keys[i] + "x", -1), -1) << keys[i];
        }
        s.deleteKey(keys[7]);
        EXPECT_EQ(s.getInt(keys[7], -1), -1);
        EXPECT_EQ(s.getInt(keys[8]), 9);
    }
}

TEST(SettingsStore, DocumentRoundTripsEveryTypeExactly) {
    SettingsStore a;
    a.setInt("IS_LEVEL2_LOCKED", 1);
    a.setInt("neg", -42);
    a.setFloat("f", 0.1f);
    // Close to the largest float, about 3.4028e38, so text rounded upwards too far would no longer
    // fit on the way back.
    a.setFloat("big", 3.4e38f);
    a.setString("LEVEL_FAILED_REASON", "Fuel Ended");
    a.setString("odd", "quote \" and \\ and \n and é");
    SettingsStore b;
    std::string error;
    ASSERT_TRUE(b.fromJson(a.toJson(), error)) << error;
    // Compares the complete contents, so a key that changed its type or was added on the way fails
    // as well.
    EXPECT_EQ(b.values(), a.values());
}

TEST(SettingsStore, PersistsAcrossRuntimesAndWritesOnlyWhenSomethingChanged) {
    TempDir dir;
    // Nothing here creates the "quorvex" folder, so the first save has to.
    const std::string path = dir.file("quorvex/settings.json");
    {
        Runtime rt(emptyCatalogue());
        rt.store.open(std::make_unique<FileBackend>(path), rt.log);
        rt.start(0);
        rt.store.setInt("TOTAL_CASH", 1280);
        rt.store.setString("accepted", "yes");
        rt.frame(kDt);  // end of frame: written
        EXPECT_NE(slurp(path).find("1280"), std::string::npos);
        // With the file gone, any needless write shows at once, because it would bring the file
        // back.
        fs::remove(path);
        rt.frame(kDt);  // nothing changed: nothing written
        EXPECT_FALSE(fs::exists(path));
        rt.store.setInt("TOTAL_CASH", 1280);  // the same value is no change
        rt.frame(kDt);
        EXPECT_FALSE(fs::exists(path));
        rt.store.setInt("TOTAL_CASH", 1360);
    }  // exit writes the last change
    Runtime again(emptyCatalogue());
    again.store.open(std::make_unique<FileBackend>(path), again.log);
    EXPECT_EQ(again.store.getInt("TOTAL_CASH"), 1360);
    EXPECT_EQ(again.store.getString("accepted"), "yes");
}

TEST(SettingsStore, AnUnfinishedWriteLeavesTheOldDocument) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    std::ofstream(path) << R"({"int":{"TOTAL_CASH":90},"float":{},"string":{}})";
    // The text breaks off inside a key. The opening must read the main file and throw this one
    // away, never move it into place.
    std::ofstream(path + ".tmp") << R"({"int":{"TOTAL_CA)";  // the crash came mid-write
    Runtime rt;
    rt.store.open(std::make_unique<FileBackend>(path), rt.log);
    EXPECT_EQ(rt.store.getInt("TOTAL_CASH"), 90);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// Returns the contents of the files set aside, not their names, since the end of a name is not
// fixed. They are sorted because a directory lists its entries in no fixed order.
std::vector<std::string> keptAside(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("settings.json.corrupt", 0) == 0)
            out.push_back(slurp(e.path().string()));
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SettingsStore, AnUnreadableDocumentIsKeptAsideAndTheGameStartsAsANewInstall) {
    // Being valid JSON is not enough: the array and the lone string parse, but are not objects.
    // The last one holds a good entry but lacks its closing brace, and is given up as a whole.
    const char* bad[] = {"{not json", "[1,2,3]", "", "\"TOTAL_CASH\"", "{\"int\":{\"A\":1}"};
    for (const char* doc : bad) {
        TempDir dir;
        const std::string path = dir.file("settings.json");
        std::ofstream(path) << doc;
        Runtime rt;
        rt.store.open(std::make_unique<FileBackend>(path), rt.log);
        EXPECT_TRUE(rt.store.values().empty()) << doc;
        EXPECT_EQ(keptAside(dir.path), std::vector<std::string>{doc}) << doc;
        EXPECT_TRUE(rt.log.contains("settings.json.corrupt-")) << doc;
        rt.store.setInt("FIRST_TIME", 1);
        // The runtime was never started and ran no frame, so this call alone must write the
        // pending value.
        rt.shutdown();
        // All three groups are written even when empty, in the order int, float, string.
        EXPECT_EQ(slurp(path), R"({"int":{"FIRST_TIME":1},"float":{},"string":{}})");
    }
}

// A document with some bad entries: the rest is kept, each bad one is named in the log, and the
// file as it was is kept aside byte for byte.
TEST(SettingsStore, OneBadEntryCostsOnlyThatEntry) {
    struct Case {
        const char* name;
        const char* group;  // where the bad entry goes: "int", "float", "string" or "" (top)
        const char* entry;
        const char* logged;  // how the log names it
    };
    // The limits are met by one: 2147483648 is just above the largest 32-bit int and -2147483649
    // just below the smallest. 5.0 is refused although it is whole, because the kind of number
    // counts. 1e39 fits a double but not a float, which ends near 3.4e38.
    const Case cases[] = {
        {"string where an int belongs", "int", R"("BAD":"5")", "int \"BAD\""},
        {"fraction where an int belongs", "int", R"("BAD":5.0)", "int \"BAD\""},
        {"int over 32 bits", "int", R"("BAD":2147483648)", "int \"BAD\""},
        {"int under 32 bits", "int", R"("BAD":-2147483649)", "int \"BAD\""},
        {"unsigned over 63 bits", "int", R"("BAD":18446744073709551615)", "int \"BAD\""},
        {"null", "int", R"("BAD":null)", "int \"BAD\""},
        {"float over the float range", "float", R"("BAD":1e39)", "float \"BAD\""},
        {"float under the float range", "float", R"("BAD":-3.5e38)", "float \"BAD\""},
        {"string that is a number", "string", R"("BAD":7)", "string \"BAD\""},
        {"group that is not an object", "", R"("float":[1])", "\"float\": not an object"},
        {"group the store does not know", "", R"("bool":{"BAD":true})", "\"bool\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string group = c.group;
        // Builds the inside of one group, with the bad entry put in only where the case wants it.
        // For the first case the int group becomes "BAD":"5","TOTAL_CASH":1280,"IS_CAR2_LOCKED":1.
        auto with = [&](const char* g, const std::string& good) {
            if (group != g) return good;
            // The bad entry first: a reader that stops at it loses the good ones after it.
            return std::string(c.entry) + (good.empty() ? "" : "," + good);
        };
        // A case with no group puts its entry at the top level, ahead of the int group, so the
        // reader meets it before anything good.
        std::string doc = (group.empty() ? std::string(c.entry) + "," : "") + R"("int":{)" +
                          with("int", R"("TOTAL_CASH":1280,"IS_CAR2_LOCKED":1)") + "}," +
                          R"("string":{)" + with("string", R"("Daily_Deals":"12")") + "}";
        // When the bad entry is itself a "float" key, the good group is left out; otherwise the
        // document would hold that key twice.
        if (std::string(c.entry).find("\"float\"") == std::string::npos)
            doc += R"(,"float":{)" + with("float", R"("PlayerCarSpeed":96.5)") + "}";
        doc = "{" + doc + "}";
        const bool floatsKept = std::string(c.entry).find("\"float\"") == std::string::npos;
        TempDir dir;
        const std::string path = dir.file("settings.json");
        std::ofstream(path) << doc;
        Runtime rt(emptyCatalogue());
        rt.store.open(std::make_unique<FileBackend>(path), rt.log);
        EXPECT_EQ(rt.store.getInt("TOTAL_CASH"), 1280) << doc;
        EXPECT_EQ(rt.store.getInt("IS_CAR2_LOCKED"), 1);
        // In the case without a good float group the speed was never in the document, so the read
        // gives 0.
        EXPECT_EQ(rt.store.getFloat("PlayerCarSpeed"), floatsKept ? 96.5f : 0.0f);
        EXPECT_EQ(rt.store.getString("Daily_Deals", "null"), "12");
        EXPECT_FALSE(rt.store.hasKey("BAD"));
        EXPECT_TRUE(rt.log.contains(c.logged)) << doc;
        EXPECT_EQ(keptAside(dir.path), std::vector<std::string>{doc});
        rt.start(0);
        rt.frame(kDt);  // the cleaned document replaces the file at once
        Runtime again(emptyCatalogue());
        again.store.open(std::make_unique<FileBackend>(path), again.log);
        // The second runtime must load exactly what the first one kept and find nothing more to
        // leave out, which shows that the cleaned document reached the disk.
        EXPECT_EQ(again.store.values(), rt.store.values());
        EXPECT_FALSE(again.log.contains("left out"));
    }
}

TEST(SettingsStore, ADocumentOfAnEarlierVersionLoadsWhole) {
    // As the game wrote it before this version: groups in this order, floats as doubles.
    const std::string doc =
        R"({"int":{"FIRST_TIME":1,"TOTAL_CASH":-3},"float":{"PlayerCarSpeed":0.10000000149011612)"
        R"(},"string":{"LEVEL_FAILED_REASON":"Fuel Ended","odd":"\u00e9\n\""}})";
    SettingsStore s;
    std::string error;
    ASSERT_TRUE(s.fromJson(doc, error)) << error;
    // The long decimal is the float 0.1f written out as a double. Narrowing it again gives the
    // very same float, so an exact comparison holds.
    EXPECT_EQ(s.getFloat("PlayerCarSpeed"), 0.1f);
    EXPECT_EQ(s.getString("odd"), "\xc3\xa9\n\"");
    // Group order and digits come out as they went in. Only the escaped é changes: it is written
    // as plain UTF-8.
    EXPECT_EQ(s.toJson(), R"({"int":{"FIRST_TIME":1,"TOTAL_CASH":-3},"float":{"PlayerCarSpeed":)"
                          R"(0.10000000149011612},"string":{"LEVEL_FAILED_REASON":"Fuel Ended",)"
                          R"("odd":"é\n\""}})");
}

TEST(SettingsStore, NonFiniteFloatsAreRefusedAndTheOldValueStays) {
    Runtime rt(emptyCatalogue());
    auto backend = std::make_unique<MemoryBackend>();
    // Taken before the move, which hands over the pointer and leaves the object where it is. The
    // reference is good for as long as the store keeps the backend.
    MemoryBackend& memory = *backend;
    rt.store.open(std::move(backend), rt.log);
    rt.start(0);
    rt.store.setFloat("PlayerCarSpeed", 96);
    const float bad[] = {INFINITY, -INFINITY, NAN};
    // Nine refused writes, three in each of three frames, must still give a single log line for
    // this key.
    for (int frame = 0; frame < 3; ++frame)
        for (float f : bad) rt.store.setFloat("PlayerCarSpeed", f), rt.frame(kDt);
    rt.store.setFloat("never", NAN);
    EXPECT_EQ(rt.store.getFloat("PlayerCarSpeed"), 96);
    EXPECT_FALSE(rt.store.hasKey("never"));
    EXPECT_EQ(rt.log.count("Refused to store a non-finite value under float \"PlayerCarSpeed\"; "
                           "it keeps its old value"),
              1);
    SettingsStore reread;
    std::string error;
    // JSON has no way to write infinity or NaN, so one that slipped into the document would make
    // it fail to parse.
    EXPECT_TRUE(reread.fromJson(*memory.document, error)) << error;
}

TEST(SettingsStore, AFailingSaveIsRetriedLessAndLessOftenAndLoggedOnce) {
    Runtime rt(emptyCatalogue());
    auto backend = std::make_unique<MemoryBackend>();
    MemoryBackend& memory = *backend;
    rt.store.open(std::move(backend), rt.log);
    rt.start(0);
    memory.failWith = "No space left on device";
    // Entry i holds the attempts made by the end of second i + 1. Entry 1 covers the tries at 0
    // and 1 s, entry 59 those up to 31 s, which are six, and entry 119 also the one at 63 s.
    std::vector<int> attemptsBySecond;
    for (int frame = 1; frame <= 60 * 120; ++frame) {
        // The store has something to save in every frame, so only the growing wait holds the
        // attempts back.
        rt.store.setInt("TOTAL_CASH", frame);  // a change in every frame
        rt.frame(kDt);
        if (frame % 60 == 0) attemptsBySecond.push_back(memory.attempts);
    }
    // Waits of 1, 2, 4 ... seconds, at most a minute: tries at 0, 1, 3, 7, 15, 31 and 63 s.
    EXPECT_EQ(attemptsBySecond[0], 1);
    EXPECT_EQ(attemptsBySecond[1], 2);
    EXPECT_EQ(attemptsBySecond[59], 6);
    EXPECT_EQ(attemptsBySecond[119], 7);
    EXPECT_EQ(rt.log.count("Could not save the settings (No space left on device); trying again, "
                           "less and less often, until it works"),
              1);
    memory.failWith.reset();
    // A second more than the longest wait, so one retry is sure to fall in it. Nothing changes
    // meanwhile, so after that save there must be no other, and it carries the last value, 7200.
    for (int frame = 0; frame < 60 * 61; ++frame) rt.frame(kDt);
    EXPECT_EQ(memory.saves, 1);
    EXPECT_TRUE(rt.log.contains("Settings saved again after 7 failed attempts"));
    SettingsStore saved;
    std::string error;
    ASSERT_TRUE(saved.fromJson(*memory.document, error));
    EXPECT_EQ(saved.getInt("TOTAL_CASH"), 60 * 120);
    // Exit tries at once, whatever the wait.
    memory.failWith = "Read-only file system";
    rt.store.setInt("TOTAL_CASH", 1);
    rt.frame(kDt);
    rt.store.setInt("TOTAL_CASH", 2);
    // The failed save in the frame above leaves the store waiting, with a newer change pending.
    // The first shutdown must try despite the wait; the second must neither try nor log again.
    const int before = memory.attempts;
    rt.shutdown();
    rt.shutdown();  // as the runtime's end does again
    EXPECT_EQ(memory.attempts, before + 1);
    EXPECT_EQ(rt.log.count("The settings could not be saved at exit (Read-only file system)"), 1);
}

TEST(SettingsStore, DefaultLocationFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because the pointer from getenv may no longer hold the old value once setenv has run.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(defaultStorePath(), "/tmp/xdg-test/quorvex/settings.json");
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    EXPECT_EQ(defaultStorePath(),
              std::string(home ? home : ".") + "/.local/share/quorvex/settings.json");
    // The environment is shared by the whole test process, so the old value is put back. If there
    // was none, the variable stays unset, as the unsetenv above left it.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace qv::test
