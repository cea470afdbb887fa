/*
 * Settings live in a sorted map, are read through a hash index laid over it, and are stored as one
 * JSON document with a group for each value type. Writes change the map at once and note the
 * touched keys; a flush then has the backend hand over the document stored now, replays those keys
 * on it and writes the result. What was last read or written is remembered, both as text and as
 * values, to tell whether somebody else has saved in between. A flush does nothing until a backend
 * has been opened.
 */
#include "engine/settings_store.hpp"

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"

namespace qv {

namespace {

using Json = nlohmann::json;

// The order must match the alternatives of Stored: the writer uses a position here as the variant
// index, so 0 is int32_t, 1 float and 2 std::string.
constexpr const char* kGroups[] = {"int", "float", "string"};
constexpr double kFirstRetrySeconds = 1;
constexpr double kLongestRetrySeconds = 60;

// Turns a string into a JSON literal with its quotes and escapes. Bytes that are not valid UTF-8
// are replaced; the library's default handler would throw in the middle of a save.
std::string quoted(const std::string& s) {
    return Json(s).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Why the entry cannot be kept, or nothing when it can (then `out` holds it).
std::optional<std::string> readEntry(const std::string& group, const Json& v,
                                     StoreDocument::Stored& out) {
    if (group == "int") {
        // Unsigned goes first because is_number_integer() also holds for unsigned values. Read as
        // int64_t, 18446744073709551615 would wrap to -1 and pass the range check.
        if (v.is_number_unsigned()) {
            const auto n = v.get<uint64_t>();
            if (n > static_cast<uint64_t>(INT32_MAX)) return "is out of the 32-bit range";
            out = static_cast<int32_t>(n);
            return std::nullopt;
        }
        if (v.is_number_integer()) {
            const auto n = v.get<int64_t>();
            if (n < INT32_MIN || n > INT32_MAX) return "is out of the 32-bit range";
            out = static_cast<int32_t>(n);
            return std::nullopt;
        }
        return "is not a whole number";
    }
    if (group == "float") {
        if (!v.is_number()) return "is not a number";
        const double d = v.get<double>();
        // The range is checked before the cast, since converting a double beyond the float range
        // is undefined. Whole numbers are accepted too: 2 in this group becomes 2.0f.
        if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return "is out of the float range";
        out = static_cast<float>(d);
        return std::nullopt;
    }
    if (!v.is_string()) return "is not a string";
    out = v.get<std::string>();
    return std::nullopt;
}

// Appends one group by walking the whole map and keeping the values whose variant index is
// `which`, so the keys come out sorted. A negative indent gives the compact form, as in
// "int":{"a":1}; zero still breaks lines, but without padding.
void appendGroup(std::string& out, const char* group, const StoreDocument::Values& values,
                 size_t which, int indent) {
    const bool pretty = indent >= 0;
    const std::string pad1(pretty ? static_cast<size_t>(indent) : 0, ' ');
    const std::string pad2(pretty ? static_cast<size_t>(indent) * 2 : 0, ' ');
    out += pad1;
    out += '"';
    out += group;
    out += pretty ? "\": {" : "\":{";
    bool first = true;
    for (const auto& [key, v] : values) {
        if (v.index() != which) continue;
        if (!first) out += ',';
        first = false;
        if (pretty) out += '\n' + pad2;
        out += quoted(key);
        out += pretty ? ": " : ":";
        // A float is widened to double, which is exact, and printed with enough digits to read
        // back as the same float: 0.1f is written as 0.10000000149011612.
        if (auto i = std::get_if<int32_t>(&v))
            out += std::to_string(*i);
        else if (auto f = std::get_if<float>(&v))
            out += Json(static_cast<double>(*f)).dump();
        else
            out += quoted(std::get<std::string>(v));
    }
    // An empty group stays on one line as {}.
    if (pretty && !first) out += '\n' + pad1;
    out += '}';
}

}  // namespace

// Salvages what it can: a bad group or entry is listed in `dropped` and the rest is kept. Only
// text that is not a JSON object makes the whole document unreadable. Parsing runs with exceptions
// off, so broken text comes back as a discarded value.
StoreDocument readStoreDocument(const std::string& document) {
    StoreDocument doc;
    const Json json = Json::parse(document, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        doc.error = "not a JSON object";
        return doc;
    }
    doc.readable = true;
    for (const auto& [group, entries] : json.items()) {
        if (std::find(std::begin(kGroups), std::end(kGroups), group) == std::end(kGroups)) {
            doc.dropped.push_back("\"" + group + "\": not a group of the store");
            continue;
        }
        if (!entries.is_object()) {
            doc.dropped.push_back("\"" + group + "\": not an object");
            continue;
        }
        // The groups share one map, so a key found in two of them keeps the value read last. The
        // library walks object keys in sorted order: float, then int, then string.
        for (const auto& [key, v] : entries.items()) {
            StoreDocument::Stored value;
            if (const auto why = readEntry(group, v, value))
                doc.dropped.push_back(group + " \"" + key + "\": " + *why);
            else
                doc.values[key] = std::move(value);
        }
    }
    return doc;
}

// Written by hand rather than through the JSON library's ordered objects, whose every insert
// searches the keys before it: that made a save quadratic in the number of keys.
std::string writeStoreDocument(const StoreDocument::Values& values, int indent) {
    std::string out = indent >= 0 ? "{\n" : "{";
    for (size_t g = 0; g < 3; ++g) {
        if (g > 0) out += indent >= 0 ? ",\n" : ",";
        appendGroup(out, kGroups[g], values, g, indent);
    }
    out += indent >= 0 ? "\n}" : "}";
    return out;
}

SettingsStore::SettingsStore() {
    renumber();
}

// Takes a number no other store of the process has had. Counting up before the read makes the
// first one 1, which leaves 0 to mean a StoreKey that was never looked up. The count is atomic, so
// stores on different threads still draw different numbers.
void SettingsStore::renumber() {
    static std::atomic<uint64_t> generations{0};
    generation_ = ++generations;
}

// Finds a key's value in the map, or null. The index is rebuilt here on the first look-up after it
// was marked stale, so several deletions in a row cost one rebuild.
const SettingsStore::Stored* SettingsStore::lookup(std::string_view key) const {
    if (!indexed_) {
        index_.clear();
        indexUsed_ = 0;
        for (const auto& [k, v] : values_) index(k, &v);
        indexed_ = true;
    }
    if (index_.empty()) return nullptr;
    const size_t mask = index_.size() - 1;
    // Probing ends at the key or at the first empty slot. There is always an empty one, because
    // the table is at most half full.
    for (size_t i = KeyHash{}(key)&mask;; i = (i + 1) & mask) {
        const Slot& slot = index_[i];
        if (!slot.value) return nullptr;
        if (slot.key == key) return slot.value;
    }
}

// Adds a key the table does not hold yet, growing it first where it would be more than half
// full.
void SettingsStore::index(std::string_view key, const Stored* value) const {
    // The 33rd key would make 66 > 64, so 64 slots become 128. Every entry has to be placed again,
    // as the mask that picks its slot has changed; the nested calls cannot grow the table further.
    if (2 * (indexUsed_ + 1) > index_.size()) {
        std::vector<Slot> old = std::move(index_);
        index_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        indexUsed_ = 0;
        for (const Slot& slot : old)
            if (slot.value) index(slot.key, slot.value);
    }
    const size_t mask = index_.size() - 1;
    size_t i = KeyHash{}(key)&mask;
    while (index_[i].value) i = (i + 1) & mask;
    index_[i] = {key, value};
    ++indexUsed_;
}

int32_t SettingsStore::getInt(std::string_view key, int32_t fallback) const {
    const Stored* v = lookup(key);
    const auto p = v ? std::get_if<int32_t>(v) : nullptr;
    return p ? *p : fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    const Stored* v = lookup(key);
    const auto p = v ? std::get_if<float>(v) : nullptr;
    return p ? *p : fallback;
}

// Returns a copy, so the result stays good when the key is later overwritten or deleted.
std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const Stored* v = lookup(key);
    const auto p = v ? std::get_if<std::string>(v) : nullptr;
    return p ? *p : std::string(fallback);
}

void SettingsStore::setFloat(std::string_view key, float v) {
    // A value the document cannot hold would cost the key at the next start: keep the old one.
    if (!std::isfinite(v)) {
        // Logged once per key, so a component that stores a NaN every frame writes one line.
        // Before open() there is no log, and the key is not marked as reported either.
        if (log_ && refused_.emplace(key).second)
            log_->write("Refused to store a non-finite value under float \"" + std::string(key) +
                        "\"; it keeps its old value");
        return;
    }
    put(key, v);
}

// Notes a key as written or deleted without saying which: compose() tells by whether `values_`
// still holds it. Clearing `exitFailed_` allows another try at exit.
void SettingsStore::touch(std::string_view key) {
    if (changed_.find(key) == changed_.end()) changed_.emplace(key);
    dirty_ = true;
    exitFailed_ = false;
}

// The comparison covers the type as well: storing int 1 over float 1 counts as a change.
void SettingsStore::put(std::string_view key, Stored v) {
    // Most writes of a frame store what is there already: the index tells at once.
    if (const Stored* now = lookup(key); now && *now == v) return;
    const auto it = values_.find(key);
    if (it != values_.end()) {
        // Assigning in place keeps the value's address, even when its type changes, so the index
        // and the StoreKeys found earlier stay valid.
        it->second = std::move(v);
    } else {
        // The index must view the map's own copy of the key, as the caller's string may be gone
        // after this call. The new number makes StoreKeys that had found nothing look again.
        const auto added = values_.emplace(std::string(key), std::move(v)).first;
        if (indexed_) index(added->first, &added->second);
        renumber();
    }
    touch(key);
}

void SettingsStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // The index is dropped as a whole: emptying a single slot would end the probing too early for
    // keys placed beyond it.
    keysChanged();
    touch(key);
}

