// qv_soundgen: makes the game's sound clips at build time.
//   qv_soundgen synth MANIFEST OUT_DIR             every synthesised clip, OUT_DIR/<name>.wav
//   qv_soundgen voice MANIFEST NAME SPOKEN OUT     a voice clip fitted from espeak-ng's output
#include <cstdio>
#include <set>
#include <string>
#include <string_view>

#include "tools/soundgen/recipes.hpp"
#include "tools/soundgen/render.hpp"

namespace {

using qv::ClipManifest;

// Returns the exit status as well, so that a caller can report and leave in one statement.
int fail(const std::string& message) {
    std::fprintf(stderr, "qv_soundgen: %s\n", message.c_str());
    return 1;
}

std::optional<ClipManifest> readManifest(const std::string& path, std::string& error) {
    // An unopened file gives nullopt, while an empty one gives an empty string that still goes to
    // the parser.
    const auto text = [&]() -> std::optional<std::string> {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return std::nullopt;
        std::string body;
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) body.append(buffer, got);
        std::fclose(f);
        return body;
    }();
    if (!text) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto manifest = qv::parseClipManifest(*text, error);
    if (!manifest) error = path + ": " + error;
    return manifest;
}

// Renders and saves the manifest's synth clips in order, stopping at the first failure, then
// checks the other way round that no recipe lacks a clip. Files already written stay when that
// check fails.
int synthAll(const ClipManifest& manifest, const std::string& outDir) {
    // The views point into the clip names of manifest, which outlives the set.
    std::set<std::string_view> listed;
    for (const qv::ClipInfo& clip : manifest.clips) {
        if (clip.source != qv::ClipSource::Synth) continue;
        listed.insert(clip.name);
        std::string error;
        const auto wav = qv::soundgen::renderSynth(clip, error);
        // The order matters: wav is dereferenced only once rendering has succeeded, and error
        // holds the message of whichever step failed.
        if (!wav || !qv::saveWav(outDir + "/" + clip.name + ".wav", *wav, error)) return fail(error);
    }
    for (const auto& recipe : qv::soundgen::recipes()) {
        if (!listed.contains(recipe.name)) {
            return fail("recipe " + std::string(recipe.name) + " is not a synth clip of the manifest");
        }
    }
    return 0;
}

// Checks the clip's kind before reading the recording, then leaves the fitting to the function of
// the same name in qv::soundgen.
int fitVoice(const ClipManifest& manifest, const std::string& name, const std::string& spokenPath,
             const std::string& outPath) {
    const qv::ClipInfo* clip = manifest.find(name);
    if (!clip || clip->source != qv::ClipSource::Voice) return fail(name + " is not a voice clip");
    std::string error;
    const auto spoken = qv::loadWav(spokenPath, error);
    if (!spoken) return fail(error);
    const auto wav = qv::soundgen::fitVoice(*clip, *spoken, error);
    if (!wav || !qv::saveWav(outPath, *wav, error)) return fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    // argc counts the program name, so these exact counts are what make argv[3], and argv[4] and
    // argv[5] for a voice, valid below.
    if (!((mode == "synth" && argc == 4) || (mode == "voice" && argc == 6))) {
        return fail("usage: qv_soundgen synth MANIFEST OUT_DIR | voice MANIFEST NAME SPOKEN OUT");
    }
    std::string error;
    const auto manifest = readManifest(argv[2], error);
    if (!manifest) return fail(error);
    return mode == "synth" ? synthAll(*manifest, argv[3])
                           : fitVoice(*manifest, argv[3], argv[4], argv[5]);
}
