#pragma once
// What the game asks of the operating system: open a web address, a short toast, share a text,
// keep the screen awake, quit, the local date and time, the app leaving the screen and coming
// back, plus the ad network and the analytics service (include ads.hpp and analytics.hpp to
// use those two).
//
// One Platform per runtime: platform(rt) or rt.global<Platform>(). Every service starts as a
// headless implementation that records what was asked, so tests read those lists; a back end
// replaces any of them with install().
//
// Whatever a service reports (app paused, analytics results, ad events) is queued, from any
// thread, and delivered on the game thread at the runtime's service pump: right after input is
// sampled, before physics and "each frame". Never inside the call that caused it.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/handle.hpp"
#include "engine/runtime.hpp"
#include "engine/time.hpp"

namespace qv {

class AdNetwork;
class Analytics;

// Work handed to the game thread. post() may be called from any thread; run() runs what was
// posted before it started, so work posted by that work waits for the next run.
class GameThreadQueue {
public:
    void post(std::function<void()> work);
    void run();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> work_;
};

// ---------------------------------------------------------------- web addresses

// True for an absolute http:// or https:// address (scheme in any case) with a host, made only
// of printable ASCII without spaces. Anything else could start another program or smuggle a
// second argument to the opener. Otherwise `why` (if given) says what is wrong.
bool isWebAddress(std::string_view address, std::string* why = nullptr);

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& address) = 0;  // already checked by isWebAddress
};

class HeadlessUrlOpener : public UrlOpener {
public:
    void open(const std::string& address) override { opened.push_back(address); }
    std::vector<std::string> opened;
};

// ---------------------------------------------------------------- toast, share, screen, quit

class Toaster {
public:
    virtual ~Toaster() = default;
    virtual void show(const std::string& text) = 0;
};

class HeadlessToaster : public Toaster {
public:
    void show(const std::string& text) override { shown.push_back(text); }
    std::vector<std::string> shown;
};

// The system share sheet, handed one text (a title line and a link, for example).
class Sharer {
public:
    virtual ~Sharer() = default;
    virtual void share(const std::string& text) = 0;
};

class HeadlessSharer : public Sharer {
public:
    void share(const std::string& text) override { shared.push_back(text); }
    std::vector<std::string> shared;
};

class ScreenWake {
public:
    virtual ~ScreenWake() = default;
    virtual void setKeepAwake(bool on) = 0;
};

class HeadlessScreenWake : public ScreenWake {
public:
    void setKeepAwake(bool on) override { requests.push_back(on); }
    bool keepAwake() const { return !requests.empty() && requests.back(); }
    std::vector<bool> requests;
};

class Quitter {
public:
    virtual ~Quitter() = default;
    virtual void quit() = 0;
};

// Records the request; a front end that runs the frame loop stops when it sees it.
class HeadlessQuitter : public Quitter {
public:
    void quit() override {
        ++requests;
        if (onQuit) onQuit();
    }
    bool requested() const { return requests > 0; }
    int requests = 0;
    std::function<void()> onQuit;
};

// ---------------------------------------------------------------- local date and time

struct LocalDateTime {
    int year = 2024;
    int month = 1;  // 1..12
    int day = 1;    // day of the month, 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 1;  // 0 Sunday .. 6 Saturday

    bool operator==(const LocalDateTime&) const = default;
};

// A valid calendar date (proleptic Gregorian) with its weekday filled in; fields out of range
// roll over (second 60 is the next minute, day 32 of January is February 1).
LocalDateTime makeDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0);
LocalDateTime addSeconds(const LocalDateTime& t, int64_t seconds);

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalDateTime now() const = 0;
};

// A wall clock for tests and the simulator: it reads `start` when the runtime starts (or the
// time given to set(), from that moment on) and advances with the runtime's real time, so every
// run sees the same days.
class HeadlessClock : public LocalClock {
public:
    explicit HeadlessClock(const Time& time, LocalDateTime start = makeDateTime(2024, 1, 1, 12));
    void set(const LocalDateTime& t);
    LocalDateTime now() const override;

private:
    const Time& time_;
    LocalDateTime start_;
    double setAt_ = 0;
};

// ---------------------------------------------------------------- the platform

class Platform {
public:
    explicit Platform(Runtime& rt);
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    ~Platform();

    // Refuses (with a log line) anything isWebAddress refuses; true when handed to the opener.
    bool openUrl(std::string_view address);
    void toast(std::string_view text);
    void share(std::string_view text);
    void setKeepScreenAwake(bool on);
    void quit();
    LocalDateTime now();

    // The app leaving the screen (true) and coming back (false). Back ends call this from any
    // thread; subscribers hear of it at the next service pump, once per actual change.
    void setInBackground(bool background);
    bool inBackground() const { return inBackground_; }
    // Calls the component's operation `op` by name with the new state (true: in the background)
    // for as long as the component lives.
    void onBackground(Component& c, std::string op);

    // The services, headless until installed.
    UrlOpener& urlOpener();
    Toaster& toaster();
    Sharer& sharer();
    ScreenWake& screenWake();
    Quitter& quitter();
    LocalClock& clock();
    AdNetwork& ads();
    Analytics& analytics();

    // Replaces one service; returns it typed, for the caller to keep configuring.
    template <class T>
    T& install(std::unique_ptr<T> service) {
        T& ref = *service;
        if constexpr (std::is_base_of_v<UrlOpener, T>)
            urlOpener_ = std::move(service);
        else if constexpr (std::is_base_of_v<Toaster, T>)
            toaster_ = std::move(service);
        else if constexpr (std::is_base_of_v<Sharer, T>)
            sharer_ = std::move(service);
        else if constexpr (std::is_base_of_v<ScreenWake, T>)
            screenWake_ = std::move(service);
        else if constexpr (std::is_base_of_v<Quitter, T>)
            quitter_ = std::move(service);
        else if constexpr (std::is_base_of_v<LocalClock, T>)
            clock_ = std::move(service);
        else if constexpr (std::is_base_of_v<AdNetwork, T>)
            ads_ = std::move(service);
        else if constexpr (std::is_base_of_v<Analytics, T>)
            analytics_ = std::move(service);
        else
            static_assert(sizeof(T) == 0, "not a platform service");
        return ref;
    }

private:
    struct Subscriber {
        Handle<Component> component;
        std::string op;
    };

    void pump();
    void deliverBackground(bool background);

    Runtime& rt_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<Toaster> toaster_;
    std::unique_ptr<Sharer> sharer_;
    std::unique_ptr<ScreenWake> screenWake_;
    std::unique_ptr<Quitter> quitter_;
    std::unique_ptr<LocalClock> clock_;
    std::unique_ptr<AdNetwork> ads_;
    std::unique_ptr<Analytics> analytics_;
    GameThreadQueue queue_;
    std::vector<Subscriber> subscribers_;
    bool inBackground_ = false;
};

inline Platform& platform(Runtime& rt) {
    return rt.global<Platform>();
}

}  // namespace qv
