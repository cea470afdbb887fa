// After a crash the low-health sounds fall silent with the failed screen.
#include "contacts_fixture.hpp"
#include "engine/audio.hpp"

namespace qv::test {
namespace {

TEST(CrashSounds, TheLowHealthWarningStopsWhenTheFailedScreenFreezesPlay) {
    ContactsRun run;  // the sound on
    run.opponentHit();
    run.frames(2);
    GameObject& warning = *run.cd().LowHealthAudio.get();
    ASSERT_TRUE(warning.activeSelf());  // one hit short of the limit: the warning sounds
    EXPECT_GT(warning.get<AudioSource>()->volume, 0);
    run.hit("LandMine");
    run.seconds(2);
    ASSERT_TRUE(run.gm().Level_Failed_Screen);
    run.frames(5);
    for (GameObject* sound : {&warning, run.cd().LowHealthBeepAudio.get()})
        EXPECT_TRUE(!sound->activeSelf() || sound->get<AudioSource>()->volume == 0)
            << sound->name;
}

}  // namespace
}  // namespace qv::test
