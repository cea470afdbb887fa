#pragma once
// The analytics service: a dependency check whose result comes back later, the data-collection
// switch, a user property and identifier, the visit lengths, and events by name.
//
// LocalAnalytics is the headless service: it records every call, writes each event as one JSON
// line to a line sink (the simulator's --analytics file) and a plain line to the runtime's log.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/platform_services.hpp"

namespace qv {

class Runtime;

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};
std::string_view dependencyStatusName(DependencyStatus s);

using AnalyticsValue = std::variant<int64_t, double, std::string>;
struct AnalyticsParam {
    std::string name;
    AnalyticsValue value;
};
using AnalyticsParams = std::vector<AnalyticsParam>;

class Analytics {
public:
    virtual ~Analytics() = default;

    // Checks (and where it can, fixes) what the service needs. `done` runs on the game thread
    // at a later service pump, never inside this call.
    virtual void checkDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void setCollectionEnabled(bool on) = 0;
    virtual void setUserProperty(std::string_view name, std::string_view value) = 0;
    virtual void setUserId(std::string_view id) = 0;
    virtual void setMinimumSessionDuration(double seconds) = 0;  // shorter visits are not counted
    virtual void setSessionTimeout(double seconds) = 0;          // idle time that ends a visit
    virtual void logEvent(std::string_view name, const AnalyticsParams& params) = 0;
    void logEvent(std::string_view name) { logEvent(name, {}); }

    void pump() { queue_.run(); }  // the runtime's service pump

protected:
    void post(std::function<void()> work) { queue_.post(std::move(work)); }  // from any thread

private:
    GameThreadQueue queue_;
};

class LocalAnalytics : public Analytics {
public:
    explicit LocalAnalytics(Runtime& rt);

    struct Event {
        uint64_t frame;
        double time;  // real seconds since start
        std::string name;
        AnalyticsParams params;
    };

    DependencyStatus checkResult = DependencyStatus::Available;  // what the next check reports
    void setLineSink(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }

    void checkDependencies(std::function<void(DependencyStatus)> done) override;
    void setCollectionEnabled(bool on) override;
    void setUserProperty(std::string_view name, std::string_view value) override;
    void setUserId(std::string_view id) override;
    void setMinimumSessionDuration(double seconds) override;
    void setSessionTimeout(double seconds) override;
    using Analytics::logEvent;
    void logEvent(std::string_view name, const AnalyticsParams& params) override;

    // Recorded, for tests. Events logged while collection is off are not sent, only counted.
    const std::vector<Event>& events() const { return events_; }
    int dropped() const { return dropped_; }
    int checks() const { return checks_; }
    bool collectionEnabled() const { return collection_; }
    const std::map<std::string, std::string, std::less<>>& userProperties() const {
        return properties_;
    }
    const std::string& userId() const { return userId_; }
    double minimumSessionDuration() const { return minimumSession_; }
    double sessionTimeout() const { return sessionTimeout_; }

private:
    Runtime& rt_;
    std::function<void(std::string_view)> sink_;
    std::vector<Event> events_;
    int dropped_ = 0;
    int checks_ = 0;
    bool collection_ = true;  // the service collects unless switched off
    std::map<std::string, std::string, std::less<>> properties_;
    std::string userId_;
    double minimumSession_ = 10;
    double sessionTimeout_ = 1800;
};

// {"frame":12,"time":0.200,"event":"name","params":{"key":value,...}}
std::string analyticsJsonLine(const LocalAnalytics::Event& e);

}  // namespace qv
