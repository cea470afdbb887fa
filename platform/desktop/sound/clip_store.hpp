#pragma once
// Where the sound devices get a clip's samples. The synthesised clips of the manifest are made
// here, from the same recipes the generator uses, instead of being shipped; every other clip is
// read from the clip folder: <name>.ogg (how the spoken lines ship), else <name>.wav.
//
// Making every synthesised clip costs a good part of a second, which must not hold up the
// first frame: a worker thread makes them ahead of use where threads exist, else the device
// makes one clip per frame (makeNext). A clip asked for before its turn is made at once by the
// caller. The spoken lines are not made ahead: each is read when it is first asked for.
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "assets/sounds/clip_manifest.hpp"
#include "platform/desktop/sound/wav.hpp"

namespace qv {

class Log;

// The built-in clip list the sound devices make and read their clips from; an empty one, and
// one log line, if it cannot be read.
ClipManifest builtInClipManifest(Log& log);

class ClipStore {
public:
    ClipStore(std::string folder, ClipManifest manifest);
    ~ClipStore();  // stops the worker once the clip in its hands is made
    ClipStore(const ClipStore&) = delete;
    ClipStore& operator=(const ClipStore&) = delete;

    // Makes the clips ahead of use on a thread of its own.
    void startWorker();

    // Makes the next synthesised clip nobody has asked for yet; false when there is none left.
    bool makeNext();

    // The clip's samples, handed over once: the device keeps its own copy. Asked again, the
    // clip is made again. Nothing, and `error` saying why, when it cannot be made or read.
    std::optional<WavData> take(const std::string& clip, std::string& error);

    // Clips made ahead and not yet taken.
    size_t readyCount() const;

private:
    enum class State { Pending, Making, Ready, Taken };
    struct Entry {
        State state = State::Pending;
        std::optional<WavData> made;
        std::string error;
    };

    // Synthesises or reads one clip; runs without the lock.
    std::optional<WavData> make(const ClipInfo& clip, std::string& error) const;
    std::optional<WavData> readFile(const std::string& clip, std::string& error) const;
    void finish(size_t index, std::optional<WavData> made, std::string error);

    const std::string folder_;
    const ClipManifest manifest_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Entry> entries_;  // one per manifest clip, in its order
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace qv