void SettingsStore::deleteAll() {
    if (values_.empty()) return;
    startFresh();
}

// The single `cleared_` flag stands for the deletion of every key, so the list of changes starts
// over and collects only what is written from here on.
void SettingsStore::startFresh() {
    values_.clear();
    keysChanged();
    changed_.clear();
    cleared_ = true;
    dirty_ = true;
    exitFailed_ = false;
}

// Replaces the backend and forgets all state of the previous one before loading, so the early
// returns below leave an empty store with nothing to save.
void SettingsStore::open(std::unique_ptr<StoreBackend> backend, Log& log) {
    backend_ = std::move(backend);
    log_ = &log;
    values_.clear();
    keysChanged();
    disk_.clear();
    changed_.clear();
    cleared_ = false;
    dirty_ = false;
    failures_ = 0;
    retryAt_ = 0;
    synced_ = backend_->load(log);
    if (!synced_) return;
    StoreDocument doc = readStoreDocument(*synced_);
    if (!doc.readable) {
        log.write("Settings could not be read (" + doc.error + "); starting as a new install");
        backend_->setAside(log);
        // `synced_` still holds the unreadable text, so the next save recognises it as the
        // document seen here and does not set it aside a second time.
        dirty_ = true;  // the next save replaces the unreadable document
        return;
    }
    if (!doc.dropped.empty()) {
        for (const auto& d : doc.dropped) log.write("Settings entry left out: " + d);
        log.write("Kept the " + std::to_string(doc.values.size()) +
                  " readable settings; the file as it was is kept aside");
        backend_->setAside(log);
        dirty_ = true;  // rewrite without the entries left out
    }
    values_ = doc.values;
    keysChanged();
    disk_ = std::move(doc.values);
}

