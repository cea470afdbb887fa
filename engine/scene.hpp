#pragma once
// Scenes, the catalogue of scene builders, and loads (switch at the end of a frame, or built
// over several frames with progress).
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.hpp"

namespace qv {

class Runtime;

class Scene {
public:
    Scene(Runtime& rt, std::string name, int index)
        : rt_(rt), name_(std::move(name)), index_(index) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int index() const { return index_; }

    GameObject& create(std::string name, GameObject* parent = nullptr);
    std::vector<GameObject*> roots() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t size() const { return objects_.size(); }

    GameObject* findRoot(std::string_view name) const;    // active roots first
    GameObject* findPath(std::string_view path) const;    // "Canvas/Help"
    GameObject* findByName(std::string_view name) const;  // anywhere, active objects first
    std::vector<GameObject*> findAllWithTag(std::string_view tag) const;

    // Counts objects made, taken out and given another parent: while it stands still, the set
    // of objects and their places in the tree are as they were.
    uint64_t changes() const { return changes_; }

private:
    friend class Runtime;
    friend class GameObject;
    std::unique_ptr<GameObject> take(GameObject& obj);
    void adopt(std::unique_ptr<GameObject> obj);

    const std::vector<GameObject*>& rootList() const;
    void changed(bool roots) {
        if (roots) rootsKnown_ = false;
        ++changes_;
    }

    Runtime& rt_;
    std::string name_;
    int index_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // The roots in the order of `objects_`: path lookups start from a root, and most objects
    // are not one. Gathered again after any object came, went, or changed its parent.
    mutable std::vector<GameObject*> roots_;
    mutable bool rootsKnown_ = false;
    uint64_t changes_ = 0;
};

// Raised by scene builders for content that cannot be used; the load is abandoned.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// What a scene builder works with. The builder fills `scene` and may add further stages,
// which an asynchronous load runs one per frame.
class SceneBuild {
public:
    SceneBuild(Runtime& rt, Scene& scene) : runtime(rt), scene(scene) {}
    Runtime& runtime;
    Scene& scene;
    void then(std::function<void()> stage) { stages_.push_back(std::move(stage)); }

private:
    friend class Runtime;
    std::vector<std::function<void()>> stages_;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

class SceneCatalogue {
public:
    struct Entry {
        std::string name;
        SceneBuilder build;
    };
    void add(std::string name, SceneBuilder build) {
        entries_.push_back({std::move(name), std::move(build)});
    }
    int indexOf(std::string_view name) const;  // -1 when absent
    const Entry* at(int index) const;
    int size() const { return static_cast<int>(entries_.size()); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

class AsyncLoad {
public:
    float progress() const { return progress_; }  // below 1 until the switch
    bool isDone() const { return done_; }
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return name_; }

private:
    friend class Runtime;
    std::string name_;
    int index_ = -1;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool started_ = false;
    size_t stagesRun_ = 0;
    std::unique_ptr<Scene> scene_;
    std::unique_ptr<SceneBuild> build_;
};

// The read-out of a pending load: the progress as a truncated whole percentage and "%".
std::string loadPercentText(float progress);

}  // namespace qv
