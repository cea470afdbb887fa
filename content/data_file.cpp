/*
 * Finds a data file's text by its relative path, parses it as JSON and hands out typed, checked
 * values. DataSource::read supplies the text; a DataReader then keeps the parsed object, and its
 * getters look fields up in it by name. A getter with a fallback accepts an absent field, but a
 * field that is present with the wrong type or out of range is an error. The getters report
 * through fail(), which names the file and the field, so a caller gets either a usable value or a
 * ContentError.
 */
#include "content/data_file.hpp"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "content/embedded_data.hpp"
#include "engine/scene.hpp"

namespace qv {

using Json = nlohmann::json;

// Filled once by the DataReader constructor and only read after that; the getters hold references
// into it while they check a value.
struct DataReader::Doc {
    Json json;
};

// Given texts win, then the override folder, then the built-in copies. A name not among the given
// texts falls through to the built-in copy, but an override folder has no such fallback: a file
// absent there is an error, so the folder must hold every file that is asked for.
std::string DataSource::read(const std::string& path) const {
    if (files_)
        if (const auto it = files_->find(path); it != files_->end()) return it->second;
    if (!dir_.empty()) {
        std::ifstream in(dir_ + "/" + path, std::ios::binary);
        if (!in) throw ContentError(path + ": the file cannot be read from " + dir_);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    const std::string* text = embeddedDataFile(path);
    if (!text) throw ContentError(path + ": no such data file");
    return *text;
}

// Follows the order of read(), so with an override folder set, a file that only the program has
// built in counts as absent.
bool DataSource::exists(const std::string& path) const {
    if (files_ && files_->count(path)) return true;
    if (!dir_.empty()) return std::ifstream(dir_ + "/" + path).good();
    return embeddedDataFile(path) != nullptr;
}

DataReader::DataReader(std::string file, const std::string& text)
    : file_(std::move(file)), doc_(std::make_unique<Doc>()) {
    // The library's exceptions become ContentError here, so callers have one type to catch.
    try {
        doc_->json = Json::parse(text);
    } catch (const Json::exception& e) {  // a syntax error, or a number past every range
        throw ContentError(file_ + ": not valid JSON (" + e.what() + ")");
    }
    // A list or a lone number is valid JSON too, but has no named fields for the getters to find.
    if (!doc_->json.is_object()) throw ContentError(file_ + ": must hold a JSON object");
}

// Defined here because unique_ptr can only delete a Doc whose full definition is visible.
DataReader::~DataReader() = default;

// Never returns, so the code after a failed check needs no else: it may rely on the type and range
// just tested.
void DataReader::fail(std::string_view field, const std::string& problem) const {
    throw ContentError(file_ + ": " + std::string(field) + ": " + problem);
}

// True for a field that holds null as well, so "laps": null is not taken as absent; the getter
// then rejects its type.
bool DataReader::has(std::string_view field) const {
    return doc_->json.contains(field);
}

namespace {
// Checks the length along with the types, so callers may index p[0] to p[n - 1] and read each as a
// number.
bool isNumbers(const Json& p, size_t n) {
    if (!p.is_array() || p.size() != n) return false;
    for (const Json& e : p)
        if (!e.is_number()) return false;
    return true;
}

// Names one entry in an error: entry 2 of speedTurns becomes speedTurns[2].
std::string indexed(std::string_view field, size_t i) {
    return std::string(field) + "[" + std::to_string(i) + "]";
}

std::string range(int min, int max) {
    return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

// A whole number read as wide as JSON allows, so a huge one is seen as huge, not wrapped.
bool wholeNumberIn(const Json& v, int min, int max, long long& out) {
    // As a long long, 18446744073709551615 would turn into -1 and pass a range of -5 to 5.
    // Comparing it unsigned first rejects it.
    if (v.is_number_unsigned() &&
        v.get<unsigned long long>() > static_cast<unsigned long long>(max))
        return out = max, false;
    out = v.get<long long>();
    return out >= min && out <= max;
}

std::string shown(const Json& v) {
    return v.dump();
}

// Callers check beforehand that `v` is a number; on another type, get would throw the library's
// exception without the field's name.
float coordinate(const DataReader& r, const Json& v, const std::string& where) {
    // Checked as a double: a float conversion of 1e39 is already undefined.
    const double d = v.get<double>();
    // The cast to long drops the decimals, so the message says 1000000 and not 1000000.000000.
    const std::string most = std::to_string(static_cast<long>(kMostCoordinate));
    if (!(std::fabs(d) <= kMostCoordinate))
        r.fail(where, shown(v) + " is not a finite number from -" + most + " to " + most);
    return static_cast<float>(d);
}
}  // namespace

int DataReader::integer(std::string_view field, int min, int max) const {
    if (!has(field)) fail(field, "missing; it must be " + range(min, max));
    // The field is known to be present, so this 0 is never returned.
    return integer(field, min, max, 0);
}

// The fallback is returned as given, without a check against min and max.
int DataReader::integer(std::string_view field, int min, int max, int fallback) const {
    if (!has(field)) return fallback;
    const Json& v = doc_->json.at(std::string(field));
    // The library stores 4.0 as a floating-point value, so it is refused even though it is whole;
    // 4 passes.
    if (!v.is_number_integer()) fail(field, "must be " + range(min, max));
    long long n = 0;
    if (!wholeNumberIn(v, min, max, n)) fail(field, shown(v) + " is not " + range(min, max));
    return static_cast<int>(n);
}

float DataReader::number(std::string_view field, float min, float max) const {
    if (!has(field)) fail(field, "missing");
    return number(field, min, max, 0);
}

float DataReader::number(std::string_view field, float min, float max, float fallback) const {
    if (!has(field)) return fallback;
    const Json& v = doc_->json.at(std::string(field));
    if (!v.is_number()) fail(field, "must be a number");
    const double d = v.get<double>();
    // Both bounds are allowed. Written as a negated "inside" test, so a value that compares false
    // with everything would fail too.
    if (!(d >= min && d <= max))
        fail(field, "must be from " + std::to_string(min) + " to " + std::to_string(max));
    // The bounds are floats themselves, so rounding `d` to the nearest float cannot carry it
    // outside them.
    return static_cast<float>(d);
}

std::string DataReader::text(std::string_view field) const {
    if (!has(field)) fail(field, "missing");
    return text(field, "");
}

std::string DataReader::text(std::string_view field, std::string_view fallback) const {
    if (!has(field)) return std::string(fallback);
    const Json& v = doc_->json.at(std::string(field));
    if (!v.is_string()) fail(field, "must be a string");
    return v.get<std::string>();
}

// The match is exact, including case. The field is required, and the error lists the allowed
// words, as in "Game_Manager", "GM".
std::string DataReader::oneOf(std::string_view field,
                              const std::vector<std::string>& allowed) const {
    const std::string v = text(field);
    for (const auto& a : allowed)
        if (a == v) return v;
    std::string list;
    for (const auto& a : allowed) list += (list.empty() ? "\"" : ", \"") + a + "\"";
    fail(field, "\"" + v + "\" is not one of " + list);
}

// Only true and false count; 0, 1 and "true" are errors.
bool DataReader::flag(std::string_view field, bool fallback) const {
    if (!has(field)) return fallback;
    const Json& v = doc_->json.at(std::string(field));
    if (!v.is_boolean()) fail(field, "must be true or false");
    return v.get<bool>();
}

std::vector<int> DataReader::integers(std::string_view field, int min, int max) const {
    std::vector<int> out;
    if (!has(field)) return out;
    const Json& v = doc_->json.at(std::string(field));
    if (!v.is_array()) fail(field, "must be a list of whole numbers");
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& e = v[i];
        const std::string where = indexed(field, i);
        if (!e.is_number_integer()) fail(where, "must be " + range(min, max));
        long long n = 0;
        if (!wholeNumberIn(e, min, max, n)) fail(where, shown(e) + " is not " + range(min, max));
        out.push_back(static_cast<int>(n));
    }
    return out;
}

// An absent field is an error here, even with a minCount of 0, unlike the other list getters.
std::vector<Vec2> DataReader::points(std::string_view field, size_t minCount) const {
    if (!has(field)) fail(field, "missing");
    const Json& v = doc_->json.at(std::string(field));
    if (!v.is_array() || v.size() < minCount)
        fail(field, "must be a list of at least " + std::to_string(minCount) + " [x, z] points");
    std::vector<Vec2> out;
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& p = v[i];
        const std::string where = indexed(field, i);
        if (!isNumbers(p, 2)) fail(where, "must be [x, z]");
        out.push_back({coordinate(*this, p[0], where), coordinate(*this, p[1], where)});
    }
    return out;
}

std::vector<std::array<int, 2>> DataReader::ranges(std::string_view field, size_t maxCount, int min,
                                                   int max) const {
    std::vector<std::array<int, 2>> out;
    if (!has(field)) return out;
    const Json& v = doc_->json.at(std::string(field));
    if (!v.is_array() || v.size() > maxCount)
        fail(field, "must be a list of at most " + std::to_string(maxCount) + " [low, high] pairs");
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& p = v[i];
        const std::string where = indexed(field, i);
        if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() ||
            !p[1].is_number_integer())
            fail(where, "must be [low, high], two whole numbers");
        long long lo = 0, hi = 0;
        // Both ends are tested before the order. With limits 0 to 39, [3, 7] and the single-value
        // [5, 5] pass, while [7, 3] and [38, 40] fail.
        const bool lowInside = wholeNumberIn(p[0], min, max, lo);
        const bool highInside = wholeNumberIn(p[1], min, max, hi);
        if (!lowInside || !highInside || lo > hi)
            fail(where, "[" + shown(p[0]) + ", " + shown(p[1]) + "] must have " +
                            std::to_string(min) + " <= low <= high <= " + std::to_string(max));
        out.push_back({static_cast<int>(lo), static_cast<int>(hi)});
    }
    return out;
}

