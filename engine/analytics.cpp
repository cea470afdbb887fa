/*
 * Keeps what the game reports to analytics in memory and turns events into text. An event passes
 * the collection switch, is stamped with the frame and real time, then goes to the log as plain
 * text, to the line sink as JSON if one is set, and into the stored list. Dependency checks take
 * another path: their answer is posted to the queue and delivered by a later pump().
 */
#include "engine/analytics.hpp"

#include <cmath>
#include <cstdio>

#include "engine/runtime.hpp"

namespace qv {

std::string_view dependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

namespace {

void appendJsonString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    out += '"';
}

void appendNumber(std::string& out, double v, const char* format) {
    if (!std::isfinite(v)) {
        out += "null";  // JSON has no NaN or infinity
        return;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, format, v);
    out += buf;
}

void appendValue(std::string& out, const AnalyticsValue& v) {
    if (const auto* i = std::get_if<int64_t>(&v))
        out += std::to_string(*i);
    else if (const auto* d = std::get_if<double>(&v))
        appendNumber(out, *d, "%.15g");
    else
        appendJsonString(out, std::get<std::string>(v));
}

// Keeps the given order and writes a repeated name twice; no parameters give {}.
std::string paramsJson(const AnalyticsParams& params) {
    std::string out = "{";
    for (size_t i = 0; i < params.size(); ++i) {
        if (i) out += ',';
        appendJsonString(out, params[i].name);
        out += ':';
        appendValue(out, params[i].value);
    }
    return out + "}";
}

}  // namespace

std::string analyticsJsonLine(const LocalAnalytics::Event& e) {
    std::string out = "{\"frame\":" + std::to_string(e.frame) + ",\"time\":";
    appendNumber(out, e.time, "%.3f");
    out += ",\"event\":";
    appendJsonString(out, e.name);
    out += ",\"params\":" + paramsJson(e.params) + "}";
    return out;
}

LocalAnalytics::LocalAnalytics(Runtime& rt) : rt_(rt) {}

void LocalAnalytics::checkDependencies(std::function<void(DependencyStatus)> done) {
    ++checks_;
    // The answer is fixed at the call: changing checkResult before the pump does not alter a check
    // already waiting.
    const DependencyStatus result = checkResult;
    post([done = std::move(done), result] {
        if (done) done(result);
    });
}

void LocalAnalytics::setCollectionEnabled(bool on) {
    collection_ = on;
    rt_.log.write(std::string("Analytics collection ") + (on ? "on" : "off"));
}

void LocalAnalytics::setUserProperty(std::string_view name, std::string_view value) {
    properties_[std::string(name)] = value;
}

void LocalAnalytics::setUserId(std::string_view id) {
    userId_ = id;
}

void LocalAnalytics::setMinimumSessionDuration(double seconds) {
    minimumSession_ = seconds;
}

void LocalAnalytics::setSessionTimeout(double seconds) {
    sessionTimeout_ = seconds;
}

void LocalAnalytics::logEvent(std::string_view name, const AnalyticsParams& params) {
    // A dropped event is not logged or stored either, and turning collection on later does not
    // bring it back.
    if (!collection_) {
        ++dropped_;
        return;
    }
    Event e{rt_.time.frameCount(), rt_.time.realtimeSinceStartup(), std::string(name), params};
    std::string line = "Analytics event: " + e.name;
    if (!params.empty()) line += " " + paramsJson(params);
    rt_.log.write(line);
    // The sink's text is a temporary that dies after this call, so a sink that keeps it must copy
    // it. The event is moved from last, once both texts are built.
    if (sink_) sink_(analyticsJsonLine(e));
    events_.push_back(std::move(e));
}

}  // namespace qv
