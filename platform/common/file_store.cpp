#include "platform/common/file_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log.hpp"

namespace qv {

namespace fs = std::filesystem;

std::string defaultStorePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/quorvex/settings.json";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/quorvex/settings.json";
}

std::optional<std::string> FileBackend::load(Log& log) {
    std::error_code ec;
    // A temporary file left by a crash mid-write is incomplete; the document itself is intact.
    if (fs::exists(path_ + ".tmp", ec)) {
        fs::remove(path_ + ".tmp", ec);
        log.write("Removed an unfinished settings write: " + path_ + ".tmp");
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void FileBackend::setAside(Log& log) {
    std::error_code ec;
    fs::rename(path_, path_ + ".corrupt", ec);
    if (ec)
        log.write("Could not move " + path_ + " aside: " + ec.message());
    else
        log.write("Unreadable settings kept as " + path_ + ".corrupt");
}

bool FileBackend::save(const std::string& document, Log& log) {
    std::error_code ec;
    const fs::path target(path_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string tmp = path_ + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log.write("Could not write settings to " + tmp + ": " + std::strerror(errno));
        return false;
    }
    size_t done = 0;
    while (done < document.size()) {
        const ssize_t n = ::write(fd, document.data() + done, document.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            log.write("Could not write settings to " + tmp + ": " + std::strerror(errno));
            ::close(fd);
            return false;
        }
        done += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || std::rename(tmp.c_str(), path_.c_str()) != 0) {
        log.write("Could not replace settings file " + path_ + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

}  // namespace qv
