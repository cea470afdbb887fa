#pragma once
// The persistent key-value store: 32-bit ints, floats and strings under exact keys. Every read
// names its default; a read of another type than the key holds returns the default. Writes are
// visible at once; the runtime persists the store at the end of a frame in which something
// changed, on a scene switch and on exit.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qv {

class Log;

// Where the store's JSON document lives: a file, the page's local storage, or memory.
class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    // The document, or nothing for a new install. A document that cannot be used is set aside
    // by the backend (keptAside says where) before it reports a new install.
    virtual std::optional<std::string> load(Log& log) = 0;
    virtual bool save(const std::string& document, Log& log) = 0;
    virtual void setAside(Log& log) = 0;  // keep an unreadable document out of the way
};

class MemoryBackend : public StoreBackend {
public:
    std::optional<std::string> document;
    int saves = 0;
    std::optional<std::string> load(Log&) override { return document; }
    bool save(const std::string& d, Log&) override {
        document = d;
        ++saves;
        return true;
    }
    void setAside(Log&) override { document.reset(); }
};

class SettingsStore {
public:
    using Stored = std::variant<int32_t, float, std::string>;

    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    void setInt(std::string_view key, int32_t v) { put(key, v); }
    void setFloat(std::string_view key, float v) { put(key, v); }
    void setString(std::string_view key, std::string_view v) { put(key, std::string(v)); }
    bool hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
    void deleteKey(std::string_view key);
    void deleteAll();
    const std::map<std::string, Stored, std::less<>>& values() const { return values_; }

    // Persistence.
    void open(std::unique_ptr<StoreBackend> backend, Log& log);  // loads what the backend holds
    void startFresh() { values_.clear(), dirty_ = true; }        // as a new install
    bool dirty() const { return dirty_; }
    void flush(Log& log);  // writes when something changed since the last write
    StoreBackend* backend() const { return backend_.get(); }

    // The document: {"int":{...},"float":{...},"string":{...}}.
    std::string toJson(int indent = -1) const;
    bool fromJson(const std::string& document, std::string& error);

private:
    void put(std::string_view key, Stored v);
    std::map<std::string, Stored, std::less<>> values_;
    std::unique_ptr<StoreBackend> backend_;
    bool dirty_ = false;
};

}  // namespace qv
