#pragma once
// The settings document in the page's local storage, under one key. Local storage writes are
// synchronous and whole, so a document is never half written; tabs of one page run one at a
// time, so a save reads and writes in one step.
//
// A document that cannot be read is copied to "<key>.corrupt-<time>" (the newest few stay).
// One too big to copy stays where it is, untouched, and saves go to "<key>.next" instead,
// which later starts read first.
#include "engine/settings_store.hpp"

namespace qv {

class LocalStorageBackend : public StoreBackend {
public:
    explicit LocalStorageBackend(std::string key = "quorvex.settings", int keptAside = 3)
        : key_(std::move(key)), live_(key_), keptAside_(keptAside) {}
    std::optional<std::string> load(Log& log) override;
    bool save(const Composer& compose, std::string& error, bool atExit) override;
    void setAside(Log& log) override;

private:
    std::string key_;
    std::string live_;  // where saves go: the key, or "<key>.next" while the key is held
    int keptAside_;
    bool blocked_ = false;  // an unreadable document with no room to keep it: no saves
};

}  // namespace qv
