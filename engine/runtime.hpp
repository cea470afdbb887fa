#pragma once
// The runtime object: it owns the scenes, the clock, scheduled calls, timed sequences, the
// settings store, random numbers, the log, input and every process-wide value, and runs the
// frame loop:
//   1. input is sampled, then platform services deliver what reached them since the last
//      frame (service pumps: app pause, analytics results, ad network events);
//   2. physics steps at a fixed scaled step (none while the time scale is 0);
//   3. "each frame" (first-frame hooks run first, once);
//   4. due scheduled calls, then resumed timed sequences;
//   5. "after each frame";
//   6. GUI pass;
//   7. end of frame: delayed destroys that fell due, destroyed objects removed, the settings
//      store written if anything changed, a pending scene switch, asynchronous load progress.
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "engine/settings_store.hpp"
#include "engine/time.hpp"

namespace qv {

template <class T>
struct GlobalKey {
    static constexpr char id = 0;
};

class Runtime {
public:
    explicit Runtime(SceneCatalogue catalogue = {}, uint32_t seed = 1);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    Time time;
    Log log;
    Random random;
    Input input;
    Screen screen;
    SettingsStore store;

    uint32_t seed() const { return seed_; }  // services derive their own random streams from it

    // Scenes.
    SceneCatalogue& catalogue() { return catalogue_; }
    bool start(std::string_view sceneName);  // builds and enters a scene now, before any frame
    bool start(int listPosition);
    bool loadScene(std::string_view name);  // switches at the end of this frame
    bool loadScene(int listPosition);
    std::shared_ptr<AsyncLoad> loadSceneAsync(std::string_view name);  // null if unknown
    std::shared_ptr<AsyncLoad> loadSceneAsync(int listPosition);
    Scene& scene() { return *current_; }
    const std::string& sceneName() const { return current_->name(); }
    int sceneIndex() const { return current_->index(); }
    Scene& persistentScene() { return *persistent_; }
    uint64_t sceneSwitches() const { return switches_; }
    const std::string& contentError() const { return contentError_; }  // last failed build

    // Objects.
    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& instantiate(const GameObject& original, Vec3 position, Quat rotation,
                            GameObject* parent = nullptr);
    void destroy(GameObject& obj, float delay = 0);
    void destroy(Component& c);
    void dontDestroyOnLoad(GameObject& obj);
    void awaken(GameObject& obj);  // a freshly made object joins the running world now
    GameObject* find(std::string_view nameOrPath);  // current scene, then surviving objects
    GameObject* findWithTag(std::string_view tag);
    std::vector<GameObject*> findAllWithTag(std::string_view tag);
    // A call of "Type.Operation" on the object at a path; false (with a log line) when absent.
    bool callAt(std::string_view path, std::string_view typeDotOp, const Value& arg = {});

    // Scheduled calls and timed sequences (components reach these through their own methods).
    void schedule(Component& c, std::string_view op, float delay, float interval, bool repeating);
    void cancelScheduled(Component& c);
    void cancelScheduled(const Component& c, std::string_view op);
    bool isScheduled(const Component& c, std::string_view op) const;
    size_t pendingCalls() const { return callHeap_.size(); }
    void startSequence(Component& c, Sequence s);
    size_t runningSequences() const { return sequences_.size(); }

    // Process-wide values: one instance per runtime and type, made on first use (given the
    // runtime when the type's constructor asks for it).
    // A frame asks for the same few types again and again: each type keeps, per thread, the
    // last runtime that asked (by its serial number, which no later runtime reuses) and that
    // runtime's instance, which lives as long as the runtime does.
    template <class T>
    T& global() {
        thread_local struct {
            uint64_t runtime = 0;
            T* value = nullptr;
        } last;
        if (last.runtime == serial_) return *last.value;
        const void* key = &GlobalKey<T>::id;
        auto it = globals_.find(key);
        if (it == globals_.end()) it = globals_.emplace(key, makeGlobal<T>()).first;
        T* value = static_cast<T*>(it->second.get());
        last = {serial_, value};
        return *value;
    }

