#include "engine/settings_store.hpp"

#include <nlohmann/json.hpp>

#include "engine/log.hpp"

namespace qv {

int32_t SettingsStore::getInt(std::string_view key, int32_t fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto p = std::get_if<int32_t>(&it->second);
    return p ? *p : fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto p = std::get_if<float>(&it->second);
    return p ? *p : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const auto p = std::get_if<std::string>(&it->second);
    return p ? *p : std::string(fallback);
}

void SettingsStore::put(std::string_view key, Stored v) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == v) return;
        it->second = std::move(v);
    } else {
        values_.emplace(std::string(key), std::move(v));
    }
    dirty_ = true;
}

void SettingsStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void SettingsStore::deleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

void SettingsStore::open(std::unique_ptr<StoreBackend> backend, Log& log) {
    backend_ = std::move(backend);
    values_.clear();
    dirty_ = false;
    const auto doc = backend_->load(log);
    if (!doc) return;
    std::string error;
    if (!fromJson(*doc, error)) {
        log.write("Settings could not be read (" + error + "); starting as a new install");
        backend_->setAside(log);
        values_.clear();
    }
}

void SettingsStore::flush(Log& log) {
    if (!dirty_ || !backend_) return;
    if (backend_->save(toJson(), log)) dirty_ = false;
}

std::string SettingsStore::toJson(int indent) const {
    nlohmann::ordered_json doc = {{"int", nlohmann::ordered_json::object()},
                                  {"float", nlohmann::ordered_json::object()},
                                  {"string", nlohmann::ordered_json::object()}};
    for (const auto& [key, v] : values_) {
        if (auto i = std::get_if<int32_t>(&v))
            doc["int"][key] = *i;
        else if (auto f = std::get_if<float>(&v))
            doc["float"][key] = *f;
        else
            doc["string"][key] = std::get<std::string>(v);
    }
    return doc.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool SettingsStore::fromJson(const std::string& document, std::string& error) {
    const auto doc = nlohmann::json::parse(document, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    std::map<std::string, Stored, std::less<>> loaded;
    for (const auto& [group, entries] : doc.items()) {
        if (!entries.is_object()) {
            error = "\"" + group + "\" is not an object";
            return false;
        }
        for (const auto& [key, v] : entries.items()) {
            if (group == "int" && v.is_number_integer()) {
                const auto n = v.get<int64_t>();
                if (n < INT32_MIN || n > INT32_MAX) {
                    error = "int \"" + key + "\" is out of range";
                    return false;
                }
                loaded[key] = static_cast<int32_t>(n);
            } else if (group == "float" && v.is_number()) {
                loaded[key] = v.get<float>();
            } else if (group == "string" && v.is_string()) {
                loaded[key] = v.get<std::string>();
            } else if (group == "int" || group == "float" || group == "string") {
                error = group + " \"" + key + "\" has a value of another type";
                return false;
            }
        }
    }
    values_ = std::move(loaded);
    return true;
}

}  // namespace qv
