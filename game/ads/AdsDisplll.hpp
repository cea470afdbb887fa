#pragma once
// Turns moments of the game flow into ad requests: the level manager's named messages, the
// request keys other screens leave in the store, and the buttons for sharing, rating, the
// developer's and video pages and the race levels.
#include <string>

#include "engine/runtime.hpp"

namespace qv {

class AdsDisplll : public ComponentOf<AdsDisplll> {
public:
    static constexpr std::string_view kTypeName = "AdsDisplll";
    static void describe(SchemaBuilder<AdsDisplll>& b);

    bool youtubebool = true;
    Handle<GameObject> quitobjcgo;
    int counteryoutube = 0;
    // Outbound links (scene data).
    std::string StorePageLink;
    std::string DeveloperPageLink;
    std::string VideoChannelLink;
    std::string SecondVideoChannelLink;

    void onFirstFrame() override;
    void onFrame() override;

    void LogLevelStarted();
    void showAds();
    void showAds2();
    void hideAds();
    void LoadNextLevel();

    void onshare();
    void onrateusss();
    void onmoresssads();
    void SubscribeUsOnYoututbenew();
    void onyoutubewatch();
    void onquitpress();
    void onrewardedvideogo();
    void modechange();
    void Racescenone();
    void Racescentwo();
    void Racescenthree();
    void Racescenfour();
    void Racescenfive();

private:
    bool WaitForNextCall = false;

    void pollLevelRequests();
    Sequence showAdsLater(bool withInterstitial);
    Sequence hideAdsLater();
    void grantChannelReward(const char* cashKey, int amount);
    void loadRace(const char* scene, int gameMode);

    StoreKey both_{"SHOW_BOTH_ADS"}, paused_{"IS_PAUSED"};
    // Read every paused frame, the end of a level's included.
    StoreKey pauseAds_{"SHOW_PAUSE_ADS"}, completeAds_{"levelComAds"}, failAds_{"levelFailAds"},
        canShow_{"CAN_SHOW_ADS"};
};

}  // namespace qv
