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

EM_JS(void, qv_storage_move, (const char* from, const char* to), {
    try {
        const v = window.localStorage.getItem(UTF8ToString(from));
        if (v !== null) window.localStorage.setItem(UTF8ToString(to), v);
        window.localStorage.removeItem(UTF8ToString(from));
    } catch (e) {
    }
});
// clang-format on
}  // namespace

std::optional<std::string> LocalStorageBackend::load(Log&) {
    char* raw = qv_storage_get(key_.c_str());
    if (!raw) return std::nullopt;
    std::string doc(raw);
    std::free(raw);
    return doc;
}

bool LocalStorageBackend::save(const std::string& document, Log& log) {
    if (qv_storage_set(key_.c_str(), document.c_str())) return true;
    log.write("Could not write settings to the page's local storage");
    return false;
}

void LocalStorageBackend::setAside(Log& log) {
    qv_storage_move(key_.c_str(), (key_ + ".corrupt").c_str());
    log.write("Unreadable settings kept in local storage as " + key_ + ".corrupt");
}

}  // namespace qv
