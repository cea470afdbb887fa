#pragma once
// The settings document in the page's local storage, under one key. Local storage writes are
// synchronous and whole, so a document is never half written.
#include "engine/settings_store.hpp"

namespace qv {

class LocalStorageBackend : public StoreBackend {
public:
    explicit LocalStorageBackend(std::string key = "quorvex.settings") : key_(std::move(key)) {}
    std::optional<std::string> load(Log& log) override;
    bool save(const std::string& document, Log& log) override;
    void setAside(Log& log) override;

private:
    std::string key_;
};

}  // namespace qv