// An unreadable document leaves the store as it was. Otherwise its readable entries replace all
// values, and `error` names only the first entry left out.
bool SettingsStore::fromJson(const std::string& document, std::string& error) {
    StoreDocument doc = readStoreDocument(document);
    if (!doc.readable) {
        error = doc.error;
        return false;
    }
    values_ = std::move(doc.values);
    keysChanged();
    if (doc.dropped.empty()) return true;
    error = doc.dropped.front();
    return false;
}

// Builds the document to write by replaying this game's changes on a base. If this game set b to 2
// while another changed a from 1 to 5, the result holds a = 5 and b = 2. `values_` is not touched,
// and `disk_` stays as it was until the save has succeeded.
std::string SettingsStore::compose(const std::optional<std::string>& current, Log& log) {
    // The document is as this game left it (or gone, or unreadable): start from what this game
    // last wrote. Otherwise another game has saved since: start from what it wrote.
    pending_ = disk_;
    if (current && current != synced_) {
        StoreDocument doc = readStoreDocument(*current);
        if (!doc.readable || !doc.dropped.empty()) {
            log.write(
                "The settings file was changed by someone else into one that cannot be "
                "read whole; keeping it aside");
            backend_->setAside(log);
        }
        if (doc.readable) pending_ = std::move(doc.values);
    }
    // Clearing comes before the replay, so keys written after a deleteAll() survive it.
    if (cleared_) pending_.clear();
    for (const auto& key : changed_) {
        const auto it = values_.find(key);
        if (it != values_.end())
            pending_.insert_or_assign(key, it->second);
        else if (const auto at = pending_.find(key); at != pending_.end())
            pending_.erase(at);
    }
    return writeStoreDocument(pending_);
}

