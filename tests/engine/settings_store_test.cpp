// The persistent store: typed reads with defaults, exact keys, atomic files and bad files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../common/scratch_dir.hpp"
#include "platform/common/file_store.hpp"
#include "probe.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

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
    EXPECT_EQ(s.getInt("SOUND", 1), 0);
    EXPECT_EQ(s.getInt("Sound", 1), 1);
    EXPECT_EQ(s.getInt("sound", 1), 1);
    // A read of another type than the key holds gets the default.
    EXPECT_EQ(s.getFloat("SOUND", 2.5f), 2.5f);
    EXPECT_EQ(s.getString("SOUND", "x"), "x");
    s.setFloat("SOUND", 0.25f);  // a write of another type replaces the value
    EXPECT_EQ(s.getInt("SOUND", 7), 7);
    EXPECT_EQ(s.getFloat("SOUND"), 0.25f);
    s.setInt("N", INT32_MIN);
    EXPECT_EQ(s.getInt("N"), INT32_MIN);
}

TEST(SettingsStore, DocumentRoundTripsEveryTypeExactly) {
    SettingsStore a;
    a.setInt("IS_LEVEL2_LOCKED", 1);
    a.setInt("neg", -42);
    a.setFloat("f", 0.1f);
    a.setFloat("big", 3.4e38f);
    a.setString("LEVEL_FAILED_REASON", "Fuel Ended");
    a.setString("odd", "quote \" and \\ and \n and é");
    SettingsStore b;
    std::string error;
    ASSERT_TRUE(b.fromJson(a.toJson(), error)) << error;
    EXPECT_EQ(b.values(), a.values());
}

TEST(SettingsStore, PersistsAcrossRuntimesAndWritesOnlyWhenSomethingChanged) {
    TempDir dir;
    const std::string path = dir.file("quorvex/settings.json");
    {
        Runtime rt(emptyCatalogue());
        rt.store.open(std::make_unique<FileBackend>(path), rt.log);
        rt.start(0);
        rt.store.setInt("TOTAL_CASH", 1280);
        rt.store.setString("accepted", "yes");
        rt.frame(kDt);  // end of frame: written
        EXPECT_NE(slurp(path).find("1280"), std::string::npos);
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
    std::ofstream(path + ".tmp") << R"({"int":{"TOTAL_CA)";  // the crash came mid-write
    Runtime rt;
    rt.store.open(std::make_unique<FileBackend>(path), rt.log);
    EXPECT_EQ(rt.store.getInt("TOTAL_CASH"), 90);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST(SettingsStore, AnUnreadableDocumentIsKeptAsideAndTheGameStartsAsANewInstall) {
    const char* bad[] = {"{not json", "[1,2,3]", R"({"int":{"A":"text"}})",
                         R"({"int":{"A":99999999999}})", R"({"string":[]})"};
    for (const char* doc : bad) {
        TempDir dir;
        const std::string path = dir.file("settings.json");
        std::ofstream(path) << doc;
        Runtime rt;
        rt.store.open(std::make_unique<FileBackend>(path), rt.log);
        EXPECT_TRUE(rt.store.values().empty()) << doc;
        EXPECT_EQ(slurp(path + ".corrupt"), doc);
        EXPECT_TRUE(rt.log.contains("settings.json.corrupt")) << doc;
        EXPECT_FALSE(fs::exists(path));
        rt.store.setInt("FIRST_TIME", 1);
        rt.shutdown();
        EXPECT_NE(slurp(path).find("FIRST_TIME"), std::string::npos);
    }
}

TEST(SettingsStore, DefaultLocationFollowsXdgDataHome) {
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(defaultStorePath(), "/tmp/xdg-test/quorvex/settings.json");
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    EXPECT_EQ(defaultStorePath(),
              std::string(home ? home : ".") + "/.local/share/quorvex/settings.json");
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace qv::test
