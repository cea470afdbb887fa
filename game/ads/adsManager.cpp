/*
 * Runs the game's ad slots (a positioned banner, a rectangle banner, two interstitials and a
 * rewarded video) and sends its analytics events. The first component to start becomes the shared
 * instance and stays across scene loads. A request gets an ad id, attaches a listener and then
 * loads; the events that come back do the rest, showing a banner, retrying a failed load or
 * replacing an ad that was closed. Analytics names pass through LogEvent, which keeps them in the
 * shared statics until the privacy notice is accepted, and onFrame then sends them.
 */
#include "game/ads/adsManager.hpp"

#include "game/ads/ShowToast.hpp"
#include "game/ads/adsManagerInstance.hpp"

namespace qv {

namespace {

// The toast in OnRewardedVideoComplete spells this figure out in its text, so the two have to
// change together.
constexpr int kRewardCash = 500;

// Makes the getter for a read-only ad id field. It captures a pointer to the member, not a value,
// so each read gives the id the slot holds at that moment, as an int that Value can carry.
template <class T>
std::function<Value(const T&)> adIdOf(AdId T::*member) {
    return [member](const T& c) { return Value(static_cast<int>(c.*member)); };
}

}  // namespace

// Ids of live ads and the dependency status are read-only because the code below owns them; the
// settings, flags and backgrounds are ordinary fields.
void adsManager::describe(SchemaBuilder<adsManager>& b) {
    b.readOnly("dependencyStatus", "string",
               [](const adsManager& m) {
                   return Value(std::string(dependencyStatusName(m.dependencyStatus)));
               })
        .field("AdmobAppID", &adsManager::AdmobAppID)
        .field("BannerAdPosition", &adsManager::BannerAdPosition)
        .field("BannerAdID", &adsManager::BannerAdID)
        .field("InterstitialAdID", &adsManager::InterstitialAdID)
        .field("InterstitialAdID2", &adsManager::InterstitialAdID2)
        .field("RewardedVideoAdID", &adsManager::RewardedVideoAdID)
        .field("RectBannerAdID", &adsManager::RectBannerAdID)
        .field("IsShowTestAds", &adsManager::IsShowTestAds)
        .field("ShowDebugLogs", &adsManager::ShowDebugLogs)
        .field("isBannerAdLoaded", &adsManager::isBannerAdLoaded)
        .field("isRectBannerAdLoaded", &adsManager::isRectBannerAdLoaded)
        .field("isRectBannerAdVisible", &adsManager::isRectBannerAdVisible)
        .field("isBannerVisible", &adsManager::isBannerVisible)
        .field("isRewardedVideoAdLoaded", &adsManager::isRewardedVideoAdLoaded)
        .readOnly("myBannerView", "int", adIdOf(&adsManager::myBannerView))
        .readOnly("BannerAdViewBottom", "int", adIdOf(&adsManager::BannerAdViewBottom))
        .readOnly("tempBannerView", "int", adIdOf(&adsManager::tempBannerView))
        .readOnly("myInterstitialAd", "int", adIdOf(&adsManager::myInterstitialAd))
        .readOnly("myInterstitialAd2", "int", adIdOf(&adsManager::myInterstitialAd2))
        .readOnly("rewardBasedVideo", "int", adIdOf(&adsManager::rewardBasedVideo))
        .readOnly("myRectBannerView", "int", adIdOf(&adsManager::myRectBannerView))
        .readOnly("tempRectBannerView", "int", adIdOf(&adsManager::tempRectBannerView))
        .field("topbannerbackground", &adsManager::topbannerbackground)
        .field("topLeftbannerBackground", &adsManager::topLeftbannerBackground)
        .field("topRightBannerbackground", &adsManager::topRightBannerbackground)
        .field("bottomBannerBackground", &adsManager::bottomBannerBackground)
        .field("bottomLeftBannerBackground", &adsManager::bottomLeftBannerBackground)
        .field("BottomRightBannerBackground", &adsManager::BottomRightBannerBackground)
        .field("rectbannerBackground", &adsManager::rectbannerBackground)
        .field("_FloatValues", &adsManager::_FloatValues)
        .field("_StringValues", &adsManager::_StringValues)
        .field("_BoleanValues", &adsManager::_BoleanValues)
        .field("TestAppID", &adsManager::TestAppID)
        .field("TestBannerAdID", &adsManager::TestBannerAdID)
        .field("TestInterstitialAdID", &adsManager::TestInterstitialAdID)
        .field("TestRewardedVideoAdID", &adsManager::TestRewardedVideoAdID)
        .field("MediationTestSuiteAppID", &adsManager::MediationTestSuiteAppID)
        .field("MediationNetwork", &adsManager::MediationNetwork)
        .field("AnalyticsUserID", &adsManager::AnalyticsUserID);
    // These names are a contract: other components reach the operations through callAdsManager,
    // and retryLater schedules three of the requests by the same strings. A changed name has to
    // change there too.
    b.op("ShowBannerAd", &adsManager::ShowBannerAd)
        .op("ShowBannerAdBottom", &adsManager::ShowBannerAdBottom)
        .op("ShowBannerAdLeft", &adsManager::ShowBannerAdLeft)
        .op("ShowBannerAdRight", &adsManager::ShowBannerAdRight)
        .op("ShowBannerAdBottomLeft", &adsManager::ShowBannerAdBottomLeft)
        .op("ShowBannerAdBottomRight", &adsManager::ShowBannerAdBottomRight)
        .op("RequestBannerAd", &adsManager::RequestBannerAd)
        .op("RequestBannerAdBottom", &adsManager::RequestBannerAdBottom)
        .op("HideBannerAd", &adsManager::HideBannerAd)
        .op("ShowRectBannerAd", &adsManager::ShowRectBannerAd)
        .op("RequestRectBannerAd", &adsManager::RequestRectBannerAd)
        .op("HideRectBannerAd", &adsManager::HideRectBannerAd)
        .op("RequestInterstitialAd", &adsManager::RequestInterstitialAd)
        .op("RequestInterstitialAd2", &adsManager::RequestInterstitialAd2)
        .op("ShowInterstitialAd", &adsManager::ShowInterstitialAd)
        .op("ShowInterstitialAd2", &adsManager::ShowInterstitialAd2)
        .op("RequestRewardedVideoAd", &adsManager::RequestRewardedVideoAd)
        .op("ShowRewardedVideoAd", &adsManager::ShowRewardedVideoAd)
        .op("OnRewardedVideoComplete", &adsManager::OnRewardedVideoComplete)
        .op("OnRewardedVideoSkipped", &adsManager::OnRewardedVideoSkipped)
        .op("LogEvent", &adsManager::LogEvent)
        .op("ShowMediationTestSuite", &adsManager::ShowMediationTestSuite)
        .op("showBannerBackground", &adsManager::showBannerBackground)
        .op("hideBannerBackground", &adsManager::hideBannerBackground);
}

// Gives null when no manager has claimed the slot or the one that did is gone, since dynamic_cast
// passes a null pointer through. Callers have to check.
adsManager* adsManager::Instance(Runtime& rt) {
    return dynamic_cast<adsManager*>(rt.global<adsManagerStatics>().Instance.get());
}

AdNetwork& adsManager::network() {
    return platform(runtime()).ads();
}

// For lines wanted only with ShowDebugLogs on. Lines written straight to runtime().log appear
// whatever the setting.
void adsManager::debug(std::string_view line) {
    if (ShowDebugLogs) runtime().log.write(line);
}

// ---------------------------------------------------------------- lifecycle

void adsManager::onCreate() {
    // The handle lives in the runtime's statics, so it outlasts scenes. The first manager claims
    // it; a later one, brought in by another scene, finds it taken and has its own object
    // destroyed. If the holder has gone, the handle tests empty and the next manager takes over.
    Handle<Component>& instance = runtime().global<adsManagerStatics>().Instance;
    if (!instance)
        instance = this;
    else if (instance.get() != this)
        runtime().destroy(object());
    runtime().dontDestroyOnLoad(object());
    // Comes before initialize(), so the consent setting is in place when the network starts.
    network().setMediationConsent(MediationNetwork, true);
    // Test ids overwrite the live members, so the requests further down need no test branch of
    // their own. Both banner kinds then share one id and both interstitial slots another. This has
    // to precede initialize(), which takes AdmobAppID.
    if (IsShowTestAds) {
        BannerAdID = RectBannerAdID = TestBannerAdID;
        InterstitialAdID = InterstitialAdID2 = TestInterstitialAdID;
        RewardedVideoAdID = TestRewardedVideoAdID;
        AdmobAppID = TestAppID;
    }
    network().initialize(AdmobAppID);
}

void adsManager::onFirstFrame() {
    // A copy that is removing itself must not take the shared rewarded video's events over.
    if (Instance(runtime()) != this) return;
    // Loads the interstitials and the rewarded video ahead of need, because their Show methods
    // display only what is already loaded. Later loads come from the closed and failed handlers.
    // Banners are not requested here; they wait for a Show call.
    StartAnalytics();
    RequestInterstitialAd();
    RequestInterstitialAd2();
    RequestRewardedVideoAd();
}

Sequence adsManager::LogGameStartedLater() {
    // Real seconds: a start on a frozen screen still counts.
    co_await waitReal(5);
    LogEvent("Game_Started...");
}

void adsManager::onFrame() {
    // The instance test keeps a second manager from starting the sequence or sending the held
    // names. Until the notice is accepted, nothing below runs.
    if (Instance(runtime()) != this || runtime().store.getInt(accepted_) != 1) return;
    // On a first run the game starts for analytics when the privacy notice is accepted. (The
    // wait is here rather than a polling loop in the sequence: the web compiler's optimiser
    // crashes on that loop.)
    bool& logged = runtime().global<adsManagerStatics>().gameStartedLogged;
    if (!logged) {
        // Set before the sequence starts, so the next frame doesn't start another during the
        // five-second wait. The flag is in the statics, so a manager that takes over later doesn't
        // log the start again.
        logged = true;
        startSequence(LogGameStartedLater());
    }
    auto& held = runtime().global<adsManagerStatics>().heldEvents;
    if (held.empty()) return;
    // The list is moved out before the loop because LogEvent may append to that same list, and
    // growing a vector while looping over it invalidates the iterators. Three held names go out in
    // one frame, in the order they came.
    const std::vector<std::string> due = std::move(held);
    held.clear();
    for (const std::string& name : due) LogEvent(name);
}

void adsManager::StartAnalytics() {
    // The answer may come after this component is gone (a duplicate removes itself).
    Handle<adsManager> self(this);
    Analytics& analytics = platform(runtime()).analytics();
    analytics.checkDependencies([self, &analytics](DependencyStatus status) {
        adsManager* m = self.get();
        if (!m) return;
        // Stored before the test, so the schema's "dependencyStatus" shows a failed result as
        // well.
        m->dependencyStatus = status;
        if (status != DependencyStatus::Available) {
            m->debug("Could not resolve all analytics dependencies: " +
                     std::string(dependencyStatusName(status)));
            // Leaves without enabling collection or setting the user's properties, id and session
            // limits; nothing here asks for the check again.
            return;
        }
        m->debug("Enabling data collection.");
        analytics.setCollectionEnabled(true);
        m->debug("Set user properties.");
        analytics.setUserProperty("sign_up_method", "Google");
        analytics.setUserId(m->AnalyticsUserID);
        analytics.setMinimumSessionDuration(10);
        analytics.setSessionTimeout(30 * 60);
    });
}

void adsManager::LogEvent(std::string name) {
    // Nothing reaches the analytics service before the player has accepted the privacy notice.
    if (runtime().store.getInt("accepted") != 1) {
        // Only the name is kept, in order of arrival. onFrame passes it back through this method
        // once acceptance is stored, so a held event gets its debug line when it is sent, not when
        // it is raised.
        runtime().global<adsManagerStatics>().heldEvents.push_back(std::move(name));
        return;
    }
    platform(runtime()).analytics().logEvent(name);
    debug("Logging an Event: " + name);
}

// ---------------------------------------------------------------- position banner

void adsManager::ShowBannerAd() {
    // This and the five methods after it differ only in the position code, 0 to 5. The same code
    // chooses the ad's place in RequestBannerAd and its backing panel in bannerBackground, so the
    // two mappings have to agree. None of them puts the banner up directly: it appears when
    // HandleOnAdLoaded runs.
    RequestBannerAd(0);
}
void adsManager::ShowBannerAdBottom() {
    RequestBannerAd(1);
}
void adsManager::ShowBannerAdLeft() {
    // Code 2 goes with the top left background, and code 3 below with the top right one.
    RequestBannerAd(2);
}
void adsManager::ShowBannerAdRight() {
    RequestBannerAd(3);
}
void adsManager::ShowBannerAdBottomLeft() {
    RequestBannerAd(4);
}
void adsManager::ShowBannerAdBottomRight() {
    RequestBannerAd(5);
}

// The newest banner becomes the previous one, which stays up until its successor has loaded.
void adsManager::swapBanner() {
    // With no banner yet there is nothing to keep. Otherwise at most one predecessor is held: with
    // A on screen and B loading, a request for C destroys A and keeps B as the previous banner.
    // Until the caller creates the new ad, both members hold the same id.
    if (myBannerView == kNoAd) return;
    if (tempBannerView != kNoAd) network().destroyBanner(tempBannerView);
    tempBannerView = myBannerView;
}

void adsManager::RequestBannerAd(int bannerAdPositionLocal) {
    swapBanner();
    // Records the wish to see a banner before the load starts. HandleOnAdLoaded reads it, so a
    // HideBannerAd that comes during the load keeps the new banner hidden.
    isBannerVisible = true;
    // A move to another place takes the old banner and its background down at once, since they
    // would otherwise stay at the old position until the new ad loads. For a repeated position
    // they stay up, which avoids a gap. BannerAdPosition must still hold the old code here, so it
    // is updated only afterwards.
    if (bannerAdPositionLocal != BannerAdPosition) {
        hideBannerBackground(BannerAdPosition);
        if (myBannerView != kNoAd) network().hideBanner(myBannerView);
        if (tempBannerView != kNoAd) network().hideBanner(tempBannerView);
    }
    BannerAdPosition = bannerAdPositionLocal;
    // A code that adPositionFromCode doesn't know falls back to the bottom right, the same choice
    // as the default case in bannerBackground, so ad and panel stay together.
    const AdPosition at =
        adPositionFromCode(bannerAdPositionLocal).value_or(AdPosition::BottomRight);
    myBannerView = network().createBanner(BannerAdID, kStandardBanner, at);
    // The listener needs the new id, so it follows createBanner, and it precedes loadBanner so
    // that a quick result is not missed.
    InItBannerEvents();
    network().loadBanner(myBannerView);
    // Keeps the banner off screen while it loads; HandleOnAdLoaded shows it together with its
    // background.
    network().hideBanner(myBannerView);
}

// A request fixed to code 1. Unlike RequestBannerAd it ends by showing the banner and leaves
// isBannerVisible as it was, so HandleOnAdLoaded brings the background up only if that flag was
// already set.
void adsManager::RequestBannerAdBottom() {
    swapBanner();
    if (BannerAdPosition != 1) {
        hideBannerBackground(0);
        if (myBannerView != kNoAd) network().hideBanner(myBannerView);
        if (tempBannerView != kNoAd) network().hideBanner(tempBannerView);
    }
    BannerAdPosition = 1;
    myBannerView = network().createBanner(BannerAdID, kStandardBanner, AdPosition::Bottom);
    InItBannerEvents();
    network().loadBanner(myBannerView);
    network().showBanner(myBannerView);
}

void adsManager::HideBannerAd() {
    // Cleared even when there is no banner, and ahead of the early return, so that a load still
    // under way ends with the banner hidden.
    isBannerVisible = false;
    if (myBannerView == kNoAd) return;
    network().hideBanner(myBannerView);
    hideBannerBackground(BannerAdPosition);
}

// Maps a position code to its panel. The result is null when that handle is empty, which
// showBannerBackground and hideBannerBackground accept by doing nothing.
GameObject* adsManager::bannerBackground(int code) const {
    switch (code) {
        case 0:
            return topbannerbackground.get();
        case 1:
            return bottomBannerBackground.get();
        case 2:
            return topLeftbannerBackground.get();
        case 3:
            return topRightBannerbackground.get();
        case 4:
            return bottomLeftBannerBackground.get();
        default:
            return BottomRightBannerBackground.get();
    }
}

void adsManager::showBannerBackground(int bannerAdPositionLocal) {
    if (GameObject* bg = bannerBackground(bannerAdPositionLocal)) bg->setActive(true);
}

void adsManager::hideBannerBackground(int bannerAdPositionLocal) {
    if (GameObject* bg = bannerBackground(bannerAdPositionLocal)) bg->setActive(false);
}

void adsManager::HandleOnAdLoaded() {
    // The successor is ready, so the previous banner can go now; removing it earlier would have
    // left the place empty during the load. Clearing the id keeps a later request from destroying
    // it twice.
    if (tempBannerView != kNoAd) network().destroyBanner(tempBannerView);
    tempBannerView = kNoAd;
    // If the banner was hidden while loading, it stays loaded but off screen, and its background
    // stays off too.
    if (isBannerVisible) {
        network().showBanner(myBannerView);
        showBannerBackground(BannerAdPosition);
    }
    isBannerAdLoaded = true;
    runtime().log.write("HandleAdLoaded event received");
}

void adsManager::HandleOnAdFailedToLoad(const std::string& message) {
    // A failed load gives up the previous banner as well, so nothing is left on screen to need a
    // panel.
    if (tempBannerView != kNoAd) network().destroyBanner(tempBannerView);
    tempBannerView = kNoAd;
    // Turns off the panels for codes 0 to 5, not just the current one, so none stays up without an
    // ad. No retry is scheduled here, unlike the interstitial and rewarded handlers.
    for (int code = 0; code < 6; ++code) hideBannerBackground(code);
    debug("HandleFailedToReceiveAd event received with message: " + message);
}

// The opened, closed and leaving events of a banner only write debug lines; the rectangle's
// handlers forward to these three.
void adsManager::HandleOnAdOpened() {
    debug("HandleAdOpened event received");
}
void adsManager::HandleOnAdClosed() {
    debug("HandleAdClosed event received");
}
void adsManager::HandleOnAdLeavingApplication() {
    debug("HandleAdLeavingApplication event received");
}

// ---------------------------------------------------------------- rectangle banner

void adsManager::ShowRectBannerAd() {
    RequestRectBannerAd();
}

void adsManager::RequestRectBannerAd() {
    runtime().log.write("rect banner ad requested...");
    // The same handover as in swapBanner, kept separately for the rectangle: the current ad
    // becomes the previous one and stays until the new one loads or fails, and an older previous
    // one is destroyed first.
    if (myRectBannerView != kNoAd) {
        if (tempRectBannerView != kNoAd) network().destroyBanner(tempRectBannerView);
        tempRectBannerView = myRectBannerView;
    }
    isRectBannerAdVisible = true;
    // The rectangle has one fixed size and corner, so it needs no position code and has a single
    // background.
    myRectBannerView = network().createBanner(RectBannerAdID, {240, 200}, AdPosition::TopRight);
    InItRectBannerEvents();
    network().loadBanner(myRectBannerView);
    // Hidden until HandleOnRectBannerAdLoaded decides, from isRectBannerAdVisible, whether to show
    // it.
    network().hideBanner(myRectBannerView);
}

void adsManager::HideRectBannerAd() {
    // Set before the early return, so a rectangle still loading won't appear once it arrives.
    isRectBannerAdVisible = false;
    if (myRectBannerView == kNoAd) return;
    network().hideBanner(myRectBannerView);
    if (GameObject* bg = rectbannerBackground.get()) bg->setActive(false);
}

void adsManager::HandleOnRectBannerAdLoaded() {
    isRectBannerAdLoaded = true;
    // Done before the visibility test below, so the previous rectangle is released even when the
    // new one is to stay hidden.
    if (tempRectBannerView != kNoAd) network().destroyBanner(tempRectBannerView);
    tempRectBannerView = kNoAd;
    runtime().log.write("HandleAdLoaded event received");
    // HideRectBannerAd was called during the load: the ad is kept, but neither it nor its
    // background is shown.
    if (!isRectBannerAdVisible) return;
    network().showBanner(myRectBannerView);
    if (GameObject* bg = rectbannerBackground.get()) bg->setActive(true);
}

void adsManager::HandleOnRectBannerAdFailedToLoad(const std::string& message) {
    isRectBannerAdLoaded = false;
    runtime().log.write("rect banner failed to load");
    // As with the positioned banner, the previous ad and the background go too, and no retry is
    // scheduled.
    if (tempRectBannerView != kNoAd) network().destroyBanner(tempRectBannerView);
    tempRectBannerView = kNoAd;
    if (GameObject* bg = rectbannerBackground.get()) bg->setActive(false);
    debug("HandleFailedToReceiveAd event received with message: " + message);
}

void adsManager::HandleOnRectBannerAdOpened() {
    HandleOnAdOpened();
}
void adsManager::HandleOnRectBannerAdClosed() {
    HandleOnAdClosed();
}
void adsManager::HandleOnRectBannerAdLeavingApplication() {
    HandleOnAdLeavingApplication();
}

// ---------------------------------------------------------------- interstitials

void adsManager::RequestInterstitialAd() {
    // A spent or failed interstitial is never shown again; letting it go keeps one per slot.
    if (myInterstitialAd != kNoAd) network().destroyInterstitial(myInterstitialAd);
    // The order matters: create for the id, attach the listener to that id, then load. Loading
    // first could let a result arrive with no handler to schedule the retry.
    myInterstitialAd = network().createInterstitial(InterstitialAdID);
    InItInterstitialEvents();
    network().loadInterstitial(myInterstitialAd);
}

// The second slot has its own ad unit, id, handlers and retry name, so a failure or close in one
// slot doesn't disturb the other.
void adsManager::RequestInterstitialAd2() {
    if (myInterstitialAd2 != kNoAd) network().destroyInterstitial(myInterstitialAd2);
    myInterstitialAd2 = network().createInterstitial(InterstitialAdID2);
    InItInterstitialEvents2();
    network().loadInterstitial(myInterstitialAd2);
}

void adsManager::ShowInterstitialAd() {
    // Asks the network whether the ad is ready instead of keeping a flag. When it isn't, no load
    // is started here: the request, retry or reload already made for the slot has to finish.
    if (myInterstitialAd != kNoAd && network().isInterstitialLoaded(myInterstitialAd))
        network().showInterstitial(myInterstitialAd);
    LogEvent("interstitial_showed");
}

void adsManager::ShowInterstitialAd2() {
    if (myInterstitialAd2 != kNoAd && network().isInterstitialLoaded(myInterstitialAd2))
        network().showInterstitial(myInterstitialAd2);
}

// At most one pending retry per load: the new one replaces it.
void adsManager::retryLater(std::string_view op) {
    // The delay is the value of the first _FloatValues record, whatever its Name, or 5 when the
    // list is empty. With a first record of 12, a failed load is tried again after 12 seconds. The
    // operation must be registered in describe under the name passed in.
    const float delay = _FloatValues.empty() ? 5.0f : _FloatValues.front().value;
    cancelScheduled(op);
    schedule(op, delay);
}

void adsManager::HandleOnInterstatialAdLoaded() {
    debug("HandleAdLoaded event received");
}
void adsManager::HandleOnInterstatialAdFailedToLoad(const std::string& message) {
    runtime().log.write("Interstitial failed to load");
    // Each failed attempt comes back here and schedules the next, so the attempts go on, one delay
    // apart, until a load succeeds.
    retryLater("RequestInterstitialAd");
    debug("HandleFailedToReceiveAd event received with message: " + message);
}
void adsManager::HandleOnInterstatialAdOpened() {
    debug("HandleAdOpened event received");
}
void adsManager::HandleOnInterstatialAdClosed() {
    // An interstitial serves one showing, so its replacement starts loading as soon as it closes,
    // to be ready for the next ShowInterstitialAd.
    RequestInterstitialAd();
    debug("HandleAdClosed event received");
}
// Opening is only the ad coming on screen; a click is the player leaving for the advertiser.
void adsManager::HandleOnInterstatialAdLeavingApplication() {
    debug("HandleAdLeavingApplication event received");
    LogEvent("interstitial_clicked");
}

void adsManager::HandleOnInterstatialAdLoaded2() {
    debug("HandleAdLoaded event received");
}
void adsManager::HandleOnInterstatialAdFailedToLoad2(const std::string& message) {
    // Uses the second slot's own operation name; cancelling by that name leaves a pending retry of
    // the first slot alone.
    retryLater("RequestInterstitialAd2");
    debug("HandleFailedToReceiveAd event received with message: " + message);
}
void adsManager::HandleOnInterstatialAdOpened2() {
    debug("HandleAdOpened event received");
}
void adsManager::HandleOnInterstatialAdClosed2() {
    RequestInterstitialAd2();
    debug("HandleAdClosed event received");
}
// Opening is only the ad coming on screen; a click is the player leaving for the advertiser.
void adsManager::HandleOnInterstatialAdLeavingApplication2() {
    debug("HandleAdLeavingApplication event received");
    LogEvent("interstitial_clicked");
}

// ---------------------------------------------------------------- rewarded video

void adsManager::RequestRewardedVideoAd() {
    // Cleared first, so ShowRewardedVideoAd refuses until a new Loaded event sets it again.
    isRewardedVideoAdLoaded = false;
    // The rewarded video has one fixed id instead of a newly created ad, so there is nothing to
    // destroy before a reload. Because the id is shared, a listener attached by another manager
    // would displace this one's.
    rewardBasedVideo = kRewardedVideo;
    InItrewardVideoEvents();
    network().loadRewardedVideo(RewardedVideoAdID);
}

void adsManager::ShowRewardedVideoAd() {
    // Reset before each showing, so that the closed handler can tell a finished video from an
    // abandoned one and doesn't see the last showing's result.
    isVideoCompleted = false;
    // With no video loaded, nothing is shown and no event is logged.
    if (!isRewardedVideoAdLoaded) return;
    network().showRewardedVideo();
    LogEvent("rewarded_showed");
}

void adsManager::OnRewardedVideoComplete() {
    SettingsStore& s = runtime().store;
    // A missing total counts as 0. A player with 1200 ends up with 1700. This method is also a
    // named operation, and each call pays, with no check that a video was watched.
    s.setInt("TOTAL_CASH", s.getInt("TOTAL_CASH", 0) + kRewardCash);
    ShowToast::showToastMessage(runtime(), "500 Cash Added!");
}

void adsManager::OnRewardedVideoSkipped() {
    ShowToast::showToastMessage(runtime(), "On Rewarded Video Skipped");
}

void adsManager::HandleRewardBasedVideoLoaded() {
    isRewardedVideoAdLoaded = true;
    debug("HandleRewardBasedVideoLoaded event received");
}
void adsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    // The retry goes through RequestRewardedVideoAd, which clears this flag again, so showing
    // stays blocked until a load succeeds.
    isRewardedVideoAdLoaded = false;
    runtime().log.write("rewarded video failed to load");
    retryLater("RequestRewardedVideoAd");
    debug("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void adsManager::HandleRewardBasedVideoOpened() {
    debug("HandleRewardBasedVideoOpened event received");
}
void adsManager::HandleRewardBasedVideoStarted() {
    debug("HandleRewardBasedVideoStarted event received");
}
void adsManager::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
    // Has to be set before the Closed event is handled, as that handler takes an unset flag to
    // mean the video was skipped.
    isVideoCompleted = true;
    OnRewardedVideoComplete();
    // The network's own figure is for the log only: the game always pays its fixed reward.
    debug("HandleRewardBasedVideoRewarded event received for " + std::to_string(amount) + " " +
          type);
}
void adsManager::HandleRewardBasedVideoClosed() {
    isRewardedVideoAdLoaded = false;
    // Loads the next video at once. The request leaves isVideoCompleted alone, so the test that
    // follows still speaks of the video just closed: after a Rewarded event it is true and no
    // toast appears; without one the skipped toast is shown.
    RequestRewardedVideoAd();
    if (!isVideoCompleted) OnRewardedVideoSkipped();
    debug("HandleRewardBasedVideoClosed event received");
}
void adsManager::HandleRewardBasedVideoLeftApplication() {
    debug("HandleRewardBasedVideoLeftApplication event received");
    // Counted when the player leaves for the advertiser, as for the interstitials, and not when
    // the video opens.
    LogEvent("rewarded_clicked");
}

