#pragma once
// The ad network: banner views, interstitials, the one shared rewarded video and their events,
// plus a local simulator that fills, fails, shows and pays the way a network does.
//
// Ads are named by AdId. Each ad has at most one listener (listen() replaces the previous one,
// so a handler is never attached twice). Events are queued and delivered on the game thread at
// the runtime's service pump (platform_services.hpp), never inside the call that caused them;
// a listener may therefore touch scene objects and call the network again.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.hpp"
#include "engine/input.hpp"
#include "engine/platform_services.hpp"
#include "engine/random.hpp"

namespace qv {

class Component;
class Runtime;

using AdId = uint32_t;  // 0 is no ad
constexpr AdId kNoAd = 0;
constexpr AdId kRewardedVideo = 1;  // the network's single shared rewarded-video object

// The network's position codes.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5
};
std::optional<AdPosition> adPositionFromCode(int code);
std::string_view adPositionName(AdPosition p);

// In density-independent units; the standard banner is 320 × 50.
struct AdSize {
    int width = 320;
    int height = 50;
    bool operator==(const AdSize&) const = default;
};
constexpr AdSize kStandardBanner{320, 50};

enum class AdEventKind { Loaded, FailedToLoad, Opened, Started, Rewarded, Closed, LeftApplication };
std::string_view adEventName(AdEventKind k);

struct AdEvent {
    AdId ad = kNoAd;
    AdEventKind kind = AdEventKind::Loaded;
    std::string message;     // FailedToLoad
    std::string rewardType;  // Rewarded
    double rewardAmount = 0;
};

using AdListener = std::function<void(const AdEvent&)>;

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void initialize(std::string_view appId) = 0;
    // The consent flag handed to the mediation adapter of another network.
    virtual void setMediationConsent(std::string_view network, bool consent) = 0;

    virtual AdId createBanner(std::string_view unitId, AdSize size, AdPosition position) = 0;
    virtual void loadBanner(AdId banner) = 0;  // a plain request, no options
    virtual void showBanner(AdId banner) = 0;
    virtual void hideBanner(AdId banner) = 0;
    virtual void destroyBanner(AdId banner) = 0;

    virtual AdId createInterstitial(std::string_view unitId) = 0;
    virtual void loadInterstitial(AdId interstitial) = 0;
    virtual bool isInterstitialLoaded(AdId interstitial) const = 0;
    virtual void showInterstitial(AdId interstitial) = 0;
    virtual void destroyInterstitial(AdId interstitial) = 0;

    // The shared rewarded video is kRewardedVideo; each load names the unit to fill it from.
    virtual void loadRewardedVideo(std::string_view unitId) = 0;
    virtual bool isRewardedVideoLoaded() const = 0;
    virtual void showRewardedVideo() = 0;

    virtual void openMediationTestSuite(std::string_view appId) = 0;

    // Events of `ad` go to `listener`. With an owner, they stop once the owner is destroyed.
    void listen(AdId ad, AdListener listener, Component* owner = nullptr);
    void stopListening(AdId ad) { listeners_.erase(ad); }

    // The runtime's service pump: lets the network move on to `realNow` (seconds of real time
    // since start), then delivers what is queued. What listeners cause waits for the next pump.
    void pump(double realNow);

protected:
    void post(AdEvent event);  // from any thread
    virtual void advance(double /*realNow*/) {}

private:
    struct Listener {
        AdListener fn;
        Handle<Component> owner;
        bool owned = false;
    };
    std::map<AdId, Listener> listeners_;
    std::mutex mutex_;
    std::vector<AdEvent> queued_;
};

// ---------------------------------------------------------------- the local simulator

// What the simulated viewer does with an interstitial or rewarded video on screen.
enum class AdViewer {
    Watch,       // to the end: a rewarded video pays, then closes
    CloseEarly,  // closes it after closeEarlyAfter seconds (or at the end): never a reward
    Click,       // taps it after clickAfter seconds (left application), then it plays out
};
std::optional<AdViewer> adViewerFromName(std::string_view name);

struct AdSimSettings {
    double fillRate = 1;   // chance that a load fills, 0..1
    double loadDelay = 1;  // real seconds from a load to its result
    std::string failMessage = "No fill";
    double interstitialSeconds = 5;  // how long an interstitial plays before it may close
    double videoSeconds = 15;        // length of a rewarded video
    double closeEarlyAfter = 2;
    double clickAfter = 1;
    std::string rewardType = "coins";
    double rewardAmount = 500;
    AdViewer viewer = AdViewer::Watch;
};

