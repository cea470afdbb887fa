/*
 * Connects game code to replaceable system services and does the checks and calendar arithmetic
 * they need. Requests such as openUrl() go straight to the service, which is created in a headless
 * or simulated form on first use. News from outside takes the other way: setInBackground() only
 * posts to the queue, and pump(), registered with the runtime, later delivers it to subscribers on
 * the game thread. Dates pass through a count of seconds since 1970, which is what makes fields
 * roll over and fills in the weekday.
 */
#include "engine/platform_services.hpp"

#include <cmath>

#include "engine/ads.hpp"
#include "engine/analytics.hpp"
#include "engine/component.hpp"

namespace qv {

// ---------------------------------------------------------------- game-thread queue

void GameThreadQueue::post(std::function<void()> work) {
    const std::lock_guard<std::mutex> lock(mutex_);
    work_.push_back(std::move(work));
}

void GameThreadQueue::run() {
    std::vector<std::function<void()>> batch;
    {
        // Only the swap happens under the lock. The work itself runs without it, so it can call
        // post() without deadlock, and what it posts lands in the emptied work_ for the next run.
        const std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(work_);
    }
    for (auto& w : batch) w();
}

size_t GameThreadQueue::pending() const {
    // Only a snapshot: another thread may post right after, and a batch already taken by run() is
    // not counted.
    const std::lock_guard<std::mutex> lock(mutex_);
    return work_.size();
}

// ---------------------------------------------------------------- web addresses

namespace {

constexpr size_t kLongestAddress = 4096;

bool refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only `scheme` is lowered, so `want` must be given in lower case.
bool schemeIs(std::string_view scheme, std::string_view want) {
    if (scheme.size() != want.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (lower(scheme[i]) != want[i]) return false;
    return true;
}

// The address as one log line: whatever could break the line or the terminal is shown escaped.
std::string printable(std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        // The backslash is escaped too, so a real newline, shown as \x0a, cannot be confused with
        // those four characters typed in the text.
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += ch;
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

bool isWebAddress(std::string_view a, std::string* why) {
    if (a.empty()) return refuse(why, "it is empty");
    if (a.size() > kLongestAddress) return refuse(why, "it is too long");
    // The whole address is scanned before it is split, so the steps below deal with printable
    // ASCII only.
    for (const char ch : a) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) return refuse(why, "it holds a control character");
        if (c == ' ') return refuse(why, "it holds a space");
        if (c > 0x7f) return refuse(why, "it is not plain ASCII");
    }
    const size_t colon = a.find(':');
    if (colon == std::string_view::npos) return refuse(why, "it has no scheme");
    const std::string_view scheme = a.substr(0, colon);
    if (!schemeIs(scheme, "http") && !schemeIs(scheme, "https"))
        return refuse(why, "only http and https addresses are opened");
    const std::string_view rest = a.substr(colon + 1);
    if (!rest.starts_with("//")) return refuse(why, "it has no host");
    const size_t hostEnd = rest.find_first_of("/?#", 2);
    const std::string_view host =
        rest.substr(2, hostEnd == std::string_view::npos ? hostEnd : hostEnd - 2);
    if (host.empty()) return refuse(why, "it has no host");
    return true;
}

// ---------------------------------------------------------------- dates

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Rounds down where C++ division rounds towards zero, so times before 1970 work: second -1 is day
// -1 with 86399 seconds gone, not day 0.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
int64_t floorMod(int64_t a, int64_t b) {
    return a - floorDiv(a, b) * b;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Counts years from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    y -= m <= 2;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    // (153 * months + 2) / 5 gives the days before a month counted from March: 0 for March, 31 for
    // April, 61 for May, 306 for January. 1970-01-01 thus has doy 306 in year 369 of era 4, and
    // 584388 + 135080 - 719468 is 0.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The inverse of daysFromCivil(), with the time of day split off first. The same March-based years
// and 400-year eras of 146097 days are used, so the two must change together.
LocalDateTime fromSeconds(int64_t total) {
    const int64_t days = floorDiv(total, kSecondsPerDay);
    const int64_t secs = floorMod(total, kSecondsPerDay);
    const int64_t z = days + 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    // Takes out the leap days before dividing by 365. On the last day of an era, 146096, this is
    // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, a year too far.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    LocalDateTime t;
    // Undoes the March start: January and February go back to the next calendar year.
    t.year = static_cast<int>(yoe + era * 400 + (m <= 2));
    t.month = static_cast<int>(m);
    t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    t.hour = static_cast<int>(secs / 3600);
    t.minute = static_cast<int>(secs / 60 % 60);
    t.second = static_cast<int>(secs % 60);
    t.weekday = static_cast<int>(floorMod(days + 4, 7));  // 1970-01-01 was a Thursday
    return t;
}

int64_t toSeconds(int64_t year, int64_t month, int64_t day, int64_t h, int64_t m, int64_t s) {
    // Only the month needs wrapping by hand, as months differ in length: month 13 becomes January
    // of the next year, month 0 December of the one before. Days and times simply add up, so day 0
    // is the last day of the previous month.
    const int64_t y = year + floorDiv(month - 1, 12);
    const int64_t mo = floorMod(month - 1, 12) + 1;
    return (daysFromCivil(y, mo, 1) + day - 1) * kSecondsPerDay + h * 3600 + m * 60 + s;
}

}  // namespace

LocalDateTime makeDateTime(int year, int month, int day, int hour, int minute, int second) {
    return fromSeconds(toSeconds(year, month, day, hour, minute, second));
}

LocalDateTime addSeconds(const LocalDateTime& t, int64_t seconds) {
    return fromSeconds(toSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second) + seconds);
}

HeadlessClock::HeadlessClock(const Time& time, LocalDateTime start) : time_(time), start_(start) {}

// The round trip through makeDateTime() rolls over odd fields and replaces the weekday given by
// the caller.
void HeadlessClock::set(const LocalDateTime& t) {
    start_ = makeDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second);
    setAt_ = time_.realtimeSinceStartup();
}

