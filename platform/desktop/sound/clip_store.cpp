#include "platform/desktop/sound/clip_store.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "engine/log.hpp"
#include "platform/desktop/sound/ogg.hpp"
#include "tools/soundgen/render.hpp"

namespace qv {

ClipManifest builtInClipManifest(Log& log) {
    std::string error;
    auto manifest = parseClipManifest(builtInClipManifestText(), error);
    if (!manifest) log.write("sound: the built-in clip list is unreadable: " + error);
    return manifest ? std::move(*manifest) : ClipManifest{};
}

namespace {

std::optional<std::vector<uint8_t>> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
}

// A lossy codec rings a little before a sound that starts at once, so a decoded one-shot may no
// longer start at rest, and clicks; a few milliseconds of fade bring it back there.
void startAtRest(WavData& wav) {
    // The fade lasts 2 ms: 88 frames at 44100 Hz, rising from 0 at the first frame to half at
    // frame 44. An empty clip gives a fade of 0, so the loop with its division never runs.
    const size_t fade = std::min(wav.frames(), static_cast<size_t>(wav.sampleRate / 500));
    const size_t channels = static_cast<size_t>(std::max(wav.channels, 1));
    for (size_t f = 0; f < fade; ++f) {
        for (size_t c = 0; c < channels; ++c) {
            int16_t& x = wav.samples[f * channels + c];
            x = static_cast<int16_t>(x * static_cast<double>(f) / static_cast<double>(fade));
        }
    }
}

}  // namespace

// entries_ is sized from manifest_, since the parameter has been moved from by then; manifest_
// must stay declared before entries_.
ClipStore::ClipStore(std::string folder, ClipManifest manifest)
    : folder_(std::move(folder)),
      manifest_(std::move(manifest)),
      entries_(manifest_.clips.size()) {}

ClipStore::~ClipStore() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Joined with the lock released, as the worker needs it to see stopping_ and to finish its
    // clip.
    if (worker_.joinable()) worker_.join();
}

void ClipStore::startWorker() {
    if (worker_.joinable()) return;
    worker_ = std::thread([this] {
        while (makeNext()) {
        }
    });
}

bool ClipStore::makeNext() {
    size_t index = 0;
    {
        std::lock_guard lock(mutex_);
        // Only the synthesised clips are made ahead. A spoken line is read when it is first
        // asked for: its Ogg decodes in a millisecond or two, and lines that are not spoken
        // (the tutorial's, once it is done) never hold their samples.
        while (index < entries_.size() && (entries_[index].state != State::Pending ||
                                           manifest_.clips[index].source != ClipSource::Synth))
            ++index;
        if (stopping_ || index == entries_.size()) return false;
        entries_[index].state = State::Making;
    }
    std::string error;
    auto made = make(manifest_.clips[index], error);
    finish(index, std::move(made), std::move(error));
    return true;
}

void ClipStore::finish(size_t index, std::optional<WavData> made, std::string error) {
    {
        std::lock_guard lock(mutex_);
        Entry& e = entries_[index];
        // Ready covers failure too: made is then empty and take() passes on the error.
        e.state = State::Ready;
        e.made = std::move(made);
        e.error = std::move(error);
    }
    changed_.notify_all();
}

std::optional<WavData> ClipStore::take(const std::string& clip, std::string& error) {
    const ClipInfo* info = manifest_.find(clip);
    // Clips outside the manifest have no entry, so each take reads the file again.
    if (!info) return readFile(clip, error);
    const size_t index = static_cast<size_t>(info - manifest_.clips.data());
    std::unique_lock lock(mutex_);
    Entry& e = entries_[index];
    changed_.wait(lock, [&] { return e.state != State::Making; });
    if (e.state == State::Ready) {
        e.state = State::Taken;
        error = std::move(e.error);
        return std::exchange(e.made, std::nullopt);
    }
    // Not made yet, or handed over before: the caller makes it now, and the worker skips it.
    e.state = State::Taken;
    lock.unlock();
    return make(*info, error);
}

size_t ClipStore::readyCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const Entry& e) { return e.state == State::Ready; }));
}

std::optional<WavData> ClipStore::make(const ClipInfo& clip, std::string& error) const {
    if (clip.source == ClipSource::Synth) return soundgen::renderSynth(clip, error);
    auto wav = readFile(clip.name, error);
    // A loop would repeat the fade each time it came round.
    if (wav && !clip.loop) startAtRest(*wav);
    return wav;
}

std::optional<WavData> ClipStore::readFile(const std::string& clip, std::string& error) const {
    const std::string base = folder_ + "/" + clip;
    // The .wav is tried only when the .ogg cannot be opened; an .ogg that fails to decode is an
    // error.
    if (const auto ogg = readBytes(base + ".ogg")) {
        auto wav = decodeOgg(*ogg, error);
        if (!wav) error = base + ".ogg: " + error;
        return wav;
    }
    if (const auto wav = readBytes(base + ".wav")) {
        auto decoded = decodeWav(*wav, error);
        if (!decoded) error = base + ".wav: " + error;
        return decoded;
    }
    error = "cannot read " + base + ".ogg or .wav";
    return std::nullopt;
}

}  // namespace qv
