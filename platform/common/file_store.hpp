#pragma once
#include <optional>
#include <string>

#include "engine/settings_store.hpp"

namespace qv {

// The settings document in a file, replaced atomically: a temporary file of its own is written
// and synced, then renamed over the old one, so a crash leaves either the old or the new
// document. A settings file that is a symbolic link is written through to the file it names.
// Saves take an advisory lock on "<file>.lock", so games sharing the file save one at a time;
// a save waits for the lock a few milliseconds in play, a few seconds at exit.
// Documents that cannot be read are kept as "<file>.corrupt-<UTC time>", the newest few only.
class FileBackend : public StoreBackend {
public:
    explicit FileBackend(std::string path, int keptAside = 5);
    // A run that needs no durability (the simulator) skips the syncs to disk; the file is still
    // replaced atomically, so another process never reads half a document.
    void skipSync() { sync_ = false; }
    std::optional<std::string> load(Log& log) override;
    bool save(const Composer& compose, std::string& error, bool atExit) override;
    void setAside(Log& log) override;
    const std::string& path() const { return path_; }
    // The file written: the settings path, or where its symbolic links lead.
    std::string target() const;

private:
    std::string path_;
    int keptAside_;
    bool sync_ = true;
    std::optional<std::string> lastRead_;  // the document as last read, for a copy aside
};

// $XDG_DATA_HOME/quorvex/settings.json, else ~/.local/share/quorvex/settings.json.
std::string defaultStorePath();

}  // namespace qv
