// The settings file under hostile conditions: links, things in the way of the temporary file,
// a file-size limit, two games on one file, and a process killed in the middle of a save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "../common/scratch_dir.hpp"
#include "engine/log.hpp"
#include "platform/common/file_store.hpp"
#include "probe.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Runs a settings store and its FileBackend against real files, links, locks and processes. Each
// test makes its own folder, opens a store on a settings.json in it, changes values, saves, and
// then judges the result by what is on disk. That check goes through a second, fresh store which
// parses the file itself, so the store under test can't vouch for its own save. Saves come either
// from a direct flush or from the frames of a Runtime. Forked children finish with _exit or are
// killed, so they never return into the test framework or run the cleanup of objects copied from
// the parent.
struct TempDir : ScratchFolder {
    TempDir() : ScratchFolder("qv-file") {}
    std::string file(const std::string& name) const { return (path / name).string(); }
};

std::string slurp(const std::string& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A game's store on that file, as a runtime would hold it.
struct Game {
    // Declared before the store, so it is built first and destroyed last.
    Log log;
    SettingsStore store;
    explicit Game(const std::string& path, int keptAside = 5) {
        store.open(std::make_unique<FileBackend>(path, keptAside), log);
    }
};

// A document that doesn't parse is recorded as a failure but doesn't end the test; the caller goes
// on with whatever the returned store holds.
SettingsStore reread(const std::string& path) {
    SettingsStore s;
    std::string error;
    EXPECT_TRUE(s.fromJson(slurp(path), error)) << error << " in " << slurp(path);
    return s;
}

TEST(SettingsFile, ASymlinkedFileIsWrittenThroughToItsTarget) {
    for (const bool targetExists : {true, false}) {
        SCOPED_TRACE(targetExists ? "target exists" : "dangling link");
        TempDir dir;
        fs::create_directories(dir.path / "synced");
        const std::string target = dir.file("synced/settings.json");
        if (targetExists) std::ofstream(target) << R"({"int":{"TOTAL_CASH":5}})";
        const std::string path = dir.file("settings.json");
        // The relative target resolves against the folder that holds the link, so it names the
        // same file as target.
        fs::create_symlink("synced/settings.json", path);  // relative, as people make them
        Game game(path);
        EXPECT_EQ(game.store.getInt("TOTAL_CASH"), targetExists ? 5 : 0);
        game.store.setInt("TOTAL_CASH", 640);
        game.store.flush(game.log);
        // A save that renamed its temporary file onto this path would leave a plain file here and
        // the target unchanged.
        EXPECT_TRUE(fs::is_symlink(path));
        EXPECT_EQ(reread(target).getInt("TOTAL_CASH"), 640);
        EXPECT_EQ(Game(path).store.getInt("TOTAL_CASH"), 640);
    }
}

TEST(SettingsFile, NothingAtTheTemporaryPathIsWrittenThrough) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    const std::string victim = dir.file("victim");
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, path + ".tmp");
    Game game(path);
    // symlink_status looks at the link itself. A plain exists would follow it to the victim and
    // say nothing about whether opening the store removed the link.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp")));
    // The link met at opening is already gone, so this one can only be dealt with by the save.
    // Creating the temporary file through it would make "elsewhere" appear.
    fs::create_symlink(dir.file("elsewhere"), path + ".tmp");  // dangling, made while it runs
    game.store.setInt("TOTAL_CASH", 80);
    game.store.flush(game.log);
    EXPECT_EQ(slurp(victim), "keep me");
    EXPECT_FALSE(fs::exists(dir.file("elsewhere")));
    EXPECT_EQ(reread(path).getInt("TOTAL_CASH"), 80);
}

