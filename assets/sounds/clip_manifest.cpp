/*
 * Parses a text manifest of sound clips, one clip a line: name, length in seconds, loop or once,
 * then synth or voice with a quoted text. parseClipManifest splits the lines, and parseLine takes
 * each one apart with nextWord, which eats words off the front of a view. The first bad line
 * refuses the whole manifest and is reported by number, so a caller gets all the clips or none.
 */
#include "assets/sounds/clip_manifest.hpp"

#include <cctype>
#include <cmath>
#include <set>

namespace qv {
namespace {

bool validName(std::string_view name) {
    if (name.empty() || !std::islower(static_cast<unsigned char>(name.front()))) return false;
    for (const char c : name) {
        // The cast is needed because the <cctype> functions are undefined for a negative char.
        const auto u = static_cast<unsigned char>(c);
        if (!std::islower(u) && !std::isdigit(u) && c != '_') return false;
    }
    return true;
}

// Gives an empty word at the end of the line. The checks in parseLine refuse an empty word, so a
// missing field needs no test of its own.
std::string_view nextWord(std::string_view& rest) {
    const size_t begin = rest.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        rest = {};
        return {};
    }
    rest.remove_prefix(begin);
    const size_t end = rest.find_first_of(" \t");
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
    return word;
}

std::optional<double> parseSeconds(std::string_view word) {
    // from_chars for floating point is missing from the web compiler's library.
    const std::string copy(word);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // An empty word converts to 0 and nan fails the comparison, so !(value > 0) refuses both;
    // exactly 600 is still accepted.
    if (end != copy.c_str() + copy.size() || !(value > 0) || value > 600) return std::nullopt;
    return value;
}

// The quoted text of a voice line, with nothing after the closing quote.
std::optional<std::string> parseQuoted(std::string_view rest) {
    const size_t open = rest.find_first_not_of(" \t");
    if (open == std::string_view::npos || rest[open] != '"') return std::nullopt;
    // The next quote closes the text. There is no escape, so a text cannot contain a double quote.
    const size_t close = rest.find('"', open + 1);
    if (close == std::string_view::npos || close == open + 1) return std::nullopt;
    if (rest.find_first_not_of(" \t", close + 1) != std::string_view::npos) return std::nullopt;
    return std::string(rest.substr(open + 1, close - open - 1));
}

std::optional<ClipInfo> parseLine(std::string_view line, std::string& problem) {
    ClipInfo clip;
    std::string_view rest = line;
    clip.name = std::string(nextWord(rest));
    if (!validName(clip.name)) {
        problem = "clip name '" + clip.name + "' is not lower_snake_case";
        return std::nullopt;
    }
    const auto seconds = parseSeconds(nextWord(rest));
    if (!seconds) {
        problem = "length of " + clip.name + " is not a number of seconds";
        return std::nullopt;
    }
    clip.seconds = *seconds;
    const std::string_view play = nextWord(rest);
    if (play != "loop" && play != "once") {
        problem = "play of " + clip.name + " must be loop or once";
        return std::nullopt;
    }
    clip.loop = play == "loop";
    const std::string_view source = nextWord(rest);
    // Words after synth make this test fail, and the line then falls through to the source error
    // below.
    if (source == "synth" && rest.find_first_not_of(" \t") == std::string_view::npos) {
        return clip;
    }
    if (source != "voice") {
        problem = "source of " + clip.name + " must be synth or voice \"text\"";
        return std::nullopt;
    }
    auto text = parseQuoted(rest);
    if (!text) {
        problem = "voice " + clip.name + " needs its text in double quotes";
        return std::nullopt;
    }
    clip.source = ClipSource::Voice;
    clip.text = std::move(*text);
    return clip;
}

}  // namespace

size_t ClipInfo::sampleCount() const {
    // Rounds so that a product such as 4409.9999 counts as 4410, where a plain cast would drop a
    // sample.
    return static_cast<size_t>(std::lround(seconds * kClipSampleRate));
}

// The result points into clips, so it is valid only while that vector is unchanged.
const ClipInfo* ClipManifest::find(std::string_view name) const {
    for (const ClipInfo& clip : clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

std::optional<ClipManifest> parseClipManifest(std::string_view text, std::string& error) {
    ClipManifest manifest;
    std::set<std::string, std::less<>> seen;
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        ++lineNumber;
        const size_t first = line.find_first_not_of(" \t");
        // Skipped lines have already been counted, so the number in an error matches the text.
        if (first == std::string_view::npos || line[first] == '#') continue;
        std::string problem;
        auto clip = parseLine(line, problem);
        // parseLine sets problem whenever it returns nothing, so clip holds a value once the test
        // below is passed.
        if (clip && !seen.insert(clip->name).second) problem = clip->name + " is listed twice";
        if (!problem.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + problem;
            return std::nullopt;
        }
        manifest.clips.push_back(std::move(*clip));
    }
    return manifest;
}

}  // namespace qv
