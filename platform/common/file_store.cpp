#include "platform/common/file_store.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/log.hpp"

namespace qv {

namespace fs = std::filesystem;

namespace {

constexpr int kMostLinkHops = 40;

std::string why(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

// A file-size limit would end the process at the first write past it; with the signal
// ignored the write fails instead, and the save with it.
void failWritesOverTheSizeLimit() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction now {};
        if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL)
            ::signal(SIGXFSZ, SIG_IGN);
    });
}

// The whole file; nothing when it does not exist. False with `error` when it cannot be read.
bool readWhole(const std::string& file, std::optional<std::string>& out, std::string& error) {
    out.reset();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return true;
        error = why("cannot open " + file, errno);
        return false;
    }
    std::string text;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = why("cannot read " + file, errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    out = std::move(text);
    return true;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Removes a temporary file left by an earlier run, never what it might point to; a folder
// or anything else in its place stays, and the save that needs the name then fails.
bool removeStaleTemporary(const std::string& tmp) {
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return false;
    return ::unlink(tmp.c_str()) == 0;
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    ::gmtime_r(&now, &t);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &t);
    return text;
}

// Holds the advisory lock of one settings file while it lives.
class SaveLock {
public:
    SaveLock(const std::string& file, int patienceMs) {
        fd_ = ::open((file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd_ < 0) {
            error_ = why("cannot open " + file + ".lock", errno);
            return;
        }
        // Another game holds it only while it saves; a frame cannot wait long for it.
        for (int waited = 0; ::flock(fd_, LOCK_EX | LOCK_NB) != 0;) {
            if (errno == EINTR) continue;
            // A file system without locks still saves, as it did before locks were taken.
            if (errno != EWOULDBLOCK) break;
            if (waited >= patienceMs) {
                error_ = "another game is saving " + file + " right now";
                break;
            }
            ::usleep(1000);
            ++waited;
        }
    }
    ~SaveLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace

std::string defaultStorePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/quorvex/settings.json";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/quorvex/settings.json";
}

FileBackend::FileBackend(std::string path, int keptAside)
    : path_(std::move(path)), keptAside_(std::max(1, keptAside)) {
    failWritesOverTheSizeLimit();
}

std::string FileBackend::target() const {
    fs::path p(path_);
    for (int hop = 0; hop < kMostLinkHops; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec) break;
        const fs::path link = fs::read_symlink(p, ec);
        if (ec) break;
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return p.string();
}

std::optional<std::string> FileBackend::load(Log& log) {
    const std::string file = target();
    // A temporary file left by a crash mid-write is incomplete; the document itself is intact.
    if (removeStaleTemporary(file + ".tmp"))
        log.write("Removed an unfinished settings write: " + file + ".tmp");
    std::string error;
    if (!readWhole(file, lastRead_, error)) {
        // Unreadable here, perhaps readable elsewhere: keep it before a save replaces it.
        log.write("Settings could not be read (" + error + "); starting as a new install");
        setAside(log);
        return std::nullopt;
    }
    return lastRead_;
}

namespace {
std::vector<fs::path> copiesAside(const fs::path& file) {
    std::vector<fs::path> copies;
    std::error_code ec;
    const std::string prefix = file.filename().string() + ".corrupt";
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().rfind(prefix, 0) == 0) copies.push_back(e.path());
    std::sort(copies.begin(), copies.end());  // oldest first: the names sort by time
    return copies;
}
}  // namespace

void FileBackend::setAside(Log& log) {
    const fs::path file(target());
    // "<file>.corrupt-<UTC date>-<time>-<number>": a new name always sorts after older ones.
    const std::string base = file.string() + ".corrupt-" + utcStamp() + "-";
    int number = 1;
    for (const fs::path& p : copiesAside(file))
        if (p.string().rfind(base, 0) == 0)
            number = std::max(number, std::atoi(p.string().c_str() + base.size()) + 1);
    std::string kept;
    for (int tries = 0; tries < 100 && kept.empty(); ++tries, ++number) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%03d", number);
        const std::string name = base + suffix;
        // A second name for the very bytes; a copy where links are not offered.
        if (::link(file.c_str(), name.c_str()) == 0) {
            kept = name;
            break;
        }
        if (errno == EEXIST) continue;
        if (errno == ENOENT) return;  // nothing there to keep
        if (!lastRead_) {
            log.write(why("Could not keep " + file.string() + " aside", errno));
            return;
        }
        const int fd =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        const bool copied = fd >= 0 && writeAll(fd, *lastRead_) && ::fsync(fd) == 0;
        const int err = errno;
        if (fd >= 0) ::close(fd);
        if (!copied) {
            if (fd >= 0) ::unlink(name.c_str());
            log.write(why("Could not keep " + file.string() + " aside", err));
            return;
        }
        kept = name;
    }
    if (kept.empty()) {
        log.write("Could not keep " + file.string() + " aside: too many copies this second");
        return;
    }
    log.write("Unreadable settings kept as " + kept);
    const std::vector<fs::path> copies = copiesAside(file);
    std::error_code ec;
    for (size_t i = 0; i + static_cast<size_t>(keptAside_) < copies.size(); ++i)
        fs::remove(copies[i], ec);
}

bool FileBackend::save(const Composer& compose, std::string& error, bool atExit) {
    const std::string file = target();
    std::error_code ec;
    const fs::path parent = fs::path(file).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    const SaveLock lock(file, atExit ? 5000 : 10);
    if (!lock.error().empty()) return error = lock.error(), false;

    std::optional<std::string> current;
    if (!readWhole(file, current, error)) return false;
    lastRead_ = current;
    const std::string document = compose(current);

    const std::string tmp = file + ".tmp";
    removeStaleTemporary(tmp);
    // O_EXCL and O_NOFOLLOW: the temporary file is always one this save made itself, never
    // something already there or somewhere a link leads.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return error = why("cannot create " + tmp, errno), false;
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    if (!writeAll(fd, document) || (sync_ && ::fsync(fd) != 0)) {
        error = why("cannot write " + tmp, errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    if (::close(fd) != 0 || std::rename(tmp.c_str(), file.c_str()) != 0) {
        error = why("cannot replace " + file, errno);
        ::unlink(tmp.c_str());
        return false;
    }
    // The rename itself reaches the disk with the folder.
    const int dir =
        sync_ ? ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
              : -1;
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    lastRead_ = document;
    return true;
}

}  // namespace qv