TEST(SettingsFile, AFolderInTheWayFailsTheSaveHonestlyAndOnce) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    // The folder is not empty, so neither unlink nor rmdir can clear it out of the way.
    fs::create_directories(path + ".tmp/inside");
    Runtime rt(emptyCatalogue());
    rt.store.open(std::make_unique<FileBackend>(path), rt.log);
    EXPECT_FALSE(rt.log.contains("Removed an unfinished settings write"));
    rt.start(0);
    // The value changes in every frame, so there is something to save all the time, yet the whole
    // log must end up with one line.
    for (int frame = 0; frame < 600; ++frame) {
        rt.store.setInt("TOTAL_CASH", frame + 1);
        rt.frame(kDt);
    }
    EXPECT_EQ(rt.log.lines().size(), 1u);
    EXPECT_TRUE(rt.log.contains("Could not save the settings (cannot create " + path +
                                ".tmp: File exists)"));
    EXPECT_FALSE(fs::exists(path));
    fs::remove_all(path + ".tmp");
    // Twenty seconds of frames without a new change: the pending value must be saved by a retry,
    // and the waits between retries have grown by now.
    for (int frame = 0; frame < 60 * 20; ++frame) rt.frame(kDt);
    EXPECT_EQ(reread(path).getInt("TOTAL_CASH"), 600);
}

TEST(SettingsFile, UnreadableFilesAreKeptAsideUnderNewNamesTheNewestFew) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    std::ofstream(path + ".corrupt") << "from an older version";
    // Each round breaks the file, lets a new game set it aside, and saves a good one in its place.
    // Seven broken files with a limit of 4 leave numbers 3 to 6.
    for (int i = 0; i < 7; ++i) {
        std::ofstream(path) << "{broken " << i;
        Game game(path, 4);
        game.store.setInt("run", i);
        game.store.flush(game.log);
    }
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(dir.path))
        if (e.path().filename().string().rfind("settings.json.corrupt-", 0) == 0)
            kept.push_back(slurp(e.path().string()));
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"{broken 3", "{broken 4", "{broken 5", "{broken 6"}));
    EXPECT_FALSE(fs::exists(path + ".corrupt"));  // the oldest goes first
    EXPECT_EQ(reread(path).getInt("run"), 6);
}

TEST(SettingsFile, AFileSizeLimitFailsTheSaveInsteadOfEndingTheGame) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    std::ofstream(path) << R"({"int":{"TOTAL_CASH":7}})";
    // The limit is set in a child because it holds for the whole process and, with the hard limit
    // lowered too, an ordinary process could not raise it again.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Fifty keys take well over 200 bytes. A write past the limit raises SIGXFSZ, which ends a
        // process by default; only if that is prevented does the write return the error "File too
        // large".
        const rlimit small{200, 200};
        setrlimit(RLIMIT_FSIZE, &small);
        Game game(path);
        for (int i = 0; i < 50; ++i) game.store.setInt("key" + std::to_string(i), i);
        game.store.flush(game.log);
        // The exit status carries the verdict, since a failed expectation in the child would not
        // be counted in the parent.
        _exit(game.log.contains("File too large") && game.store.dirty() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(reread(path).getInt("TOTAL_CASH"), 7);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// Two games on one store: each save changes only the keys its game wrote, on top of what the
// other game saved, so neither loses the other's unlock.
TEST(SettingsFile, TwoGamesOnOneFileKeepEachOthersWrites) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    std::ofstream(path) << R"({"int":{"TOTAL_CASH":100,"IS_LEVEL2_LOCKED":0,"stale":1}})";
    // Both games load before either saves, so b goes on holding 100 and an unlocked-level value of
    // 0 that a is about to replace.
    Game a(path), b(path);
    a.store.setInt("IS_LEVEL2_LOCKED", 1);
    a.store.setInt("TOTAL_CASH", 180);
    a.store.flush(a.log);
    b.store.setInt("IS_CAR2_LOCKED", 1);
    // A deletion counts as a write too: it must reach the file, and a's next save must not bring
    // the key back although a loaded it.
    b.store.deleteKey("stale");
    b.store.flush(b.log);
    a.store.setInt("IS_LEVEL3_LOCKED", 1);
    a.store.flush(a.log);
    const SettingsStore saved = reread(path);
    EXPECT_EQ(saved.getInt("IS_LEVEL2_LOCKED"), 1);
    EXPECT_EQ(saved.getInt("IS_LEVEL3_LOCKED"), 1);
    EXPECT_EQ(saved.getInt("IS_CAR2_LOCKED"), 1);
    EXPECT_EQ(saved.getInt("TOTAL_CASH"), 180);
    EXPECT_FALSE(saved.hasKey("stale"));
    // Each game's own reads stay its own until it starts again.
    EXPECT_EQ(b.store.getInt("IS_LEVEL2_LOCKED"), 0);
    EXPECT_EQ(b.store.getInt("TOTAL_CASH"), 100);
}