void adsManager::ShowMediationTestSuite() {
    network().openMediationTestSuite(MediationTestSuiteAppID);
}

// ---------------------------------------------------------------- event wiring

// listen() replaces what was attached to the ad before, so each handler is attached once.
void adsManager::InItBannerEvents() {
    // The id is read at this call, so the method has to run again after each createBanner. The
    // lambda holds a bare this pointer and must not be called once the component is gone.
    network().listen(
        myBannerView,
        [this](const AdEvent& e) {
            switch (e.kind) {
                case AdEventKind::Loaded:
                    return HandleOnAdLoaded();
                case AdEventKind::FailedToLoad:
                    return HandleOnAdFailedToLoad(e.message);
                case AdEventKind::Opened:
                    return HandleOnAdOpened();
                case AdEventKind::Closed:
                    return HandleOnAdClosed();
                case AdEventKind::LeftApplication:
                    return HandleOnAdLeavingApplication();
                // Kinds such as Started and Rewarded belong to the rewarded video and are ignored
                // for a banner.
                default:
                    return;
            }
        },
        this);
}

// The rectangle has its own set of handlers because its flags, previous ad and background are
// separate from those of the positioned banner.
void adsManager::InItRectBannerEvents() {
    network().listen(
        myRectBannerView,
        [this](const AdEvent& e) {
            switch (e.kind) {
                case AdEventKind::Loaded:
                    return HandleOnRectBannerAdLoaded();
                case AdEventKind::FailedToLoad:
                    return HandleOnRectBannerAdFailedToLoad(e.message);
                case AdEventKind::Opened:
                    return HandleOnRectBannerAdOpened();
                case AdEventKind::Closed:
                    return HandleOnRectBannerAdClosed();
                case AdEventKind::LeftApplication:
                    return HandleOnRectBannerAdLeavingApplication();
                default:
                    return;
            }
        },
        this);
}