LocalDateTime HeadlessClock::now() const {
    // Frame times add up with rounding; a second that is all but complete has passed.
    const double elapsed = time_.realtimeSinceStartup() - setAt_ + 1e-6;
    // Counts from start_ each time instead of advancing a stored time, so rounding does not pile
    // up between calls.
    return addSeconds(start_, static_cast<int64_t>(std::floor(elapsed)));
}

// ---------------------------------------------------------------- the platform

Platform::Platform(Runtime& rt) : rt_(rt) {
    // The pump holds a bare `this`, so the Platform must outlive the runtime's last service pump.
    rt.addServicePump([this] { pump(); });
}

// Defined here because deleting the ad network and the analytics needs their complete types, which
// the header only declares.
Platform::~Platform() = default;

bool Platform::openUrl(std::string_view address) {
    std::string why;
    if (!isWebAddress(address, &why)) {
        rt_.log.write("Refused to open \"" + printable(address) + "\": " + why);
        return false;
    }
    // Needs no printable(): the check has already ruled out control characters and non-ASCII
    // bytes.
    rt_.log.write("Opening " + std::string(address));
    urlOpener().open(std::string(address));
    return true;
}

void Platform::toast(std::string_view text) {
    // Only the log line is escaped; the toaster gets the text as it came.
    rt_.log.write("Toast: " + printable(text));
    toaster().show(std::string(text));
}

void Platform::share(std::string_view text) {
    rt_.log.write("Share: " + printable(text));
    sharer().share(std::string(text));
}

void Platform::setKeepScreenAwake(bool on) {
    screenWake().setKeepAwake(on);
}

void Platform::quit() {
    rt_.log.write("Quit requested");
    quitter().quit();
}

LocalDateTime Platform::now() {
    return clock().now();
}

// Leaves inBackground_ alone, as this may be another thread; the flag changes only when the queue
// runs.
void Platform::setInBackground(bool background) {
    queue_.post([this, background] { deliverBackground(background); });
}

void Platform::onBackground(Component& c, std::string op) {
    subscribers_.push_back({Handle<Component>(c), std::move(op)});
}

void Platform::deliverBackground(bool background) {
    // Compares with the last delivered state, so true, true, false reaches subscribers as two
    // changes.
    if (background == inBackground_) return;
    inBackground_ = background;
    std::erase_if(subscribers_, [](const Subscriber& s) { return !s.component; });
    const auto subscribers = subscribers_;  // a handler may subscribe another component
    for (const Subscriber& s : subscribers)
        if (Component* c = s.component.get(); c && c->isActiveAndEnabled())
            c->call(s.op, background);
}

void Platform::pump() {
    // The queue runs first, so analytics and ads are pumped after a pending background change has
    // been delivered. Both are tested through their pointers because the accessors would create a
    // service that nobody asked for.
    queue_.run();
    if (analytics_) analytics_->pump();
    if (ads_) ads_->pump(rt_.time.realtimeSinceStartup());
}

UrlOpener& Platform::urlOpener() {
    if (!urlOpener_) urlOpener_ = std::make_unique<HeadlessUrlOpener>();
    return *urlOpener_;
}

Toaster& Platform::toaster() {
    if (!toaster_) toaster_ = std::make_unique<HeadlessToaster>();
    return *toaster_;
}

Sharer& Platform::sharer() {
    if (!sharer_) sharer_ = std::make_unique<HeadlessSharer>();
    return *sharer_;
}

ScreenWake& Platform::screenWake() {
    if (!screenWake_) screenWake_ = std::make_unique<HeadlessScreenWake>();
    return *screenWake_;
}

Quitter& Platform::quitter() {
    if (!quitter_) quitter_ = std::make_unique<HeadlessQuitter>();
    return *quitter_;
}

LocalClock& Platform::clock() {
    if (!clock_) clock_ = std::make_unique<HeadlessClock>(rt_.time);
    return *clock_;
}

AdNetwork& Platform::ads() {
    if (!ads_) ads_ = std::make_unique<SimulatedAdNetwork>(rt_);
    return *ads_;
}

Analytics& Platform::analytics() {
    if (!analytics_) analytics_ = std::make_unique<LocalAnalytics>(rt_);
    return *analytics_;
}

}  // namespace qv
