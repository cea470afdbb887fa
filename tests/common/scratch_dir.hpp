#pragma once
// A folder of one test's own: named after the test and the process, so test programs that run
// side by side (ctest -j, or two checkouts on one machine) never share one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace qv::test {

inline std::filesystem::path scratchDir(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        (prefix + "-" + (info ? info->name() : "suite") + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The same folder, removed again with what it holds when the test is done with it.
struct ScratchFolder {
    explicit ScratchFolder(const std::string& prefix) : path(scratchDir(prefix)) {}
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path path;
};

}  // namespace qv::test