    // Called every frame right after input is sampled, in the order added, on the game thread:
    // services hand over their queued events here, so handlers may change scene objects.
    void addServicePump(std::function<void()> pump) { pumps_.push_back(std::move(pump)); }

    // The physics world plugs in here; called once per fixed step.
    std::function<void(float)> physicsStep;

    void frame(double realDt);
    void shutdown();  // writes the store; called on exit

    // Used by objects and components.
    void refreshActivation(GameObject& obj);
    void refreshComponent(Component& c);
    bool isLiveScene(const Scene* s) const { return s == current_.get() || s == persistent_.get(); }
    void noteCreated(GameObject& obj);

private:
    template <class T>
    std::shared_ptr<void> makeGlobal() {
        if constexpr (std::is_constructible_v<T, Runtime&>) return std::make_shared<T>(*this);
        else return std::make_shared<T>();
    }

    // A pending call lives in a slot of calls_; the heap holds only its small key, so that
    // keeping the heap in order moves 24 plain bytes rather than the whole call.
    struct Call {
        Handle<Component> target;
        const OpDesc* op;  // of the target's schema, which never changes
        float interval;
        bool repeating;
        uint32_t epoch;
        uint64_t frame;
    };
    struct CallKey {
        double due;
        uint64_t order;
        uint32_t slot;
    };
    struct CallLater {
        bool operator()(const CallKey& a, const CallKey& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    struct Running {
        Handle<Component> owner;
        Sequence::Handle h;
        uint64_t frame;
    };
    struct DelayedDestroy {
        Handle<GameObject> obj;
        double due;
    };

    void applyActivation(GameObject& o, bool parentActive);
    void registerHooks(Component& c);
    void runFramePhase();
    [[gnu::noinline]] void runFirstFrame(Component& c, uint64_t frameNo);
    void runPhysics();
    void runCalls();
    void runSequences();
    void settle(Running& r);
    // The hook is known where the list is run, so each pass calls it straight through the
    // component's own table.
    template <void (Component::*Hook)()>
    void runList(std::vector<Component*>& list);
    void endOfFrame();
    void processDestroys();
    void switchTo(std::unique_ptr<Scene> next);
    std::unique_ptr<Scene> buildNow(int index);
    bool runBuildStep(std::function<void()> const& step, const std::string& sceneName);
    void advanceAsync();
    void awakenUnborn();
    GameObject& cloneTree(const GameObject& src, GameObject* parent, Scene& into,
                          std::unordered_map<const void*, void*>& map);
    void remapReferences(GameObject& copy, const std::unordered_map<const void*, void*>& map);

    SceneCatalogue catalogue_;
    std::unique_ptr<Scene> current_;
    std::unique_ptr<Scene> persistent_;
    int pendingIndex_ = -1;
    std::vector<std::shared_ptr<AsyncLoad>> asyncLoads_;
    uint64_t switches_ = 0;
    std::string contentError_;

    std::vector<Component*> frameList_, afterList_, guiList_, physicsList_;
    bool firstFramesSpent_ = false;  // some component's only "each frame" work was its first
    std::vector<Handle<GameObject>> unborn_;
    std::vector<GameObject*> dying_;
    std::vector<Component*> dyingComponents_;
    std::vector<DelayedDestroy> delayed_;

    // callHeap_ is a heap by CallLater (std::push_heap / pop_heap, as a priority queue keeps
    // it) of the pending calls' keys; calls_ holds the calls, freeCalls_ the slots free for reuse.
    std::vector<CallKey> callHeap_;
    std::vector<Call> calls_;
    std::vector<uint32_t> freeCalls_;
    std::vector<CallKey> callsNotYet_;  // runCalls' own, kept to spare an allocation a frame
    void releaseCall(uint32_t slot);
    uint64_t callOrder_ = 0;
    std::vector<Running> sequences_;
    double physicsAccumulator_ = 0;

    uint32_t seed_;
    const uint64_t serial_;  // this runtime's number among all made in the process, from 1
    std::vector<std::function<void()>> pumps_;
    std::unordered_map<const void*, std::shared_ptr<void>> globals_;
};

}  // namespace qv