// The iterator holds a descriptor of its own while it counts, so the number is only good for
// comparing two calls.
int openFiles() {
    return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// Synced to disk or not, every save leaves the whole latest document in place of the old one,
// no temporary file and no descriptor behind.
TEST(SettingsFile, SavesReplaceTheWholeDocumentWithOrWithoutSyncs) {
    for (const bool synced : {true, false}) {
        SCOPED_TRACE(synced ? "synced" : "unsynced");
        TempDir dir;
        const std::string path = dir.file("settings.json");
        std::ofstream(path) << R"({"int":{"IS_LEVEL2_LOCKED":0}})";
        Log log;
        SettingsStore store;
        auto backend = std::make_unique<FileBackend>(path);
        // Must come before the move below, which leaves this pointer empty.
        if (!synced) backend->skipSync();
        store.open(std::move(backend), log);
        store.setInt("TOTAL_CASH", 0);
        store.flush(log);
        // Counted after a first save, so a descriptor that is opened once and kept would not look
        // like a leak; one left behind by each save would add 40.
        const int before = openFiles();
        for (int i = 1; i <= 40; ++i) {
            store.setInt("TOTAL_CASH", i);
            store.flush(log, i);
        }
        EXPECT_EQ(openFiles(), before);
        EXPECT_FALSE(fs::exists(path + ".tmp"));
        const SettingsStore saved = reread(path);
        EXPECT_EQ(saved.getInt("TOTAL_CASH"), 40);
        EXPECT_TRUE(saved.hasKey("IS_LEVEL2_LOCKED"));
    }
}

TEST(SettingsFile, ASaveWaitsWhileAnotherGameHoldsTheLock) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    Runtime rt(emptyCatalogue());
    rt.store.open(std::make_unique<FileBackend>(path), rt.log);
    rt.start(0);
    // A flock belongs to the open file description, so this separate open conflicts with the
    // store's lock even within one process.
    const int other = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    rt.store.setInt("TOTAL_CASH", 40);
    rt.frame(kDt);
    EXPECT_TRUE(rt.store.dirty());
    EXPECT_TRUE(rt.log.contains("another game is saving " + path + " right now"));
    ::close(other);
    // Closing the descriptor released the lock. No value changes in these 90 frames, so the save
    // that was put off must be tried again by itself.
    for (int frame = 0; frame < 90; ++frame) rt.frame(kDt);
    EXPECT_FALSE(rt.store.dirty());
    EXPECT_EQ(reread(path).getInt("TOTAL_CASH"), 40);
}

