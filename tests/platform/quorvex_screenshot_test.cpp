// The game as CI sees it: the real quorvex program renders level1 offscreen to a PNG, and the
// picture shows a road under the car and the lap read-out over the sky.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "../common/scratch_dir.hpp"
#include "platform/headless/egl_surfaceless.hpp"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    // Rows from the top, as the file holds them.
    const unsigned char* at(int x, int y) const {
        return pixels.get() +
               (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    }
    template <class Test>
    int count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
};

bool asphalt(const unsigned char* p) {
    return std::abs(p[0] - p[1]) < 12 && std::abs(p[1] - p[2]) < 16 && p[0] > 60 && p[0] < 170;
}
bool white(const unsigned char* p) {
    return p[0] > 215 && p[1] > 215 && p[2] > 215;
}

class QuorvexScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        if (!qv::headless::EglSurfaceless::create(error)) GTEST_SKIP() << "no EGL: " << error;
        // Not named after the fixture's address: the tests run side by side, each in a process
        // of its own, where that address can well be the same in all of them.
        dir_ = qv::test::scratchDir("quorvex-shot");
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    Picture shoot(const std::string& scene, int frames) {
        const std::string png = (dir_ / "shot.png").string();
        const std::string command =
            std::string("'") + QV_QUORVEX + "' --headless --fresh --store '" +
            (dir_ / "settings.json").string() + "' --scene " + scene + " --frames " +
            std::to_string(frames) + " --screenshot '" + png + "' --size 1280x720";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        Picture p;
        int channels = 0;
        p.pixels.reset(stbi_load(png.c_str(), &p.width, &p.height, &channels, 3));
        return p;
    }

    std::filesystem::path dir_;
};

TEST_F(QuorvexScreenshot, Level1ShowsTheRoadUnderTheCarAndTheLapReadOut) {
    const Picture p = shoot("level1", 240);  // once the opening camera show has played
    ASSERT_TRUE(p.pixels);
    ASSERT_EQ(p.width, kWidth);
    ASSERT_EQ(p.height, kHeight);

    std::set<int> colours;
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4)
            colours.insert(p.at(x, y)[0] << 16 | p.at(x, y)[1] << 8 | p.at(x, y)[2]);
    EXPECT_GT(colours.size(), 200u) << "a blank or flat picture";

    // Below the car, across the middle lane and into the next ones.
    const int band = p.count(400, 620, 880, 710, asphalt);
    EXPECT_GT(band, 480 * 90 * 8 / 10) << "road under the car";

    // The lap label's box (9% across, 200 x 56, just below the banners' band at the top)
    // against as much sky beside it.
    const int lap = p.count(15, 88, 215, 144, white);
    const int sky = p.count(900, 88, 1100, 144, white);
    EXPECT_GT(lap, 300) << "ink of \"1/3\"";
    EXPECT_LT(sky, 10) << "the sky beside it has none";
}

// A bench run is a driven lap: the driver's swipes reach the input model as a player's do (the
// run's record holds them), and the figures a frame costs are printed.
TEST_F(QuorvexScreenshot, AutoplayDrivesAndTheBenchSaysWhatAFrameDraws) {
    const std::string store = (dir_ / "settings.json").string();
    const std::string record = (dir_ / "run.txt").string();
    { std::ofstream(store) << R"({"int":{"SHOW_TUTORAIL":1}})"; }
    const std::string command = std::string("'") + QV_QUORVEX + "' --headless --store '" + store +
                                "' --scene level1 --frames 600 --size 320x180 --autoplay --bench" +
                                " --record '" + record + "' 2>/dev/null";
    std::string out;
    {
        const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        ASSERT_TRUE(pipe) << command;
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    }
    EXPECT_NE(out.find("draw calls"), std::string::npos) << out;
    EXPECT_NE(out.find("triangles"), std::string::npos) << out;
    EXPECT_NE(out.find("fragments shaded per pixel"), std::string::npos) << out;
    std::ifstream in(record);
    int swipes = 0;
    for (std::string line; std::getline(in, line);)
        swipes += line.find(" touch began ") != std::string::npos ? 1 : 0;
    EXPECT_GT(swipes, 0) << "no gesture in " << record;
}

}  // namespace
