/*
 * Queues ad events and hands them to listeners, and simulates a network that produces them. Loads
 * and shows only change an ad's state and schedule timed steps; each pump first runs the steps
 * that have come due, which queue events, and then delivers the queue. Touches take a second path:
 * the input filter claims those that begin on an ad and turns taps into clicks or a close. Steps
 * are never cancelled; they carry a number that is compared with the ad's or the show's current
 * one, so outdated ones do nothing.
 */
#include "engine/ads.hpp"

#include <algorithm>
#include <utility>

#include "engine/ad_layout.hpp"
#include "engine/component.hpp"
#include "engine/runtime.hpp"

namespace qv {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // real-time sums drift; a due time this close has come
constexpr float kTapSlopDp = 24;       // a finger that travels farther than this was not tapping
}  // namespace

std::optional<AdPosition> adPositionFromCode(int code) {
    // The range check must come before the cast, which would accept any number; the codes equal
    // the enum's values.
    if (code < 0 || code > 5) return std::nullopt;
    return static_cast<AdPosition>(code);
}

std::string_view adPositionName(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return "top";
        case AdPosition::Bottom:
            return "bottom";
        case AdPosition::TopLeft:
            return "top-left";
        case AdPosition::TopRight:
            return "top-right";
        case AdPosition::BottomLeft:
            return "bottom-left";
        case AdPosition::BottomRight:
            return "bottom-right";
    }
    return "?";
}

std::string_view adEventName(AdEventKind k) {
    switch (k) {
        case AdEventKind::Loaded:
            return "loaded";
        case AdEventKind::FailedToLoad:
            return "failed to load";
        case AdEventKind::Opened:
            return "opened";
        case AdEventKind::Started:
            return "started";
        case AdEventKind::Rewarded:
            return "rewarded";
        case AdEventKind::Closed:
            return "closed";
        case AdEventKind::LeftApplication:
            return "left application";
    }
    return "?";
}

std::optional<AdViewer> adViewerFromName(std::string_view name) {
    if (name == "watch") return AdViewer::Watch;
    if (name == "close") return AdViewer::CloseEarly;
    if (name == "click") return AdViewer::Click;
    return std::nullopt;
}

// ---------------------------------------------------------------- listeners and delivery

void AdNetwork::listen(AdId ad, AdListener listener, Component* owner) {
    // The owned flag tells a listener that never had an owner from one whose owner is gone; the
    // handle alone reads as empty in both cases.
    listeners_[ad] = {std::move(listener), Handle<Component>(owner), owner != nullptr};
}

void AdNetwork::post(AdEvent event) {
    const std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back(std::move(event));
}

void AdNetwork::pump(double realNow) {
    // Runs before the lock is taken, because steps post events and the mutex is not recursive.
    // Their events still go out in this pump.
    advance(realNow);
    std::vector<AdEvent> batch;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Swapping the queue out lets listeners run without the lock, so they can post; what they
        // post lands in the fresh queue.
        batch.swap(queued_);
    }
    for (const AdEvent& e : batch) {
        // Looked up anew for each event, since an earlier listener in the batch may have removed
        // or replaced this one. Events without a listener are dropped, not kept for a later one.
        const auto it = listeners_.find(e.ad);
        if (it == listeners_.end()) continue;
        if (it->second.owned && !it->second.owner) {
            listeners_.erase(it);
            continue;
        }
        // The listener may replace itself while it runs.
        const AdListener fn = it->second.fn;
        if (fn) fn(e);
    }
}

// ---------------------------------------------------------------- the simulator

