/*
 * Checks that PictureFiles lists a folder's PNGs, uploads a picture once an active image names it,
 * and logs what it cannot read. The fixture fills a scratch folder and puts a canvas in a runtime;
 * tests add images to it and call uploaded(), which steps the runtime and reports only the names
 * uploaded by that call. The tests compare this with pending(), which drops as files are tried,
 * whether or not they could be read. Without EGL the fixture skips its tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "../common/scratch_dir.hpp"
#include "engine/runtime.hpp"
#include "engine/ui.hpp"
#include "platform/frontend/pictures.hpp"
#include "platform/headless/egl_surfaceless.hpp"
#include "platform/render/renderer.hpp"

namespace qv::frontend {
namespace {

// A folder of pictures and a canvas whose images name them; nothing is read until an image
// that names a picture is on show, and no file is read twice.
class PictureFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        egl_ = headless::EglSurfaceless::create(error);
        if (!egl_) GTEST_SKIP() << "no EGL: " << error;
        renderer_ = render::Renderer::create(&headless::EglSurfaceless::procAddress, error);
        ASSERT_TRUE(renderer_) << error;
        const std::vector<uint8_t> rgba(4 * 4 * 4, 200);
        for (const char* name : {"lane", "boost"})
            ASSERT_TRUE(headless::writePng((dir_ / (std::string(name) + ".png")).string(), 4, 4,
                                           rgba, error))
                << error;
        // Listed for its extension but unreadable as a picture, so it counts towards pending()
        // until an image asks for it.
        std::ofstream(dir_ / "torn.png") << "not a picture";
        std::ofstream(dir_ / "notes.txt") << "not listed";
        canvas_.add<Canvas>();
    }

    Image& image(const std::string& sprite, bool active) {
        GameObject& o = rt_.createObject(sprite, &canvas_);
        o.add<RectTransform>().sizeDelta = {100, 100};
        Image& img = o.add<Image>();
        img.sprite = sprite;
        o.setActive(active);
        return img;
    }

    // Sorting makes the result independent of upload order. A picture uploaded by an earlier call
    // is absent, so an empty list means nothing new was read.
    std::vector<std::string> uploaded(PictureFiles& files) {
        rt_.frame(1.0 / 60);
        std::vector<std::string> names;
        for (const auto& [name, texture] : files.uploadShown(rt_, *renderer_)) {
            EXPECT_NE(texture.value, 0u) << name;
            names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are destroyed in reverse order, so the renderer goes before the EGL context it draws
    // through. Likewise dir_ needs scratch_ built first, and canvas_ refers to an object that rt_
    // creates.
    std::unique_ptr<headless::EglSurfaceless> egl_;
    std::unique_ptr<render::Renderer> renderer_;
    const test::ScratchFolder scratch_{"qv-picture-files"};
    const std::filesystem::path dir_ = scratch_.path;
    Runtime rt_;
    GameObject& canvas_ = rt_.createObject("Canvas");
};

using Names = std::vector<std::string>;

TEST_F(PictureFilesTest, APictureIsReadWhenAnImageFirstShowsItAndOnlyThen) {
    PictureFiles files(dir_.string(), rt_.log);
    EXPECT_EQ(files.pending(), 3u) << "every PNG is listed, nothing else";
    Image& lane = image("lane", false);
    image("icon_cash", true);  // painted, not a file
    EXPECT_EQ(uploaded(files), Names{});
    lane.object().setActive(true);
    EXPECT_EQ(uploaded(files), Names{"lane"});
    EXPECT_EQ(uploaded(files), Names{}) << "uploaded once";
    image("boost", true);
    EXPECT_EQ(uploaded(files), Names{"boost"});
    // Of three files listed, lane and boost are gone and torn.png remains; icon_cash never
    // counted.
    EXPECT_EQ(files.pending(), 1u);
}

TEST_F(PictureFilesTest, AnUnreadableFileIsTriedOnceAndSaysSo) {
    PictureFiles files(dir_.string(), rt_.log);
    image("torn", true);
    // Taken after the constructor has run, so only lines logged by the uploads count towards the
    // difference.
    const size_t before = rt_.log.lines().size();
    EXPECT_EQ(uploaded(files), Names{});
    ASSERT_EQ(rt_.log.lines().size(), before + 1);
    EXPECT_NE(rt_.log.lines().back().find("torn.png"), std::string::npos);
    EXPECT_EQ(uploaded(files), Names{});
    EXPECT_EQ(rt_.log.lines().size(), before + 1);
    EXPECT_EQ(files.pending(), 2u);
}

TEST_F(PictureFilesTest, AMissingFolderListsNothingAndSaysSo) {
    PictureFiles files((dir_ / "gone").string(), rt_.log);
    EXPECT_EQ(files.pending(), 0u);
    ASSERT_FALSE(rt_.log.lines().empty());
    EXPECT_NE(rt_.log.lines().back().find("gone"), std::string::npos);
}

}  // namespace
}  // namespace qv::frontend