// All time is real time, so ads load and play while the game is frozen.
class SimulatedAdNetwork : public AdNetwork {
public:
    // Its random numbers come from the runtime's seed, apart from the game's own.
    // It takes the touches that land on its ads (ad_layout.hpp) from the runtime's input.
    explicit SimulatedAdNetwork(Runtime& rt, AdSimSettings settings = {});
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    AdSimSettings settings;

    void initialize(std::string_view appId) override;
    void setMediationConsent(std::string_view network, bool consent) override;
    AdId createBanner(std::string_view unitId, AdSize size, AdPosition position) override;
    void loadBanner(AdId banner) override;
    void showBanner(AdId banner) override;
    void hideBanner(AdId banner) override;
    void destroyBanner(AdId banner) override;
    AdId createInterstitial(std::string_view unitId) override;
    void loadInterstitial(AdId interstitial) override;
    bool isInterstitialLoaded(AdId interstitial) const override;
    void showInterstitial(AdId interstitial) override;
    void destroyInterstitial(AdId interstitial) override;
    void loadRewardedVideo(std::string_view unitId) override;
    bool isRewardedVideoLoaded() const override;
    void showRewardedVideo() override;
    void openMediationTestSuite(std::string_view appId) override;

    // What a front end draws: placeholder banners and a full-screen ad with a countdown.
    struct BannerState {
        AdId id;
        AdPosition position;
        AdSize size;
        bool loaded;
        bool shown;  // wanted on screen; it is on screen when also loaded
        bool onScreen() const { return loaded && shown; }
    };
    enum class FullScreen { None, Interstitial, RewardedVideo };
    struct Overlay {
        FullScreen kind = FullScreen::None;
        AdId ad = kNoAd;
        double secondsLeft = 0;  // until it has played out (a video's reward is then earned)
    };
    std::vector<BannerState> banners() const;  // in creation order
    std::vector<BannerState> bannersOnScreen() const;
    Overlay overlay() const;
    // The close button of the full-screen ad, pressed by a person at the front end.
    void pressClose();
    // A person's tap on the full-screen ad itself, and on a banner on screen: the ad's click.
    void pressAd();
    void pressBanner(AdId banner);

    // Recorded calls, for tests.
    const std::string& appId() const { return appId_; }
    bool initialized() const { return initialized_; }
    std::optional<bool> consent(std::string_view network) const;
    const std::vector<std::string>& testSuiteOpenings() const { return testSuites_; }
    int loadsStarted() const { return loads_; }

private:
    enum class Kind { Banner, Interstitial, Rewarded };
    enum class State { Idle, Loading, Loaded, Failed, Used };
    struct Ad {
        Kind kind = Kind::Banner;
        std::string unit;
        AdSize size;
        AdPosition position;
        State state = State::Idle;
        bool shown = true;  // a banner shows once loaded unless hidden
        uint32_t generation = 0;
    };
    enum class StepKind { LoadDone, Click, WatchedToEnd, ClosedEarly };
    struct Step {
        double due;
        uint64_t order;
        uint64_t pump;  // made during this pump: waits for the next one
        AdId ad;
        uint32_t generation;
        StepKind kind;
    };
    struct Showing {
        AdId ad = kNoAd;
        uint32_t serial = 0;
        double shownAt = 0;
        double endsAt = 0;
    };

    void advance(double realNow) override;
    bool touch(TouchPhase phase, int finger, Vec2 pos);
    double now() const;
    Ad* find(AdId id, Kind kind);
    const Ad* find(AdId id, Kind kind) const;
    AdId create(Kind kind, std::string_view unit, AdSize size, AdPosition position);
    void startLoad(AdId id, Ad& ad);
    void destroy(AdId id, Kind kind);
    void emit(AdId id, AdEventKind kind, std::string message = {});
    void addStep(double due, AdId ad, uint32_t generation, StepKind kind);
    void run(const Step& s);
    void finishLoad(AdId id, Ad& ad);
    void startShowing(AdId id, Ad& ad);
    void finishShowing(bool watchedToEnd);

    // A touch that began on an ad belongs to it until it ends: a tap is a touch that ends
    // on the control or ad it began on, near where it began.
    struct HeldTouch {
        int finger;
        AdId ad;
        bool onClose;
        Vec2 from;
    };

    Runtime& rt_;
    Random random_;
    std::vector<HeldTouch> held_;
    std::map<AdId, Ad> ads_;
    AdId nextId_ = kRewardedVideo + 1;
    std::vector<Step> steps_;
    uint64_t stepOrder_ = 0;
    uint64_t pumps_ = 0;
    Showing showing_;
    uint32_t showSerial_ = 0;
    std::string appId_;
    bool initialized_ = false;
    std::map<std::string, bool, std::less<>> consent_;
    std::vector<std::string> testSuites_;
    int loads_ = 0;
};

}  // namespace qv
