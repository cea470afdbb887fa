#pragma once
#include <string>

#include "engine/settings_store.hpp"

namespace qv {

// The settings document in a file, replaced atomically: a temporary file is written and synced,
// then renamed over the old one, so a crash leaves either the old or the new document.
class FileBackend : public StoreBackend {
public:
    explicit FileBackend(std::string path) : path_(std::move(path)) {}
    std::optional<std::string> load(Log& log) override;
    bool save(const std::string& document, Log& log) override;
    void setAside(Log& log) override;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// $XDG_DATA_HOME/quorvex/settings.json, else ~/.local/share/quorvex/settings.json.
std::string defaultStorePath();

}  // namespace qv
