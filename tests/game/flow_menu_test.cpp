// The main menu: the first visit's store set-up, the sound setting, the quit confirmation.
#include "engine/audio.hpp"
#include "engine/platform_services.hpp"
#include "flow_fixture.hpp"
#include "game/core/Game_Manager_Main_Menu.hpp"

namespace qv::test {
namespace {

// Opens the main menu through FlowRun with a chosen store, then clicks or presses keys and checks
// the store, the panels, the sound volume and the platform services. The store outlives a scene
// load within one run, which is how a later visit is played. Quitting and opening web pages go to
// headless services that keep the request for the test to read.
Game_Manager_Main_Menu& menu(FlowRun& run) {
    return *run.rt.find("MenuManager")->get<Game_Manager_Main_Menu>();
}

TEST(FlowMenu, TheFirstVisitSetsTheStoreUpAndLaterVisitsNeverResetTheStock) {
    FlowRun run("DummyMenu");
    EXPECT_EQ(run.key("FIRST_TIME"), 1);
    EXPECT_EQ(run.key("SOUND"), 1);
    EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 2);
    EXPECT_EQ(run.key("SLOW_PICKUP_NUMBERS"), 2);
    EXPECT_EQ(run.key("Extra_Tutorial"), 1);
    EXPECT_EQ(run.key("SHOW_TUTORAIL"), 0);

    // Both values differ from what the first visit writes (2 and 0), so a repeated set-up would
    // show after the reload.
    run.rt.store.setInt("BOOST_PICKUP_NUMBERS", 7);
    run.rt.store.setInt("SHOW_TUTORAIL", 1);
    run.rt.loadScene("DummyMenu");
    run.frames(2);
    EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 7);
    EXPECT_EQ(run.key("SHOW_TUTORAIL"), 1) << "the tutorial is offered again once only";
}

TEST(FlowMenu, AnInstallThatStartedTheTutorialIsOfferedItOnceMore) {
    // The store has no Extra_Tutorial key, which marks an install that has not had its second
    // offer. The menu then puts SHOW_TUTORAIL back from 1 to 0 and sets Extra_Tutorial, while
    // FIRST_TIME at 1 keeps the 5 pickups from being reset to 2.
    FlowRun run(
        "DummyMenu",
        {{"SHOW_TUTORAIL", 1}, {"FIRST_TIME", 1}, {"SOUND", 1}, {"BOOST_PICKUP_NUMBERS", 5}});
    EXPECT_EQ(run.key("SHOW_TUTORAIL"), 0);
    EXPECT_EQ(run.key("Extra_Tutorial"), 1);
    EXPECT_EQ(run.key("BOOST_PICKUP_NUMBERS"), 5);
}

TEST(FlowMenu, StoredSoundOffShowsTheOffLookButLeavesTheVolumeAlone) {
    FlowRun run("DummyMenu", {{"FIRST_TIME", 1}, {"SOUND", 0}});
    EXPECT_FALSE(menu(run).IS_SOUND_ON);
    EXPECT_EQ(menu(run).SoundButtonn->sprite, menu(run).SoundOffImage);
    // The stored setting changes only the look at opening. The volume stays at full until the
    // sound button is clicked.
    EXPECT_EQ(audio(run.rt).volume, 1.0f);
    EXPECT_EQ(run.key("SOUND"), 0);
}

TEST(FlowMenu, TheSoundButtonTogglesSettingLookAndVolumeButNotWhileTimeStands) {
    FlowRun run("DummyMenu");
    const std::string button = "Canvas/MainPanel/SoundButton";
    run.click(button);
    EXPECT_EQ(run.key("SOUND"), 0);
    EXPECT_EQ(audio(run.rt).volume, 0.0f);
    EXPECT_TRUE(run.active(button + "/SoundOff"));
    EXPECT_FALSE(run.active(button + "/SoundOn"));
    EXPECT_EQ(menu(run).SoundButtonn->sprite, menu(run).SoundOffImage);

    run.rt.time.setTimeScale(0);
    run.click(button);
    EXPECT_EQ(run.key("SOUND"), 0) << "ignored while the time scale is 0";
    // With time running again a single click must give 1. Had the ignored click been counted late,
    // the setting would have gone to 1 and back to 0.
    run.rt.time.setTimeScale(1);
    run.click(button);
    EXPECT_EQ(run.key("SOUND"), 1);
    EXPECT_EQ(audio(run.rt).volume, 1.0f);
    EXPECT_TRUE(run.active(button + "/SoundOn"));
    EXPECT_FALSE(run.active(button + "/SoundOff"));
}

TEST(FlowMenu, TheBackKeyMovesBetweenMenuAndQuitConfirmationAndNeverQuitsByItself) {
    // The panels must behave alike whether ads may be shown or not, so the whole sequence runs for
    // both values.
    for (const int canShowAds : {0, 1}) {
        SCOPED_TRACE(canShowAds);
        FlowRun run("DummyMenu", {{"CAN_SHOW_ADS", canShowAds}});
        // Casting to a reference throws when the runtime has some other quitter, so the test
        // cannot go on with a wrong one.
        auto& quitter = dynamic_cast<HeadlessQuitter&>(platform(run.rt).quitter());
        run.press(Key::Escape);
        EXPECT_TRUE(run.active("Canvas/QuitPanel"));
        EXPECT_FALSE(run.active("Canvas/MainPanel"));
        EXPECT_EQ(run.key("SHOW_BOTH_ADS"), 0) << "the ad display takes the request at once";
        run.press(Key::Escape);
        EXPECT_FALSE(run.active("Canvas/QuitPanel"));
        EXPECT_TRUE(run.active("Canvas/MainPanel"));
        EXPECT_FALSE(quitter.requested());

        // The confirmation was closed by the second press, so it has to be opened again before its
        // Yes button can be clicked.
        run.press(Key::Escape);
        run.click("Canvas/QuitPanel/YesButton");
        EXPECT_TRUE(quitter.requested());
    }
}

TEST(FlowMenu, OutboundButtonsOpenWebPagesAndTheGarageButtonLoadsTheGarage) {
    FlowRun run("DummyMenu");
    run.click("Canvas/MainPanel/FacebookButton");
    run.click("Canvas/MainPanel/MoreGamesButton");
    auto& opener = dynamic_cast<HeadlessUrlOpener&>(platform(run.rt).urlOpener());
    // The size must hold before the two addresses are read by index below.
    ASSERT_EQ(opener.opened.size(), 2u);
    for (const std::string& address : opener.opened) EXPECT_TRUE(isWebAddress(address));
    EXPECT_NE(opener.opened[0], opener.opened[1]);

    run.click("Canvas/MainPanel/GarageButton");
    EXPECT_TRUE(run.active("Canvas/Loading"));
    EXPECT_EQ(run.untilSceneChanges(), "Shop");
}

TEST(FlowMenu, TheSocialButtonPulsesEveryFiveSeconds) {
    FlowRun run("DummyMenu");
    auto* glow = run.rt.find("Canvas/MainPanel/FacebookButton/Glow")->get<Image>();
    float brightest = 0;
    // 320 frames are five seconds at 60 a second plus a third of a second of margin. The peak is
    // kept frame by frame, because the glow may have faded again by the end.
    for (int i = 0; i < 60 * 5 + 20; ++i) {
        run.frames(1);
        brightest = std::max(brightest, glow->fillAmount);
    }
    EXPECT_GT(brightest, 0.5f);
    // Still scheduled after the first pulse, so the pulse repeats.
    EXPECT_TRUE(menu(run).isScheduled("callfbvib"));
}

}  // namespace
}  // namespace qv::test
