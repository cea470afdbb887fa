// Runs a fuzz target without libFuzzer: every seed as it is, then a fixed number of mutations
// of them, the same ones every time (a fixed random seed), so a failure can be run again.
//   <target>_fuzz [--runs N] SEED_FILE_OR_FOLDER...
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "fuzz_target.hpp"

namespace {

namespace fs = std::filesystem;

// What breaks readers: numbers past every range, non-numbers, and the JSON and script syntax.
const char* const kTokens[] = {"1e39",
                               "-1e39",
                               "1e308",
                               "1e400",
                               "nan",
                               "inf",
                               "-inf",
                               "NaN",
                               "18446744073709551616",
                               "-9223372036854775809",
                               "2147483648",
                               "-2147483649",
                               "0.5",
                               "-0",
                               "1e-46",
                               "null",
                               "true",
                               "\"\"",
                               "\"x\"",
                               "[]",
                               "{}",
                               "[[0,0]]",
                               ",",
                               ":",
                               "{",
                               "}",
                               "[",
                               "]",
                               "\"",
                               "\\",
                               "\\u0000",
                               "\n",
                               "#",
                               " ",
                               "0 ",
                               "swipe",
                               "touch",
                               "began",
                               "key",
                               "call",
                               "click",
                               "\xff",
                               "\xc3"};

// Takes its string by value, so the seed it came from stays as it was for later rounds. Makes one
// to four edits, one after another on the same string, so a later edit can land inside what an
// earlier one put in.
std::string mutate(std::string s, std::mt19937& random) {
    // Both ends are included: pick(3) gives 0, 1, 2 or 3. That is why an index into an array needs
    // its size less one.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n)(random); };
    const size_t edits = 1 + pick(3);
    for (size_t e = 0; e < edits; ++e) {
        // May equal s.size(), one past the last byte, which insert and erase accept as a position.
        // This lets text be added at the very end, and it works on an empty string.
        const size_t at = pick(s.size());
        switch (pick(4)) {
            case 0:
                // The clamp turns the one-past-the-end position into the last byte. An empty
                // string has to be skipped, since size() - 1 would wrap round to a huge index.
                if (!s.empty()) s[std::min(at, s.size() - 1)] = static_cast<char>(pick(255));
                break;
            case 1:
                s.insert(at, kTokens[pick(std::size(kTokens) - 1)]);
                break;
            case 2:
                s.erase(at, pick(8));
                break;
            case 3:
                // Copies up to 16 bytes from elsewhere in the string. substr returns a separate
                // string and is clipped at the end, so growing s while inserting does not disturb
                // the source.
                s.insert(at, s.substr(pick(s.size()), pick(16)));
                break;
            default: {
                // A number becomes one of the hostile tokens.
                const size_t digit = s.find_first_of("0123456789", at);
                // With no digit from here to the end the edit does nothing, though it still counts
                // as one. The break leaves the switch, not the loop.
                if (digit == std::string::npos) break;
                const size_t end = s.find_first_not_of("0123456789.-e", digit);
                // The run starts at a digit, so a leading minus stays: "-12.5}" with the token
                // "1e39" becomes "-1e39}". pick(16) reaches the first 17 tokens, "1e39" to "true",
                // so new number tokens belong before the syntax ones and this bound has to follow.
                s.replace(digit, (end == std::string::npos ? s.size() : end) - digit,
                          kTokens[pick(16)]);
            }
        }
    }
    return s;
}

int run(const std::string& input) {
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    long runs = 1000;
    std::vector<std::string> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) {
            // Text that is not a number gives 0, and then the seeds alone are run.
            runs = std::strtol(argv[++i], nullptr, 10);
            continue;
        }
        std::vector<fs::path> files;
        if (fs::is_directory(a))
            for (const auto& e : fs::directory_iterator(a)) files.push_back(e.path());
        else
            files.push_back(a);
        // A folder is listed in no promised order. Sorting fixes the number of each seed, on which
        // the choice of seed for each mutation depends.
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            // Reads the whole file as raw bytes. An empty file still counts as a seed, and mutate
            // can grow it by inserting tokens.
            seeds.emplace_back(std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>());
        }
    }
    // Also keeps the modulo below from dividing by zero.
    if (seeds.empty()) {
        std::cerr << "usage: " << argv[0] << " [--runs N] SEED_FILE_OR_FOLDER...\n";
        return 2;
    }
    for (const std::string& s : seeds) run(s);
    // One generator serves the whole run, so a mutation depends on all the draws before it. To
    // reach mutation 500 again, the same seeds must be given and the 499 before it made too.
    std::mt19937 random(15);
    // Goes round the seeds in turn: with 3 seeds, i = 7 mutates seed 1.
    for (long i = 0; i < runs; ++i)
        run(mutate(seeds[static_cast<size_t>(i) % seeds.size()], random));
    std::cout << seeds.size() << " seeds and " << runs << " mutations ran\n";
    return 0;
}
