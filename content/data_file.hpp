#pragma once
// Reading the game's data files (JSON) with errors that name the file, the field and the
// problem. A reader throws ContentError on the first problem; the scene then does not load.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"

namespace qv {

// Where data files come from: the copies built into the program, or a folder that replaces
// them (for content work and tests).
class DataSource {
public:
    using Files = std::map<std::string, std::string>;  // relative path -> text
    explicit DataSource(std::string overrideDir = {}) : dir_(std::move(overrideDir)) {}
    // These texts in place of the files of those names; the built-in copies for the rest.
    explicit DataSource(Files files) : files_(std::make_shared<const Files>(std::move(files))) {}
    std::string read(const std::string& relativePath) const;  // throws ContentError if absent
    bool exists(const std::string& relativePath) const;

private:
    std::string dir_;
    std::shared_ptr<const Files> files_;
};

// Positions, angles and the like in data files stay within this, either way; further out the
// float arithmetic of the scenes loses all precision.
constexpr double kMostCoordinate = 1e6;

class DataReader {
public:
    DataReader(std::string file, const std::string& text);  // throws on bad JSON
    ~DataReader();
    DataReader(const DataReader&) = delete;
    DataReader& operator=(const DataReader&) = delete;

    int integer(std::string_view field, int min, int max) const;
    int integer(std::string_view field, int min, int max, int fallback) const;
    float number(std::string_view field, float min, float max) const;
    float number(std::string_view field, float min, float max, float fallback) const;
    std::string text(std::string_view field) const;
    std::string text(std::string_view field, std::string_view fallback) const;
    std::string oneOf(std::string_view field, const std::vector<std::string>& allowed) const;
    bool flag(std::string_view field, bool fallback) const;
    std::vector<int> integers(std::string_view field, int min, int max) const;  // [] if absent
    std::vector<Vec2> points(std::string_view field, size_t minCount) const;    // [[x, z], ...]
    // Every number of the lists below is finite and within kMostCoordinate.
    // [[low, high], ...] with min <= low <= high <= max, at most maxCount of them; [] if absent.
    std::vector<std::array<int, 2>> ranges(std::string_view field, size_t maxCount, int min,
                                           int max) const;
    std::vector<Vec3> vec3s(std::string_view field) const;  // [] if absent
    Vec3 vec3(std::string_view field, Vec3 fallback) const;
    bool has(std::string_view field) const;
    // Every field of the file must be one the reader knows: a misspelt field is an error.
    void onlyFields(const std::vector<std::string>& known) const;

    [[noreturn]] void fail(std::string_view field, const std::string& problem) const;
    const std::string& file() const { return file_; }

private:
    struct Doc;
    std::string file_;
    std::unique_ptr<Doc> doc_;  // keeps the JSON library out of this header
};

}  // namespace qv
