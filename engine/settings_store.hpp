#pragma once
// The persistent key-value store: 32-bit ints, floats and strings under exact keys. Every read
// names its default; a read of another type than the key holds returns the default. Writes are
// visible at once; the runtime persists the store at the end of a frame in which something
// changed, on a scene switch and on exit.
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace qv {

class Log;

// Where the store's JSON document lives: a file, the page's local storage, or memory.
class StoreBackend {
public:
    // Makes the document to write from the one stored now (nothing when there is none).
    using Composer = std::function<std::string(const std::optional<std::string>& current)>;

    virtual ~StoreBackend() = default;
    // The document, or nothing for a new install.
    virtual std::optional<std::string> load(Log& log) = 0;
    // Reads what is stored now, writes what `compose` makes of it, as one step that other
    // games saving to the same place cannot split. False, with `error` saying why, when
    // nothing was written; the document stored before is then intact. The last save of a run
    // (`atExit`) may wait a little longer for another game's save to end.
    virtual bool save(const Composer& compose, std::string& error, bool atExit) = 0;
    // Keeps a copy of the stored document, byte for byte, where later saves never write.
    virtual void setAside(Log& log) = 0;
};

class MemoryBackend : public StoreBackend {
public:
    std::optional<std::string> document;
    std::vector<std::string> keptAside;
    int saves = 0;
    int attempts = 0;
    std::optional<std::string> failWith;  // while set, every save fails with this
    std::optional<std::string> load(Log&) override { return document; }
    bool save(const Composer& compose, std::string& error, bool = false) override {
        ++attempts;
        if (failWith) return error = *failWith, false;
        document = compose(document);
        ++saves;
        return true;
    }
    void setAside(Log&) override {
        if (document) keptAside.push_back(*document);
    }
};

// What a document holds: the keys that could be read, and the ones that could not.
struct StoreDocument {
    using Stored = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Stored, std::less<>>;
    bool readable = false;  // false: not a JSON object at all; nothing in it was used
    std::string error;      // why it is not readable
    Values values;
    std::vector<std::string> dropped;  // "int \"KEY\": why", one per entry left out
};
StoreDocument readStoreDocument(const std::string& document);
std::string writeStoreDocument(const StoreDocument::Values& values, int indent = -1);

class SettingsStore;

// A key looked up once and then read again and again (a component reading a flag every frame):
// it keeps where the store holds its value, and finds it again only after a key came or went.
// A read through it means exactly what a read by its name means. Belongs to one runtime's
// components, as the store does: it is not for sharing between threads.
class StoreKey {
public:
    explicit StoreKey(std::string_view name) : name_(name) {}
    const std::string& name() const { return name_; }

private:
    friend class SettingsStore;
    std::string name_;
    mutable uint64_t generation_ = 0;  // of the store it was found in; 0: never looked up
    mutable const StoreDocument::Stored* value_ = nullptr;  // none: the key is not there
};

class SettingsStore {
public:
    using Stored = StoreDocument::Stored;
    using Values = StoreDocument::Values;

    SettingsStore();

    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0) const;
    std::string getString(std::string_view key, std::string_view fallback = "") const;
    int32_t getInt(const StoreKey& key, int32_t fallback = 0) const {
        const Stored* v = resolve(key);
        const auto p = v ? std::get_if<int32_t>(v) : nullptr;
        return p ? *p : fallback;
    }
    float getFloat(const StoreKey& key, float fallback = 0) const {
        const Stored* v = resolve(key);
        const auto p = v ? std::get_if<float>(v) : nullptr;
        return p ? *p : fallback;
    }
    void setInt(std::string_view key, int32_t v) { put(key, v); }
    void setFloat(std::string_view key, float v);  // a non-finite value is refused
    void setString(std::string_view key, std::string_view v) { put(key, std::string(v)); }
    bool hasKey(std::string_view key) const { return lookup(key) != nullptr; }
    void deleteKey(std::string_view key);
    void deleteAll();
    const Values& values() const { return values_; }

    // Persistence.
    void open(std::unique_ptr<StoreBackend> backend, Log& log);  // loads what the backend holds
    void startFresh();                                           // as a new install
    bool dirty() const { return dirty_; }
    // At the end of a frame: writes when something changed since the last write. After a
    // failed write the next tries wait longer and longer (`now` is real seconds).
    void flush(Log& log, double now);
    void flush(Log& log);  // on exit: tries at once whatever the wait
    StoreBackend* backend() const { return backend_.get(); }
    int failedSaves() const { return failures_; }  // of the current run of failures

    // Another game may save to the same place: a save starts from the document as it is then
    // stored and changes only the keys this game wrote or deleted since its last save, so
    // neither game's writes are lost. This game's own reads stay its own.

    // The document: {"int":{...},"float":{...},"string":{...}}.
    std::string toJson(int indent = -1) const { return writeStoreDocument(values_, indent); }
    // True when every entry of the document was read; the readable ones are taken anyway.
    bool fromJson(const std::string& document, std::string& error);

private:
    const Stored* lookup(std::string_view key) const;
    const Stored* resolve(const StoreKey& key) const {
        if (key.generation_ != generation_) {
            key.value_ = lookup(key.name_);
            key.generation_ = generation_;
        }
        return key.value_;
    }
    void keysChanged() {
        indexed_ = false;
        renumber();
    }
    void renumber();  // a key came or went: every StoreKey looks again
    void put(std::string_view key, Stored v);
    void touch(std::string_view key);
    bool trySave(Log& log, bool atExit);
    std::string compose(const std::optional<std::string>& current, Log& log);

    Values values_;
    // The game reads tens of keys a frame: a hash of the keys, viewing the map's own strings
    // (its nodes stay put), made again after a key came or went.
    // Keys are short names: eight bytes at a time, each word mixed in with a multiply, costs
    // less than the library's string hash.
    struct KeyHash {
        size_t operator()(std::string_view key) const {
            uint64_t h = key.size() * 0x9E3779B97F4A7C15ull;
            size_t i = 0;
            for (; i + 8 <= key.size(); i += 8) {
                uint64_t w;
                std::memcpy(&w, key.data() + i, 8);
                h = (h ^ w) * 0xFF51AFD7ED558CCDull;
                h ^= h >> 29;
            }
            // The last bytes: the key's last eight (overlapping the words before) when it has
            // eight, else one by one; a copy of a size known only here would be a library call.
            uint64_t tail = 0;
            if (key.size() >= 8)
                std::memcpy(&tail, key.data() + key.size() - 8, 8);
            else
                for (size_t k = 0; k < key.size(); ++k)
                    tail |= uint64_t(static_cast<unsigned char>(key[k])) << (8 * k);
            h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
            return static_cast<size_t>(h ^ (h >> 32));
        }
    };
    // In an open-addressed table, a power of two of slots probed in turn and at most half
    // full: a look-up is the hash, a mask and a compare or two, where a node-based map divides
    // by a prime and follows a list.
    struct Slot {
        std::string_view key;
        const Stored* value = nullptr;  // none: an empty slot
    };
    void index(std::string_view key, const Stored* value) const;
    mutable std::vector<Slot> index_;
    mutable size_t indexUsed_ = 0;
    mutable bool indexed_ = false;
    // Drawn from one count for every store of the process, so that a key found in one store
    // never takes another store's value for its own.
    uint64_t generation_ = 0;
    std::unique_ptr<StoreBackend> backend_;
    Log* log_ = nullptr;
    bool dirty_ = false;
    // Since the last save: keys written or deleted, and whether everything was cleared.
    std::set<std::string, std::less<>> changed_;
    bool cleared_ = false;
    // The document as this game last read or wrote it, and its values.
    std::optional<std::string> synced_;
    Values disk_;
    Values pending_;                              // what the save under way writes
    std::set<std::string, std::less<>> refused_;  // keys whose non-finite writes were logged
    int failures_ = 0;
    double retryAt_ = 0;
    bool exitFailed_ = false;  // the save at exit failed and nothing changed since
};

}  // namespace qv
