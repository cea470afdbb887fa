/*
 * Keeps the settings text in the browser's local storage through small JavaScript functions that
 * turn exceptions into 0. load decides which key is live, and save and setAside then work on that
 * key. When the live text proves unreadable, setAside copies it away, or moves saving to a second
 * key, or as a last resort blocks saving.
 */
#include "platform/web/local_storage_store.hpp"

#include <emscripten.h>

#include <cstdlib>

#include "engine/log.hpp"

namespace qv {

namespace {
// Local storage can be switched off or full; every call reports instead of throwing.
// clang-format off
EM_JS(char*, qv_storage_get, (const char* key), {
    try {
        const v = window.localStorage.getItem(UTF8ToString(key));
        if (v === null) return 0;
        // The extra byte is for the terminating zero, which lengthBytesUTF8 leaves out. The caller
        // owns the buffer and must free it.
        const n = lengthBytesUTF8(v) + 1;
        const p = _malloc(n);
        stringToUTF8(v, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, qv_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

// Copies `from` under "<from>.corrupt-<time>" (returned, or 0 without room) and keeps only
// the newest `keep` such copies.
EM_JS(char*, qv_storage_keep_aside, (const char* fromKey, const char* prefixKey, int keep), {
    try {
        const s = window.localStorage;
        const v = s.getItem(UTF8ToString(fromKey));
        if (v === null) return 0;
        const prefix = UTF8ToString(prefixKey) + ".corrupt-";
        let name = prefix + new Date().toISOString();
        // A second copy within the same millisecond gets "-2", so no earlier copy is overwritten.
        for (let n = 2; s.getItem(name) !== null; ++n) name = prefix + new Date().toISOString() + "-" + n;
        // The copy is written before old ones are removed: if there is no room this throws, and
        // the earlier copies survive.
        s.setItem(name, v);
        const copies = [];
        // Names are gathered first because removing an item while walking the store would shift
        // its indexes.
        for (let i = 0; i < s.length; ++i)
            if (s.key(i).startsWith(prefix)) copies.push(s.key(i));
        // ISO times sort as text, oldest first. With five copies and keep at 3, the loop removes
        // indexes 0 and 1.
        copies.sort();
        for (let i = 0; i + keep < copies.length; ++i) s.removeItem(copies[i]);
        const n = lengthBytesUTF8(name) + 1;
        const p = _malloc(n);
        stringToUTF8(name, p, n);
        return p;
    } catch (e) {
        return 0;
    }
});
// clang-format on

std::optional<std::string> get(const std::string& key) {
    char* raw = qv_storage_get(key.c_str());
    if (!raw) return std::nullopt;
    std::string doc(raw);
    std::free(raw);
    return doc;
}
}  // namespace

std::optional<std::string> LocalStorageBackend::load(Log& log) {
    // Saves that went elsewhere while an unreadable document held the key are the newer ones.
    if (auto next = get(key_ + ".next")) {
        live_ = key_ + ".next";
        log.write("Settings read from " + live_ + "; " + key_ + " holds an unreadable document");
        return next;
    }
    live_ = key_;
    return get(key_);
}

bool LocalStorageBackend::save(const Composer& compose, std::string& error, bool) {
    // Reads the live key again, so compose starts from what is stored now, not from what load saw.
    const std::string document = compose(get(live_));
    if (blocked_)
        return error = "an unreadable document is in the way and there is no room to keep it",
               false;
    if (!qv_storage_set(live_.c_str(), document.c_str()))
        return error = "the page's local storage refused the write (full or switched off)", false;
    return true;
}

// After a successful copy the original stays under the live key, and the next save replaces it.
void LocalStorageBackend::setAside(Log& log) {
    if (char* name = qv_storage_keep_aside(live_.c_str(), key_.c_str(), keptAside_)) {
        log.write("Unreadable settings kept in local storage as " + std::string(name));
        std::free(name);
        return;
    }
    // A 0 from the copy can also mean that nothing is stored, and then there is nothing to
    // protect.
    if (!get(live_)) return;
    if (live_ == key_) {
        live_ = key_ + ".next";
        log.write("Unreadable settings too big to copy: they stay in local storage as " + key_ +
                  ", and settings are saved as " + live_);
        return;
    }
    // Reached when the second key is unreadable too. Nothing here clears the flag, so saves fail
    // for the rest of this object's life.
    blocked_ = true;
    log.write("Unreadable settings in " + live_ + " with no room to keep them: not saving");
}

}  // namespace qv