TEST(SettingsFile, TheSaveAtExitWaitsForAnotherGamesSaveToEnd) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    Game game(path);
    game.store.setInt("IS_LEVEL2_LOCKED", 1);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) {  // a slow save of another game
        const int fd = ::open((path + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
        ::flock(fd, LOCK_EX);
        // Sent only once the lock is held, so the parent's flush is sure to meet it.
        if (write(ready[1], "x", 1) != 1) _exit(1);
        usleep(300 * 1000);
        _exit(0);
    }
    char x;
    ASSERT_EQ(read(ready[0], &x, 1), 1);
    // Unlike the save in a frame, which gives up at once and stays dirty, this one has to outlast
    // the 300 ms for which the child keeps the lock.
    game.store.flush(game.log);
    waitpid(other, nullptr, 0);
    EXPECT_FALSE(game.store.dirty()) << game.log.lines().back();
    EXPECT_EQ(reread(path).getInt("IS_LEVEL2_LOCKED"), 1);
}

TEST(SettingsFile, TwoGameProcessesSavingAtOnceLoseNothing) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    constexpr int kKeys = 60;
    std::vector<pid_t> children;
    for (const char* name : {"a", "b"}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Game game(path);
            for (int i = 0; i < kKeys; ++i) {
                // The two children write separate keys, a0 to a59 and b0 to b59, so one save that
                // overwrote the other's work would leave fewer than 120 at the end.
                game.store.setInt(std::string(name) + std::to_string(i), i);
                // A save that meets the other's lock is retried, as frames would.
                for (int tries = 0; game.store.dirty() && tries < 10000; ++tries) {
                    game.store.flush(game.log);
                    if (game.store.dirty()) usleep(100);
                }
            }
            _exit(game.store.dirty() ? 1 : 0);
        }
        children.push_back(child);
    }
    for (pid_t c : children) {
        int status = 0;
        waitpid(c, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const SettingsStore saved = reread(path);
    EXPECT_EQ(saved.values().size(), 2u * kKeys);
}

// Killed at any moment of a save, the game finds a whole document at the next start, holding
// at least every value whose save had finished.
TEST(SettingsFile, KillNineDuringSavesNeverLosesTheDocument) {
    TempDir dir;
    const std::string path = dir.file("settings.json");
    // The fixed seed repeats the same delays in every run, though where in a save the kill lands
    // still depends on the machine.
    std::mt19937 random(15);
    int atLeast = 0;
    for (int round = 0; round < 40; ++round) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            Game game(path);
            for (int n = game.store.getInt("counter") + 1;; ++n) {
                game.store.setInt("counter", n);
                // All the padding carries the same number as the counter, so a document mixed from
                // two saves shows up as a mismatch with pad199. It also makes each save longer to
                // hit.
                for (int k = 0; k < 200; ++k) game.store.setInt("pad" + std::to_string(k), n);
                game.store.flush(game.log);
                if (write(pipeFds[1], &n, sizeof n) != sizeof n) _exit(1);
            }
        }
        // With the parent's copy of the write end open, the draining loop below would never see
        // the end of the pipe and would hang.
        close(pipeFds[1]);
        int saved = 0;  // the last value the child reported saved before its first report
        // Blocks until the first save is reported, so a document exists before the kill.
        ASSERT_EQ(read(pipeFds[0], &saved, sizeof saved), static_cast<ssize_t>(sizeof saved));
        usleep(std::uniform_int_distribution<int>(0, 3000)(random));
        kill(child, SIGKILL);
        // Reports written before the kill stay readable in the pipe; the last one read is the
        // newest save known to have finished.
        for (int n; read(pipeFds[0], &n, sizeof n) == sizeof n;) saved = n;
        close(pipeFds[0]);
        waitpid(child, nullptr, 0);
        Game next(path);
        EXPECT_FALSE(next.log.contains("left out")) << round;
        EXPECT_FALSE(next.log.contains("could not be read")) << round;
        const int counter = next.store.getInt("counter");
        // The counter may be ahead of the last report: killed after save 12 replaced the file but
        // before reporting it, the child leaves saved at 11 and 12 on disk. It may never fall
        // behind, nor below an earlier round.
        EXPECT_GE(counter, std::max(saved, atLeast)) << round;
        EXPECT_EQ(next.store.getInt("pad199"), counter) << round;
        atLeast = counter;
    }
}

}  // namespace
}  // namespace qv::test
