#pragma once
// The one way into the ad network and the analytics service. Made in the first scene and kept
// for the whole process; later copies remove their own objects. It only carries requests out:
// when to show what is the callers' business.
#include <string>
#include <vector>

#include "engine/ads.hpp"
#include "engine/analytics.hpp"
#include "engine/runtime.hpp"
#include "game/ads/AdValues.hpp"

namespace qv {

class adsManager : public ComponentOf<adsManager> {
public:
    static constexpr std::string_view kTypeName = "adsManager";
    static void describe(SchemaBuilder<adsManager>& b);

    static adsManager* Instance(Runtime& rt);

    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    std::string AdmobAppID;
    int BannerAdPosition = 0;
    std::string BannerAdID;
    std::string InterstitialAdID;
    std::string InterstitialAdID2;
    std::string RewardedVideoAdID;
    std::string RectBannerAdID;
    bool IsShowTestAds = false;
    bool ShowDebugLogs = false;
    bool isBannerAdLoaded = false;
    bool isRectBannerAdLoaded = false;
    bool isRectBannerAdVisible = false;
    bool isBannerVisible = true;
    bool isRewardedVideoAdLoaded = false;
    AdId myBannerView = kNoAd;
    AdId BannerAdViewBottom = kNoAd;
    AdId tempBannerView = kNoAd;
    AdId myInterstitialAd = kNoAd;
    AdId myInterstitialAd2 = kNoAd;
    AdId rewardBasedVideo = kNoAd;
    AdId myRectBannerView = kNoAd;
    AdId tempRectBannerView = kNoAd;
    Handle<GameObject> topbannerbackground;
    Handle<GameObject> topLeftbannerBackground;
    Handle<GameObject> topRightBannerbackground;
    Handle<GameObject> bottomBannerBackground;
    Handle<GameObject> bottomLeftBannerBackground;
    Handle<GameObject> BottomRightBannerBackground;
    Handle<GameObject> rectbannerBackground;
    std::vector<FloatValues> _FloatValues{{"AdRetryDelay", 5, 5}};
    std::vector<StringValues> _StringValues{{"Unused", "", ""}};
    std::vector<BoleanValues> _BoleanValues{{"RemoteConfigTestButton", false, false}};

    // Settings of this build (scene data): what test mode swaps in, the mediation test suite's
    // own app id, the mediation partner told of consent and the one analytics user id.
    std::string TestAppID;
    std::string TestBannerAdID;
    std::string TestInterstitialAdID;
    std::string TestRewardedVideoAdID;
    std::string MediationTestSuiteAppID;
    std::string MediationNetwork;
    std::string AnalyticsUserID;

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;  // sends the events held until the privacy notice was accepted

    void ShowBannerAd();
    void ShowBannerAdBottom();
    void ShowBannerAdLeft();
    void ShowBannerAdRight();
    void ShowBannerAdBottomLeft();
    void ShowBannerAdBottomRight();
    void RequestBannerAd(int bannerAdPositionLocal);
    void RequestBannerAdBottom();
    void HideBannerAd();
    void ShowRectBannerAd();
    void RequestRectBannerAd();
    void HideRectBannerAd();
    void RequestInterstitialAd();
    void RequestInterstitialAd2();
    void ShowInterstitialAd();
    void ShowInterstitialAd2();
    void RequestRewardedVideoAd();
    void ShowRewardedVideoAd();
    void OnRewardedVideoComplete();
    void OnRewardedVideoSkipped();
    void LogEvent(std::string name);
    void ShowMediationTestSuite();
    void showBannerBackground(int bannerAdPositionLocal);
    void hideBannerBackground(int bannerAdPositionLocal);

    // Event handlers, one per ad and event.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    void HandleOnInterstatialAdLoaded();
    void HandleOnInterstatialAdFailedToLoad(const std::string& message);
    void HandleOnInterstatialAdOpened();
    void HandleOnInterstatialAdClosed();
    void HandleOnInterstatialAdLeavingApplication();
    void HandleOnInterstatialAdLoaded2();
    void HandleOnInterstatialAdFailedToLoad2(const std::string& message);
    void HandleOnInterstatialAdOpened2();
    void HandleOnInterstatialAdClosed2();
    void HandleOnInterstatialAdLeavingApplication2();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
    void HandleRewardBasedVideoLeftApplication();
    void HandleOnRectBannerAdLoaded();
    void HandleOnRectBannerAdFailedToLoad(const std::string& message);
    void HandleOnRectBannerAdOpened();
    void HandleOnRectBannerAdClosed();
    void HandleOnRectBannerAdLeavingApplication();

private:
    bool isVideoCompleted = false;
    // Scaled due time of each pending load retry, so one retry can be replaced without
    // losing the others (the runtime cancels a component's calls all at once).

    AdNetwork& network();
    void debug(std::string_view line);
    void StartAnalytics();
    Sequence LogGameStartedLater();
    void retryLater(std::string_view op);
    GameObject* bannerBackground(int code) const;
    void swapBanner();
    void InItBannerEvents();
    void InItRectBannerEvents();
    void InItInterstitialEvents();
    void InItInterstitialEvents2();
    void InItrewardVideoEvents();
    StoreKey accepted_{"accepted"};
};

}  // namespace qv