std::vector<Vec3> DataReader::vec3s(std::string_view field) const {
    std::vector<Vec3> out;
    if (!has(field)) return out;
    const Json& v = doc_->json.at(std::string(field));
    if (!v.is_array()) fail(field, "must be a list of [x, y, z]");
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& p = v[i];
        const std::string where = indexed(field, i);
        if (!isNumbers(p, 3)) fail(where, "must be [x, y, z]");
        out.push_back({coordinate(*this, p[0], where), coordinate(*this, p[1], where),
                       coordinate(*this, p[2], where)});
    }
    return out;
}

Vec3 DataReader::vec3(std::string_view field, Vec3 fallback) const {
    if (!has(field)) return fallback;
    const Json& p = doc_->json.at(std::string(field));
    if (!isNumbers(p, 3)) fail(field, "must be [x, y, z]");
    const std::string where(field);
    return {coordinate(*this, p[0], where), coordinate(*this, p[1], where),
            coordinate(*this, p[2], where)};
}

// Stops at the first unknown key. Without this, a misspelt optional field would look absent and
// its fallback would be used silently.
void DataReader::onlyFields(const std::vector<std::string>& known) const {
    for (const auto& [key, value] : doc_->json.items()) {
        bool ok = false;
        for (const auto& k : known) ok |= k == key;
        if (!ok) fail(key, "is not a field of this kind of file");
    }
}

}  // namespace qv