SimulatedAdNetwork::SimulatedAdNetwork(Runtime& rt, AdSimSettings s)
    : settings(std::move(s)), rt_(rt), random_(rt.seed() * 2654435761u ^ 0x0ad5eedu) {
    // The shared video exists from the start and the destroy calls reject its kind, so
    // isRewardedVideoLoaded can use at() without a check.
    ads_[kRewardedVideo] = Ad{Kind::Rewarded, "", kStandardBanner, AdPosition::Top};
    rt_.input.setTouchFilter(
        this, [this](TouchPhase phase, int finger, Vec2 pos) { return touch(phase, finger, pos); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // The filter captures this, so it must not outlive the simulator.
    rt_.input.clearTouchFilter(this);
}

// Returns true when the touch belongs to an ad. Ownership is settled at Began and kept in held_
// until the finger lifts, so a drag off an ad stays with the ad.
bool SimulatedAdNetwork::touch(TouchPhase phase, int finger, Vec2 pos) {
    const auto it = std::find_if(held_.begin(), held_.end(),
                                 [&](const HeldTouch& h) { return h.finger == finger; });
    if (phase == TouchPhase::Began) {
        if (it != held_.end()) held_.erase(it);  // its end was lost; this is a new touch
        // A full-screen ad claims touches anywhere, ahead of banners beneath it.
        if (showing_.ad != kNoAd) {
            held_.push_back(
                {finger, showing_.ad, fullScreenAdLayout(rt_.screen).close.contains(pos), pos});
            return true;
        }
        const std::vector<BannerState> shown = bannersOnScreen();
        for (auto b = shown.rbegin(); b != shown.rend(); ++b) {  // the newest lies on top
            if (bannerRect(b->position, b->size, rt_.screen).contains(pos)) {
                held_.push_back({finger, b->id, false, pos});
                return true;
            }
        }
        return false;
    }
    // A finger that went down outside the ads is left alone, even if it slides onto one.
    if (it == held_.end()) return false;
    const HeldTouch h = *it;
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) return true;
    held_.erase(it);
    const Vec2 moved = pos - h.from;
    const float slop = kTapSlopDp * adPixelsPerDp(rt_.screen);
    // Only start and end are compared, as squares to spare a root. At scale 1 the limit is 576: a
    // move of (20, 13) gives 569 and is a tap, (20, 14) gives 596 and is not. A phase other than
    // Ended just releases the finger.
    if (phase != TouchPhase::Ended || moved.x * moved.x + moved.y * moved.y > slop * slop)
        return true;
    if (showing_.ad != kNoAd) {
        // The full-screen ad may have opened after the finger went down on a banner; such a touch
        // must not click it.
        if (showing_.ad != h.ad) return true;
        const bool onClose = fullScreenAdLayout(rt_.screen).close.contains(pos);
        if (h.onClose && onClose)
            pressClose();
        else if (!h.onClose && !onClose)
            pressAd();
        return true;
    }
    // as_const picks the find that does not log: the held ad may have been destroyed or have been
    // a full-screen one, which is ordinary here.
    const Ad* banner = std::as_const(*this).find(h.ad, Kind::Banner);
    if (banner && banner->state == State::Loaded && banner->shown &&
        bannerRect(banner->position, banner->size, rt_.screen).contains(pos))
        pressBanner(h.ad);
    return true;
}

double SimulatedAdNetwork::now() const {
    return rt_.time.realtimeSinceStartup();
}

void SimulatedAdNetwork::initialize(std::string_view appId) {
    appId_ = appId;
    initialized_ = true;
}

void SimulatedAdNetwork::setMediationConsent(std::string_view network, bool consent) {
    consent_[std::string(network)] = consent;
}

std::optional<bool> SimulatedAdNetwork::consent(std::string_view network) const {
    // The map's transparent comparison allows a lookup by string_view. No entry means consent was
    // never set, which differs from a stored false.
    const auto it = consent_.find(network);
    if (it == consent_.end()) return std::nullopt;
    return it->second;
}

void SimulatedAdNetwork::openMediationTestSuite(std::string_view appId) {
    testSuites_.emplace_back(appId);
}

// An id of the wrong kind counts as missing. The pointer stays valid until that ad is erased,
// since map nodes do not move.
SimulatedAdNetwork::Ad* SimulatedAdNetwork::find(AdId id, Kind kind) {
    const auto it = ads_.find(id);
    if (it != ads_.end() && it->second.kind == kind) return &it->second;
    rt_.log.write("Ad simulator: no " +
                  std::string(kind == Kind::Banner ? "banner " : "interstitial ") +
                  std::to_string(id));
    return nullptr;
}

const SimulatedAdNetwork::Ad* SimulatedAdNetwork::find(AdId id, Kind kind) const {
    const auto it = ads_.find(id);
    return it != ads_.end() && it->second.kind == kind ? &it->second : nullptr;
}

AdId SimulatedAdNetwork::create(Kind kind, std::string_view unit, AdSize size,
                                AdPosition position) {
    // Ids only count up, so a destroyed ad's id is not handed to the next one.
    const AdId id = nextId_++;
    ads_[id] = Ad{kind, std::string(unit), size, position};
    return id;
}

void SimulatedAdNetwork::destroy(AdId id, Kind kind) {
    if (!find(id, kind)) return;
    // Ends the show without a Closed event. Steps still waiting for this ad find no match in run
    // and do nothing.
    if (showing_.ad == id) showing_ = {};
    ads_.erase(id);
    stopListening(id);  // what it had queued is dropped with its listener
}

void SimulatedAdNetwork::emit(AdId id, AdEventKind kind, std::string message) {
    AdEvent e;
    e.ad = id;
    e.kind = kind;
    e.message = std::move(message);
    post(std::move(e));
}

// generation holds the ad's load generation for LoadDone and the show's serial for the other
// kinds; run compares it accordingly.
void SimulatedAdNetwork::addStep(double due, AdId ad, uint32_t generation, StepKind kind) {
    steps_.push_back({due, stepOrder_++, pumps_, ad, generation, kind});
}

void SimulatedAdNetwork::startLoad(AdId id, Ad& ad) {
    // With a delay of 1, loads at 0 and 0.5 leave steps due at 1 and 1.5; the first carries the
    // older number and is ignored.
    ++ad.generation;  // only the newest request of an ad reports
    ++loads_;
    // A banner keeps its current ad on screen while the next one loads.
    if (!(ad.kind == Kind::Banner && ad.state == State::Loaded)) ad.state = State::Loading;
    addStep(now() + std::max(0.0, settings.loadDelay), id, ad.generation, StepKind::LoadDone);
}

void SimulatedAdNetwork::finishLoad(AdId id, Ad& ad) {
    std::string problem;
    if (ad.unit.empty())
        problem = "Invalid ad unit id";
    else if (settings.fillRate <= 0)
        problem = settings.failMessage;
    else if (settings.fillRate < 1 && !(random_.value() < settings.fillRate))
        problem = settings.failMessage;
    if (problem.empty()) {
        ad.state = State::Loaded;
        emit(id, AdEventKind::Loaded);
    } else {
        ad.state = State::Failed;
        emit(id, AdEventKind::FailedToLoad, problem);
    }
}

void SimulatedAdNetwork::advance(double realNow) {
    // Counted before the test below: a step made after pump 7 carries 7 and may run in pump 8,
    // while one made by a listener during pump 8 carries 8 and waits, even with no delay.
    ++pumps_;
    const double limit = realNow + kTimeEpsilon;
    std::vector<Step> due;
    std::erase_if(steps_, [&](const Step& s) {
        if (s.due > limit || s.pump >= pumps_) return false;
        due.push_back(s);
        return true;
    });
    // A late pump can find several steps due, so they run in time order. The creation order
    // settles ties, such as a click clamped to the end of the ad, which must come before the
    // close.
    std::sort(due.begin(), due.end(), [](const Step& a, const Step& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const Step& s : due) run(s);
}

void SimulatedAdNetwork::run(const Step& s) {
    if (s.kind == StepKind::LoadDone) {
        const auto it = ads_.find(s.ad);
        if (it != ads_.end() && it->second.generation == s.generation) finishLoad(s.ad, it->second);
        return;
    }
    // The serial matters when the same ad is shown again: steps left from the first show must not
    // close the second.
    if (showing_.ad != s.ad || showing_.serial != s.generation) return;  // already closed
    if (s.kind == StepKind::Click)
        emit(s.ad, AdEventKind::LeftApplication);
    else
        finishShowing(s.kind == StepKind::WatchedToEnd);
}

// Callers check that the ad is loaded and that no other is showing. The whole show is scheduled
// here, so changing the viewer setting later does not affect it.
void SimulatedAdNetwork::startShowing(AdId id, Ad& ad) {
    ad.state = State::Used;  // an ad plays once; the next show needs a new load
    const double t = now();
    const double length = std::max(
        0.0, ad.kind == Kind::Rewarded ? settings.videoSeconds : settings.interstitialSeconds);
    showing_ = {id, ++showSerial_, t, t + length};
    emit(id, AdEventKind::Opened);
    if (ad.kind == Kind::Rewarded) emit(id, AdEventKind::Started);
    // With a 15 second video, 2 gives t + 2 and 20 gives t + 15. length was raised to at least 0
    // because clamp needs ordered bounds.
    const auto at = [&](double after) { return t + std::clamp(after, 0.0, length); };
    switch (settings.viewer) {
        case AdViewer::Watch:
            addStep(showing_.endsAt, id, showing_.serial, StepKind::WatchedToEnd);
            break;
        case AdViewer::CloseEarly:
            // Never earns a reward, even when clamped to the very end.
            addStep(at(settings.closeEarlyAfter), id, showing_.serial, StepKind::ClosedEarly);
            break;
        case AdViewer::Click:
            addStep(at(settings.clickAfter), id, showing_.serial, StepKind::Click);
            addStep(showing_.endsAt, id, showing_.serial, StepKind::WatchedToEnd);
            break;
    }
}

void SimulatedAdNetwork::finishShowing(bool watchedToEnd) {
    const AdId id = showing_.ad;
    // The id is copied first because this clears it. Clearing also turns the show's remaining
    // steps into no-ops.
    showing_ = {};
    // Rewarded is queued before Closed, so a listener has the reward by the time it learns of the
    // close.
    if (id == kRewardedVideo && watchedToEnd)
        post({id, AdEventKind::Rewarded, {}, settings.rewardType, settings.rewardAmount});
    emit(id, AdEventKind::Closed);
}

void SimulatedAdNetwork::pressClose() {
    if (showing_.ad == kNoAd) return;
    // Closing by hand pays only once the video has played out: for one ending at 115, a press at
    // 114 closes without a reward.
    finishShowing(now() + kTimeEpsilon >= showing_.endsAt);
}

void SimulatedAdNetwork::pressAd() {
    // The ad stays up and its timing is unchanged; a further tap reports again.
    if (showing_.ad != kNoAd) emit(showing_.ad, AdEventKind::LeftApplication);
}

void SimulatedAdNetwork::pressBanner(AdId banner) {
    const Ad* a = std::as_const(*this).find(banner, Kind::Banner);
    if (!a || a->state != State::Loaded || !a->shown) return;
    // A banner's click opens the advertiser's page over the game and leaves for it.
    emit(banner, AdEventKind::Opened);
    emit(banner, AdEventKind::LeftApplication);
    // The three are queued together, so one pump delivers them in this order.
    emit(banner, AdEventKind::Closed);
}

// ---------------------------------------------------------------- banners

AdId SimulatedAdNetwork::createBanner(std::string_view unitId, AdSize size, AdPosition position) {
    return create(Kind::Banner, unitId, size, position);
}

void SimulatedAdNetwork::loadBanner(AdId banner) {
    if (Ad* a = find(banner, Kind::Banner)) startLoad(banner, *a);
}

void SimulatedAdNetwork::showBanner(AdId banner) {
    // Only the wish is stored, so it may be set before the load finishes; hiding likewise keeps
    // the loaded ad, and showing it again needs no new load.
    if (Ad* a = find(banner, Kind::Banner)) a->shown = true;
}

void SimulatedAdNetwork::hideBanner(AdId banner) {
    if (Ad* a = find(banner, Kind::Banner)) a->shown = false;
}

void SimulatedAdNetwork::destroyBanner(AdId banner) {
    destroy(banner, Kind::Banner);
}

std::vector<SimulatedAdNetwork::BannerState> SimulatedAdNetwork::banners() const {
    std::vector<BannerState> out;
    // The map runs by rising id, which is creation order; touch walks the result backwards to meet
    // the newest banner first.
    for (const auto& [id, ad] : ads_)
        if (ad.kind == Kind::Banner)
            out.push_back({id, ad.position, ad.size, ad.state == State::Loaded, ad.shown});
    return out;
}

std::vector<SimulatedAdNetwork::BannerState> SimulatedAdNetwork::bannersOnScreen() const {
    auto all = banners();
    std::erase_if(all, [](const BannerState& b) { return !b.onScreen(); });
    return all;
}

// ---------------------------------------------------------------- full-screen ads

AdId SimulatedAdNetwork::createInterstitial(std::string_view unitId) {
    // Size and position are fillers here; they are read only for banners.
    return create(Kind::Interstitial, unitId, {}, AdPosition::Top);
}

void SimulatedAdNetwork::loadInterstitial(AdId interstitial) {
    if (Ad* a = find(interstitial, Kind::Interstitial)) startLoad(interstitial, *a);
}

bool SimulatedAdNetwork::isInterstitialLoaded(AdId interstitial) const {
    const Ad* a = find(interstitial, Kind::Interstitial);
    return a && a->state == State::Loaded;
}

void SimulatedAdNetwork::showInterstitial(AdId interstitial) {
    Ad* a = find(interstitial, Kind::Interstitial);
    // A refused show raises no event and leaves a loaded ad loaded, so the caller can try again
    // later.
    if (a && a->state == State::Loaded && showing_.ad == kNoAd) startShowing(interstitial, *a);
}

void SimulatedAdNetwork::destroyInterstitial(AdId interstitial) {
    destroy(interstitial, Kind::Interstitial);
}

void SimulatedAdNetwork::loadRewardedVideo(std::string_view unitId) {
    Ad& video = ads_[kRewardedVideo];
    video.unit = unitId;
    // Requesting again gives up a video that was already loaded: it counts as loading until the
    // new result arrives.
    startLoad(kRewardedVideo, video);
}

bool SimulatedAdNetwork::isRewardedVideoLoaded() const {
    return ads_.at(kRewardedVideo).state == State::Loaded;
}

void SimulatedAdNetwork::showRewardedVideo() {
    Ad& video = ads_[kRewardedVideo];
    if (video.state == State::Loaded && showing_.ad == kNoAd) startShowing(kRewardedVideo, video);
}

SimulatedAdNetwork::Overlay SimulatedAdNetwork::overlay() const {
    if (showing_.ad == kNoAd) return {};
    // The floor covers the gap between the ad's end and the pump that closes it, when the
    // difference is negative.
    return {showing_.ad == kRewardedVideo ? FullScreen::RewardedVideo : FullScreen::Interstitial,
            showing_.ad, std::max(0.0, showing_.endsAt - now())};
}

}  // namespace qv