// Makes one attempt. On failure the noted changes and `dirty_` stay, so a later attempt composes
// from them again.
bool SettingsStore::trySave(Log& log, bool atExit) {
    std::string written, error;
    const bool saved = backend_->save(
        [&](const std::optional<std::string>& current) {
            written = compose(current, log);
            return written;
        },
        error, atExit);
    if (!saved) {
        // One line per run of failures: a full disk would otherwise fill the log every frame.
        if (atExit)
            log.write("The settings could not be saved at exit (" + error + ")");
        else if (failures_ == 0)
            log.write("Could not save the settings (" + error +
                      "); trying again, less and less often, until it works");
        ++failures_;
        return false;
    }
    if (failures_ > 0)
        log.write("Settings saved again after " + std::to_string(failures_) + " failed " +
                  (failures_ == 1 ? "attempt" : "attempts"));
    failures_ = 0;
    retryAt_ = 0;
    // The values and the exact text just written become the base for the next save; that text is
    // what compose() compares with the stored one.
    disk_ = std::move(pending_);
    pending_.clear();
    synced_ = std::move(written);
    changed_.clear();
    cleared_ = false;
    dirty_ = false;
    return true;
}

void SettingsStore::flush(Log& log, double now) {
    if (!dirty_ || !backend_) return;
    if (failures_ > 0 && now < retryAt_) return;
    if (trySave(log, false)) return;
    // The waits are 1, 2, 4, 8, 16 and 32 seconds; the seventh failure would give 64 and is held
    // at 60, as are all later ones.
    const double wait =
        std::min(kLongestRetrySeconds, kFirstRetrySeconds * std::pow(2.0, failures_ - 1));
    retryAt_ = now + wait;
}

void SettingsStore::flush(Log& log) {
    // Exit comes more than once (an explicit shutdown, then the runtime's end): one try each
    // time something changed.
    if (!dirty_ || !backend_ || exitFailed_) return;
    exitFailed_ = !trySave(log, true);
}

}  // namespace qv
