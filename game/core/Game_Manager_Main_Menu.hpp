#pragma once
// The main menu: sets the store up on an install's first visit, owns the sound setting, asks
// before quitting, pulses the social button and starts the loads that lead into the game.
#include <memory>
#include <string>

#include "engine/runtime.hpp"
#include "engine/ui.hpp"

namespace qv {

class Game_Manager_Main_Menu : public ComponentOf<Game_Manager_Main_Menu> {
public:
    static constexpr std::string_view kTypeName = "Game_Manager_Main_Menu";
    static void describe(SchemaBuilder<Game_Manager_Main_Menu>& b);

    Handle<Image> SoundButtonn;
    std::string SoundOnImage, SoundOffImage;
    Handle<GameObject> MainObj;
    Handle<GameObject> QuitObj;
    bool IS_SOUND_ON = true;
    std::shared_ptr<AsyncLoad> loading_obj;
    Handle<Text> LoadingText;
    Handle<GameObject> LoadingObjects;
    Handle<GameObject> Daily;
    Handle<GameObject> DailyDealBtn;
    Handle<GameObject> facebookbtn;
    Handle<GameObject> soundoffbtn, soundonnbtn;
    // Scene configuration: the pages FaceBookBtn() and moreBT() open.
    std::string FaceBookUrl = "https://social.quorvex.example.com/quorvex";
    std::string MoreGamesUrl = "https://store.quorvex.example.com/publisher/quorvex-games";

    void onFirstFrame() override;
    void onFrame() override;

    void Daily_Deal();
    void FaceBookBtn();
    void moreBT();
    void ShowMainObjects();
    void ShowQuitObjects();
    void QuitGame();
    void SoundButtonManager();
    void LoadShopScene();
    void LoadLevelAsyn(const std::string& name);
    void callfbvib();

private:
    void setUpFirstVisit();
    void showStoredSound();
    void showSound(bool on);
};

}  // namespace qv