// Called by RequestInterstitialAd between create and load. Two of these events keep the slot
// filled: FailedToLoad schedules a retry and Closed requests the next ad. LeftApplication logs the
// click, and the others only write debug lines.
void adsManager::InItInterstitialEvents() {
    network().listen(
        myInterstitialAd,
        [this](const AdEvent& e) {
            switch (e.kind) {
                case AdEventKind::Loaded:
                    return HandleOnInterstatialAdLoaded();
                case AdEventKind::FailedToLoad:
                    return HandleOnInterstatialAdFailedToLoad(e.message);
                case AdEventKind::Opened:
                    return HandleOnInterstatialAdOpened();
                case AdEventKind::Closed:
                    return HandleOnInterstatialAdClosed();
                case AdEventKind::LeftApplication:
                    return HandleOnInterstatialAdLeavingApplication();
                default:
                    return;
            }
        },
        this);
}

// The same wiring for the second slot, leading to the handlers that end in 2, so that its retries
// and reloads ask for the second ad and not the first.
void adsManager::InItInterstitialEvents2() {
    network().listen(
        myInterstitialAd2,
        [this](const AdEvent& e) {
            switch (e.kind) {
                case AdEventKind::Loaded:
                    return HandleOnInterstatialAdLoaded2();
                case AdEventKind::FailedToLoad:
                    return HandleOnInterstatialAdFailedToLoad2(e.message);
                case AdEventKind::Opened:
                    return HandleOnInterstatialAdOpened2();
                case AdEventKind::Closed:
                    return HandleOnInterstatialAdClosed2();
                case AdEventKind::LeftApplication:
                    return HandleOnInterstatialAdLeavingApplication2();
                default:
                    return;
            }
        },
        this);
}

// Runs at each RequestRewardedVideoAd with the same id, so the listener is replaced and not added
// to; a second one would pay the reward twice.
void adsManager::InItrewardVideoEvents() {
    network().listen(
        rewardBasedVideo,
        [this](const AdEvent& e) {
            switch (e.kind) {
                case AdEventKind::Loaded:
                    return HandleRewardBasedVideoLoaded();
                case AdEventKind::FailedToLoad:
                    return HandleRewardBasedVideoFailedToLoad(e.message);
                case AdEventKind::Opened:
                    return HandleRewardBasedVideoOpened();
                case AdEventKind::Started:
                    return HandleRewardBasedVideoStarted();
                case AdEventKind::Rewarded:
                    // The only event here that leads to a payment. Type and amount are passed on
                    // for the debug line.
                    return HandleRewardBasedVideoRewarded(e.rewardType, e.rewardAmount);
                case AdEventKind::Closed:
                    return HandleRewardBasedVideoClosed();
                case AdEventKind::LeftApplication:
                    return HandleRewardBasedVideoLeftApplication();
            }
        },
        this);
}

}  // namespace qv
