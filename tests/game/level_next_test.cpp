// Next on a level's complete screen: the following scene of the list, and level selection
// from the last one, which has none.
#include <gtest/gtest.h>

#include "level_fixture.hpp"

namespace qv::test {
namespace {

// The game's scene list up to and including `last`.
SceneCatalogue listEndingAt(const std::string& last) {
    // Entries are copied in their original order, which is what next() is tested against. The
    // break comes after the add, so `last` itself is kept; a name that is not in the list yields a
    // full copy.
    const SceneCatalogue all = gameCatalogue();
    SceneCatalogue out;
    for (const auto& e : all.entries()) {
        out.add(e.name, e.build);
        if (e.name == last) break;
    }
    return out;
}

// Shows that the choice rests on the list and not on the level's name: level5 leads to level
// selection when the list is cut after it, but to level6Survival in the full list tested below.
TEST(NextLevel, FromTheLastLevelOfTheListLeadsToLevelSelection) {
    const struct {
        const char* level;
        const char* listEndsAt;
        const char* next;
    } cases[] = {
        {"levelraceone", "levelracetwo", "levelracetwo"},
        {"levelracetwo", "levelracetwo", "LevelSelectionScene"},
        {"level5", "level5", "LevelSelectionScene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The runtime is set up by hand because LevelRun always uses the full catalogue.
        Runtime rt(listEndingAt(c.listEndsAt));
        prepareGameRuntime(rt);
        ASSERT_TRUE(rt.start(c.level)) << rt.contentError();
        // Runs one frame of the level before next() is called, as LevelRun does after its own
        // start.
        rt.frame(kDt);
        rt.find("GameManager")->get<Game_Manager>()->next();
        rt.frame(kDt);
        EXPECT_EQ(rt.sceneName(), c.next);
    }
}

// The first two rows cross from one kind of level to another, from the plain levels to survival
// and from survival to the races, where next() has to follow the list across the change of name.
TEST(NextLevel, InTheGamesOwnListTheLevelsFollowOneAnotherAndTheLastLeadsToLevelSelection) {
    const struct {
        const char* level;
        const char* next;
    } cases[] = {
        {"level5", "level6Survival"},
        {"level10Survival", "levelraceone"},
        {"levelracetwo", "LevelSelectionScene"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Runtime rt(gameCatalogue());
        prepareGameRuntime(rt);
        ASSERT_TRUE(rt.start(c.level)) << rt.contentError();
        rt.frame(kDt);
        rt.find("GameManager")->get<Game_Manager>()->next();
        rt.frame(kDt);
        EXPECT_EQ(rt.sceneName(), c.next);
    }
}

}  // namespace
}  // namespace qv::test
