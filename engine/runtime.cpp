/*
 * Runs a game's scenes: builds them, wakes their objects, calls component hooks phase by phase and
 * frees what was destroyed. The phases share the hook lists that registerHooks fills, while
 * refreshComponent works out from object and component state which hooks are due. Objects passed
 * to noteCreated wait in unborn_ until awakenUnborn runs between phases; destroyed ones are marked
 * at once but freed in processDestroys, so the raw pointers in the hook lists hold through a
 * phase. Hooks can add to the lists being walked, so the passes over hooks and sequences go by
 * index up to a length read beforehand, and additions wait for a later pass.
 */
#include "engine/runtime.hpp"

#include <algorithm>
#include <atomic>

namespace qv {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // scaled-time sums drift; a due time this close has come

// Pre-increment makes the first serial 1. Runtime::global() relies on that: its per-thread cache
// starts with runtime 0, which must match no real runtime or a null value would be dereferenced.
uint64_t nextRuntimeSerial() {
    static std::atomic<uint64_t> made{0};
    return ++made;
}

// Parents come before their children in the result. Callers walk this flat list so that they can
// change flags, scenes or parents without walking the tree as it changes.
void collectSubtree(GameObject& o, std::vector<GameObject*>& out) {
    out.push_back(&o);
    for (GameObject* c : o.children()) collectSubtree(*c, out);
}
}  // namespace

// Both scenes exist from the start, so current_ can be dereferenced before start() is called.
// Position -1 marks them as belonging to no entry of the scene list.
Runtime::Runtime(SceneCatalogue catalogue, uint32_t seed)
    : random(seed),
      catalogue_(std::move(catalogue)),
      current_(std::make_unique<Scene>(*this, "", -1)),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)),
      seed_(seed),
      serial_(nextRuntimeSerial()) {}

// Once the body is done, members go in reverse order of declaration: the process-wide values in
// globals_ are released while the scenes and their objects still exist.
Runtime::~Runtime() {
    shutdown();
    // Sequences reference their components: end them before the objects go.
    for (auto& r : sequences_) r.h.destroy();
    sequences_.clear();
}

void Runtime::shutdown() {
    store.flush(log);
}

// ---------------------------------------------------------------- scenes

bool Runtime::start(std::string_view name) {
    const int index = catalogue_.indexOf(name);
    if (index < 0) {
        log.write("Scene \"" + std::string(name) + "\" is not in the scene list");
        return false;
    }
    return start(index);
}

// Builds completely before touching the running scene, so a failed build leaves the current one in
// place. The switch happens inside this call, unlike loadScene, which leaves it to endOfFrame.
bool Runtime::start(int index) {
    auto next = buildNow(index);
    if (!next) return false;
    switchTo(std::move(next));
    return true;
}

bool Runtime::loadScene(std::string_view name) {
    const int index = catalogue_.indexOf(name);
    if (index < 0) {
        log.write("Scene \"" + std::string(name) + "\" is not in the scene list; staying in \"" +
                  sceneName() + "\"");
        return false;
    }
    // A later request in the same frame replaces an earlier one: asking for position 2 and then 5
    // enters 5 and never builds 2. A refused request leaves an earlier accepted one standing.
    pendingIndex_ = index;
    return true;
}

bool Runtime::loadScene(int index) {
    if (!catalogue_.at(index)) {
        log.write("Scene list position " + std::to_string(index) +
                  " does not exist; staying in \"" + sceneName() + "\"");
        return false;
    }
    pendingIndex_ = index;
    return true;
}

std::shared_ptr<AsyncLoad> Runtime::loadSceneAsync(std::string_view name) {
    const int index = catalogue_.indexOf(name);
    if (index < 0) {
        log.write("Scene \"" + std::string(name) + "\" is not in the scene list; staying in \"" +
                  sceneName() + "\"");
        return nullptr;
    }
    return loadSceneAsync(index);
}

std::shared_ptr<AsyncLoad> Runtime::loadSceneAsync(int index) {
    const auto* entry = catalogue_.at(index);
    if (!entry) {
        log.write("Scene list position " + std::to_string(index) +
                  " does not exist; staying in \"" + sceneName() + "\"");
        return nullptr;
    }
    // Nothing is built here. The load joins a queue that advanceAsync works through from the
    // front, and the caller shares the object to follow its progress.
    auto load = std::make_shared<AsyncLoad>();
    load->name_ = entry->name;
    load->index_ = index;
    asyncLoads_.push_back(load);
    return load;
}

// Turns an exception from scene content into a log line and a false return, so that a broken scene
// does not end the frame loop. contentError_ keeps the message until another build step fails.
bool Runtime::runBuildStep(const std::function<void()>& step, const std::string& sceneName) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        contentError_ = e.what();
        log.write("Scene \"" + sceneName + "\" could not be built: " + contentError_);
        return false;
    }
}

// Runs the builder and then its extra stages in one go. On a failure the half-built scene is
// dropped with its unique_ptr; its objects were not live, so refreshComponent has run no hooks on
// them.
std::unique_ptr<Scene> Runtime::buildNow(int index) {
    const auto* entry = catalogue_.at(index);
    if (!entry) {
        log.write("Scene list position " + std::to_string(index) + " does not exist");
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(*this, entry->name, index);
    SceneBuild build(*this, *scene);
    if (!runBuildStep([&] { entry->build(build); }, entry->name)) return nullptr;
    // The size is read again on each turn because it is the builder, run just above, that fills
    // the stages, and the count belongs to the build rather than to the scene list entry.
    for (size_t i = 0; i < build.stages_.size(); ++i)
        if (!runBuildStep(build.stages_[i], entry->name)) return nullptr;
    return scene;
}

// Old objects go first: destroy marks and queues them, and processDestroys must free them before
// current_ is replaced, because it takes each one out of the scene it belongs to. Objects in
// persistent_ are not among these roots and so survive.
void Runtime::switchTo(std::unique_ptr<Scene> next) {
    store.flush(log, time.realtimeSinceStartup());
    for (GameObject* root : current_->roots()) destroy(*root);
    processDestroys();
    current_ = std::move(next);
    ++switches_;
    // Every object is marked live before the first one is activated, so a hook that reaches for an
    // object later in the scene finds it live and can have its components refreshed.
    for (const auto& o : current_->objects()) o->live_ = true;
    for (GameObject* root : current_->roots()) applyActivation(*root, true);
}

// Does one unit of work per frame, and for the front load alone: the builder, one extra stage, or
// the switch. A second load does not start until the first has finished or failed.
void Runtime::advanceAsync() {
    if (asyncLoads_.empty()) return;
    auto load = asyncLoads_.front();
    const auto* entry = catalogue_.at(load->index_);
    // The local shared_ptr keeps the load alive after it leaves the queue, even if the caller has
    // let go of its own.
    auto fail = [&] {
        load->failed_ = true;
        asyncLoads_.erase(asyncLoads_.begin());
    };
    if (!load->started_) {
        load->started_ = true;
        load->scene_ = std::make_unique<Scene>(*this, entry->name, load->index_);
        load->build_ = std::make_unique<SceneBuild>(*this, *load->scene_);
        if (!runBuildStep([&] { entry->build(*load->build_); }, entry->name)) return fail();
    } else if (load->stagesRun_ < load->build_->stages_.size()) {
        if (!runBuildStep(load->build_->stages_[load->stagesRun_], entry->name)) return fail();
        ++load->stagesRun_;
    } else {
        // Leaves the queue before the switch, whose hooks may request further loads. done_ is set
        // after the switch, so those hooks still see this load as unfinished.
        asyncLoads_.erase(asyncLoads_.begin());
        load->build_.reset();
        switchTo(std::move(load->scene_));
        load->progress_ = 1;
        load->done_ = true;
        return;
    }
    // Units of work: the builder, each extra stage, and the switch itself.
    const size_t total = 2 + load->build_->stages_.size();
    // With two extra stages the total is 4: progress reads 0.25 after the builder, then 0.5 and
    // 0.75 after the stages, and the switch sets it to 1.
    load->progress_ = static_cast<float>(1 + load->stagesRun_) / static_cast<float>(total);
}

// ---------------------------------------------------------------- objects

GameObject& Runtime::createObject(std::string name, GameObject* parent) {
    Scene& into = parent && parent->scene() ? *parent->scene() : *current_;
    return into.create(std::move(name), parent);
}

// Kept as a handle, not a pointer, so an object freed before the next awakenUnborn is skipped
// there.
void Runtime::noteCreated(GameObject& obj) {
    unborn_.push_back(Handle<GameObject>(obj));
}

// Takes the list away before waking anything, because hooks may create more objects; those gather
// in a new list for the next call. Objects of a scene still being built are dropped here without
// harm, since awaken turns them away and switchTo later makes them live itself.
void Runtime::awakenUnborn() {
    if (unborn_.empty()) return;
    auto list = std::move(unborn_);
    unborn_.clear();
    for (auto& h : list)
        if (GameObject* o = h.get(); o && !o->live_) awaken(o->root());
}

// Marks the whole subtree live before any hook runs, so that components can find one another ready
// from their first onCreate.
void Runtime::awaken(GameObject& obj) {
    if (!isLiveScene(obj.scene())) return;
    std::vector<GameObject*> all;
    collectSubtree(obj, all);
    for (GameObject* o : all) o->live_ = true;
    applyActivation(obj, !obj.parent() || obj.parent()->activeInHierarchy());
}

// Copies the tree without running hooks and records each original with its copy in map, objects
// and components alike, for remapReferences to use afterwards. Components already marked for
// destruction are not copied.
GameObject& Runtime::cloneTree(const GameObject& src, GameObject* parent, Scene& into,
                               std::unordered_map<const void*, void*>& map) {
    GameObject& copy = into.create(src.name, parent);
    map[&src] = &copy;
    copy.tag = src.tag;
    copy.activeSelf_ = src.activeSelf_;
    copy.activeInHierarchy_ = src.activeSelf_ && (!parent || parent->activeInHierarchy_);
    copy.transform_.setLocalPosition(src.transform_.localPosition());
    copy.transform_.setLocalRotation(src.transform_.localRotation());
    copy.transform_.setLocalScale(src.transform_.localScale());
    for (const auto& c : src.components_) {
        if (c->destroyPending_) continue;
        auto dup = c->clone();
        map[c.get()] = dup.get();
        dup->object_ = &copy;
        // A copy made in frame 10 is eligible from frame 11, so its first-frame hook does not run
        // in the frame that made it, even if it was made before the frame phase.
        dup->eligibleFrame_ = time.frameCount() + 1;
        copy.components_.push_back(std::move(dup));
    }
    for (const GameObject* ch : src.children_) cloneTree(*ch, &copy, into, map);
    return copy;
}

namespace {
// Swaps a handle to something inside the copied tree for a handle to its copy. A handle leading
// outside the tree, or to nothing, is not in the map and comes back unchanged; lists are handled
// element by element, nested ones included.
Value remapped(const Value& v, const std::unordered_map<const void*, void*>& map) {
    if (auto h = v.as<Handle<GameObject>>()) {
        const auto it = map.find(h->get());
        if (it != map.end()) return Value(Handle<GameObject>(static_cast<GameObject*>(it->second)));
    } else if (auto c = v.as<Handle<Component>>()) {
        const auto it = map.find(c->get());
        if (it != map.end()) return Value(Handle<Component>(static_cast<Component*>(it->second)));
    } else if (auto list = v.as<ValueList>()) {
        ValueList out;
        for (const Value& e : *list) out.push_back(remapped(e, map));
        return Value(std::move(out));
    }
    return v;
}
}  // namespace

// Must run after the whole tree is cloned, since a field may refer to an object cloned later than
// its owner. Fields without a setter are passed over, and plain values are not written back, so
// their setters are not run needlessly.
void Runtime::remapReferences(GameObject& copy, const std::unordered_map<const void*, void*>& map) {
    std::vector<GameObject*> all;
    collectSubtree(copy, all);
    for (GameObject* o : all)
        for (const auto& c : o->components_)
            for (const FieldDesc& f : c->schema().fields) {
                if (!f.set) continue;
                const Value v = f.get(*c);
                if (v.as<Handle<GameObject>>() || v.as<Handle<Component>>() || v.as<ValueList>())
                    f.set(*c, remapped(v, map));
            }
}

GameObject& Runtime::instantiate(const GameObject& original, GameObject* parent) {
    Scene& into = parent && parent->scene() ? *parent->scene() : *current_;
    std::unordered_map<const void*, void*> map;
    GameObject& copy = cloneTree(original, parent, into, map);
    // References inside the copied tree point at the copy, as they did at the original.
    remapReferences(copy, map);
    // Waking comes last so that onCreate and onEnable already see references that point into the
    // copy. In a scene not yet entered, the copy stays asleep until switchTo.
    if (isLiveScene(&into)) awaken(copy);
    return copy;
}

GameObject& Runtime::instantiate(const GameObject& original, Vec3 position, Quat rotation,
                                 GameObject* parent) {
    Scene& into = parent && parent->scene() ? *parent->scene() : *current_;
    std::unordered_map<const void*, void*> map;
    GameObject& copy = cloneTree(original, parent, into, map);
    // The pose is set before waking, so the first hooks see the object where it was asked to be
    // rather than where the original stood.
    copy.transform().setPosition(position);
    copy.transform().setRotation(rotation);
    remapReferences(copy, map);
    if (isLiveScene(&into)) awaken(copy);
    return copy;
}

// A delay counts scaled time and leaves the object untouched until endOfFrame finds it due.
// Without one, the object is disabled now and freed in processDestroys, so references to it hold
// for the rest of the phase.
void Runtime::destroy(GameObject& obj, float delay) {
    if (obj.destroyPending_) return;
    if (delay > 0) {
        delayed_.push_back({Handle<GameObject>(obj), time.time() + delay});
        return;
    }
    std::vector<GameObject*> all;
    collectSubtree(obj, all);
    // The whole subtree is marked before any onDisable runs, so a hook sees its relatives as dying
    // too, and a repeated destroy on one of them returns at once.
    for (GameObject* o : all) o->destroyPending_ = true;
    for (GameObject* o : all)
        for (const auto& c : o->components_) refreshComponent(*c);
    dying_.push_back(&obj);
}

// Runs onDisable now if the component was enabled. The object goes on owning the component until
// processDestroys, which keeps the pointers in the hook lists valid.
void Runtime::destroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    refreshComponent(c);
    dyingComponents_.push_back(&c);
}

// Moves the whole tree from its root, even when called on a child, so that no object is left with
// its parent in another scene. Once in persistent_ it is out of reach of switchTo, which destroys
// the roots of current_.
void Runtime::dontDestroyOnLoad(GameObject& obj) {
    GameObject& root = obj.root();
    if (root.scene() == persistent_.get() || !root.scene()) return;
    Scene& from = *root.scene();
    std::vector<GameObject*> all;
    collectSubtree(root, all);
    for (GameObject* o : all) persistent_->adopt(from.take(*o));
}

// An exact path wins over a bare name, and the current scene over the surviving objects. The
// search by name is tried just for text without a slash: "Menu/Play" has to match as a path.
GameObject* Runtime::find(std::string_view path) {
    if (GameObject* o = current_->findPath(path)) return o;
    if (GameObject* o = persistent_->findPath(path)) return o;
    if (path.find('/') == std::string_view::npos) {
        if (GameObject* o = current_->findByName(path)) return o;
        return persistent_->findByName(path);
    }
    return nullptr;
}

GameObject* Runtime::findWithTag(std::string_view tag) {
    auto all = findAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> Runtime::findAllWithTag(std::string_view tag) {
    auto out = current_->findAllWithTag(tag);
    auto more = persistent_->findAllWithTag(tag);
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// Splits at the first dot: "Door.Open" calls Open on the Door component. Without a dot, c stays
// null and the call is skipped, so the substr past the dot is not reached. Absent object,
// component and operation share one log line.
bool Runtime::callAt(std::string_view path, std::string_view typeDotOp, const Value& arg) {
    const size_t dot = typeDotOp.find('.');
    GameObject* obj = find(path);
    Component* c =
        obj && dot != std::string_view::npos ? obj->component(typeDotOp.substr(0, dot)) : nullptr;
    if (!c || !c->call(typeDotOp.substr(dot + 1), arg)) {
        log.write("No " + std::string(typeDotOp) + " at \"" + std::string(path) + "\"");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- lifecycle

void Runtime::refreshActivation(GameObject& obj) {
    applyActivation(obj, !obj.parent() || obj.parent()->activeInHierarchy());
}

// An object is active when it and all its ancestors are switched on; a child's own activeSelf_ is
// kept while its parent is off, so it returns to its former state later. Objects not yet live get
// the flag but no hooks.
void Runtime::applyActivation(GameObject& o, bool parentActive) {
    o.activeInHierarchy_ = parentActive && o.activeSelf_;
    if (o.live_) {
        // Hooks may add components; index, do not iterate.
        for (size_t i = 0; i < o.components_.size(); ++i) refreshComponent(*o.components_[i]);
    }
    // A copy, since the hooks of a child may add or move children while this loop runs.
    const auto children = o.children_;
    for (GameObject* c : children) applyActivation(*c, o.activeInHierarchy_);
}

// Called once per component, just before onCreate. registered_ also tells processDestroys that the
// component was created and is owed an onDestroy.
void Runtime::registerHooks(Component& c) {
    const uint32_t h = c.hooks();
    if (h & kHookFrame) frameList_.push_back(&c);
    c.firstFrameOnly_ = (h & kHookFrame) && !(h & kHookOnFrame);
    if (h & kHookAfterFrame) afterList_.push_back(&c);
    if (h & kHookGui) guiList_.push_back(&c);
    if (h & kHookPhysicsStep) physicsList_.push_back(&c);
    c.registered_ = true;
}

// Brings a component in line with its object: onCreate once, when the object is first active, even
// if the component itself is disabled; then onEnable or onDisable when its state differs from what
// it was last told. It can be called at any time and runs no enable hook twice in a row.
void Runtime::refreshComponent(Component& c) {
    GameObject& o = *c.object_;
    if (!o.live_) {
        c.running_ = false;
        return;
    }
    const bool objectActive = o.activeInHierarchy() && !c.destroyPending_;
    if (objectActive && !c.created_) {
        c.created_ = true;
        registerHooks(c);
        c.onCreate();
    }
    // Worked out afresh after onCreate, which may have disabled the component or destroyed it.
    const bool shouldRun = o.activeInHierarchy() && !c.destroyPending_ && c.enabled_;
    if (shouldRun && !c.enableNotified_) {
        // Set before the hook, so that a refresh started from inside onEnable does not call it
        // again.
        c.enableNotified_ = true;
        c.onEnable();
    } else if (!shouldRun && c.enableNotified_) {
        c.enableNotified_ = false;
        c.onDisable();
    }
    // After the hooks, which may have switched it again.
    c.running_ = c.isActiveAndEnabled();
}

// Components registered during the pass wait for the next frame, as n is fixed beforehand. Spent
// ones are erased after the loop, because removing them inside it would shift the places still to
// be visited.
void Runtime::runFramePhase() {
    const uint64_t frameNo = time.frameCount();
    const size_t n = frameList_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = frameList_[i];
        // Past its first frame, a component was eligible then and stays so: running is all
        // there is to ask.
        if (c->firstFrameDone_) {
            if (c->running_) c->onFrame();
        } else {
            runFirstFrame(*c, frameNo);
        }
    }
    if (firstFramesSpent_) {
        firstFramesSpent_ = false;
        std::erase_if(frameList_,
                      [](const Component* c) { return c->firstFrameOnly_ && c->firstFrameDone_; });
    }
}

// Apart from the loop, so that the loop keeps nothing of its own across each component's call
// but its place in the list.
void Runtime::runFirstFrame(Component& c, uint64_t frameNo) {
    // Until it is both running and eligible, the component simply stays in the list and is asked
    // again next frame.
    if (!c.running_ || c.eligibleFrame_ > frameNo) return;
    c.firstFrameDone_ = true;
    c.onFirstFrame();
    // Its onFrame is the empty one: it leaves the list rather than be asked again.
    if (c.firstFrameOnly_) {
        firstFramesSpent_ = true;
        return;
    }
    // Asked again because onFirstFrame may have disabled the component or its object.
    if (c.running_) c.onFrame();
}

template <void (Component::*Hook)()>
void Runtime::runList(std::vector<Component*>& list) {
    const uint64_t frameNo = time.frameCount();
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->running_ && c->eligibleFrame_ <= frameNo) (c->*Hook)();
    }
}

// Turns uneven frames into fixed steps and carries the rest over: with a step of 0.02, a frame of
// 0.05 runs two steps and leaves 0.01. At most 64 steps run in a frame; time beyond that stays in
// the accumulator for later frames.
void Runtime::runPhysics() {
    if (time.timeScale() <= 0) return;
    physicsAccumulator_ += time.deltaTime();
    const float step = time.fixedDeltaTime;
    int guard = 0;
    while (physicsAccumulator_ + kTimeEpsilon >= step && guard++ < 64) {
        physicsAccumulator_ -= step;
        runList<&Component::onPhysicsStep>(physicsList_);
        if (physicsStep) physicsStep(step);
    }
    // The tolerance lets a step run when the sum is a hair short of it, which can leave a tiny
    // negative rest.
    if (physicsAccumulator_ < 0) physicsAccumulator_ = 0;
}

// ---------------------------------------------------------------- scheduled calls

void Runtime::schedule(Component& c, std::string_view op, float delay, float interval,
                       bool repeating) {
    const OpDesc* desc = c.schema().op(op);
    if (!desc) {
        log.write("Cannot schedule \"" + std::string(op) + "\": " + std::string(c.typeName()) +
                  " has no such operation");
        return;
    }
    // The target's cancelEpoch_ is copied into the call; a later difference between the two means
    // the call was cancelled.
    Call call{Handle<Component>(c), desc, interval, repeating, c.cancelEpoch_, time.frameCount()};
    uint32_t slot;
    if (freeCalls_.empty()) {
        slot = static_cast<uint32_t>(calls_.size());
        calls_.push_back(std::move(call));
    } else {
        slot = freeCalls_.back();
        freeCalls_.pop_back();
        calls_[slot] = std::move(call);
    }
    callHeap_.push_back({time.time() + (delay > 0 ? delay : 0), callOrder_++, slot});
    std::push_heap(callHeap_.begin(), callHeap_.end(), CallLater{});
}

// The caller must have taken the slot's key out of the heap, or be doing so: the slot can be
// reused at once, and a leftover key would then run someone else's call.
void Runtime::releaseCall(uint32_t slot) {
    calls_[slot].target = {};
    freeCalls_.push_back(slot);
}

// Cancels in constant time by making the epochs of earlier calls stale. Their keys stay in the
// heap, and in pendingCalls(), until they fall due and runCalls discards them; calls scheduled
// afterwards carry the new epoch.
void Runtime::cancelScheduled(Component& c) {
    ++c.cancelEpoch_;
}

void Runtime::cancelScheduled(const Component& c, std::string_view op) {
    // Rare next to scheduling: the heap again without that component's calls of `op`. Every
    // call has its own order number, so any heap of the same calls runs them in the same order.
    std::erase_if(callHeap_, [&](const CallKey& key) {
        const Call& call = calls_[key.slot];
        if (call.target.get() != &c || call.op->name != op) return false;
        releaseCall(key.slot);
        return true;
    });
    std::make_heap(callHeap_.begin(), callHeap_.end(), CallLater{});
}

bool Runtime::isScheduled(const Component& c, std::string_view op) const {
    for (const CallKey& key : callHeap_) {
        const Call& call = calls_[key.slot];
        if (call.target.get() == &c && call.epoch == c.cancelEpoch_ && call.op->name == op)
            return true;
    }
    return false;
}

// Runs due calls from the earliest, ties in the order they were scheduled. Targets that are gone,
// dying or cancelled are dropped, but whether a target is enabled is not asked.
void Runtime::runCalls() {
    const uint64_t frameNo = time.frameCount();
    const double now = time.time() + kTimeEpsilon;
    std::vector<CallKey>& notYet = callsNotYet_;  // due, but made in this very frame
    notYet.clear();
    while (!callHeap_.empty() && callHeap_.front().due <= now) {
        std::pop_heap(callHeap_.begin(), callHeap_.end(), CallLater{});
        CallKey key = callHeap_.back();
        callHeap_.pop_back();
        // The operation below may schedule and so move calls_: nothing reads `call` after it.
        Call& call = calls_[key.slot];
        Component* target = call.target.get();
        if (!target || target->destroyPending_ || call.epoch != target->cancelEpoch_) {
            releaseCall(key.slot);
            continue;
        }
        // Made in this frame, so it waits for the next. It is set aside rather than pushed back,
        // or the loop would pop the same due key again without end.
        if (call.frame >= frameNo) {
            notYet.push_back(key);
            continue;
        }
        const OpDesc* op = call.op;
        // The next due time counts from the last one, not from now, so the rhythm does not drift:
        // due at 1.0 with interval 0.5 and run at 1.1, it is next due at 1.5. A late call catches
        // up one run per frame, and an interval of 0 means once a frame.
        if (call.repeating) {
            // The same call again, moved on.
            key.due = call.interval > 0 ? key.due + call.interval : time.time();
            key.order = callOrder_++;
            call.frame = frameNo;
            notYet.push_back(key);
        } else {
            // Freed before the operation runs, so the operation can schedule into this slot; op
            // was copied out above for that reason.
            releaseCall(key.slot);
        }
        op->call(*target, Value{});
    }
    for (const CallKey& key : notYet) {
        callHeap_.push_back(key);
        std::push_heap(callHeap_.begin(), callHeap_.end(), CallLater{});
    }
    notYet.clear();
}

// ---------------------------------------------------------------- timed sequences

void Runtime::settle(Running& r) {
    auto& p = r.h.promise();
    p.wait.until = p.wait.kind == WaitKind::Real ? time.realtimeSinceStartup() + p.pendingSeconds
                                                 : time.time() + p.pendingSeconds;
    r.frame = time.frameCount();
}

// Takes over the coroutine handle, which must be destroyed here or in a later pass. The body runs
// at once up to its first wait, and a sequence that finishes without waiting is not stored.
void Runtime::startSequence(Component& c, Sequence s) {
    Sequence::Handle h = s.release();
    if (!h) return;
    h.resume();
    if (h.done()) {
        h.destroy();
        return;
    }
    Running r{Handle<Component>(c), h, 0};
    settle(r);
    sequences_.push_back(r);
}

void Runtime::runSequences() {
    const uint64_t frameNo = time.frameCount();
    const size_t n = sequences_.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, because resuming may start another sequence and move the vector. Changes
        // therefore go through sequences_[i], and finished entries are just emptied until the pass
        // is over, so the indexes hold.
        Running r = sequences_[i];
        if (!r.h) continue;
        Component* owner = r.owner.get();
        if (!owner || owner->destroyPending_) {
            r.h.destroy();
            sequences_[i].h = {};
            continue;
        }
        if (r.frame >= frameNo) continue;
        // This refers into the coroutine's own promise, not into sequences_. It is read before
        // resuming, since the sequence may ask for a new wait.
        const WaitCondition& w = r.h.promise().wait;
        const bool due =
            w.kind == WaitKind::NextFrame ||
            (w.kind == WaitKind::Scaled && time.time() + kTimeEpsilon >= w.until) ||
            (w.kind == WaitKind::Real && time.realtimeSinceStartup() + kTimeEpsilon >= w.until);
        if (!due) continue;
        r.h.resume();
        if (r.h.done()) {
            r.h.destroy();
            sequences_[i].h = {};
        } else {
            settle(sequences_[i]);
        }
    }
    std::erase_if(sequences_, [](const Running& r) { return !r.h; });
}

// ---------------------------------------------------------------- the frame

void Runtime::frame(double realDt) {
    time.beginFrame(realDt);
    awakenUnborn();
    input.sample();
    // A pump may add pumps (a service made on first use): index, do not iterate.
    for (size_t i = 0; i < pumps_.size(); ++i) pumps_[i]();
    runPhysics();
    awakenUnborn();
    runFramePhase();
    awakenUnborn();
    runCalls();
    runSequences();
    awakenUnborn();
    runList<&Component::afterFrame>(afterList_);
    runList<&Component::onGui>(guiList_);
    endOfFrame();
}

void Runtime::endOfFrame() {
    awakenUnborn();
    const double now = time.time() + kTimeEpsilon;
    // Due objects are gathered first and destroyed after: their onDisable may ask for another
    // delayed destroy, which would change delayed_ while it is being filtered.
    std::vector<Handle<GameObject>> due;
    std::erase_if(delayed_, [&](const DelayedDestroy& d) {
        if (!d.obj) return true;
        if (d.due > now) return false;
        due.push_back(d.obj);
        return true;
    });
    for (auto& h : due)
        if (GameObject* o = h.get()) destroy(*o);
    processDestroys();
    store.flush(log, time.realtimeSinceStartup());
    if (pendingIndex_ >= 0) {
        const int index = pendingIndex_;
        // Cleared before the switch, so that a loadScene made by the new scene's hooks is kept for
        // the end of the next frame.
        pendingIndex_ = -1;
        if (auto next = buildNow(index)) switchTo(std::move(next));
    }
    advanceAsync();
}

// Works in strict order: onDestroy hooks first, while everything still exists; then the hook lists
// are purged; then components and objects are freed. Freeing any earlier would leave dangling
// pointers in those lists.
void Runtime::processDestroys() {
    if (dying_.empty() && dyingComponents_.empty()) return;
    // onDestroy may destroy more; keep going until nothing is left.
    std::vector<GameObject*> objects;
    std::vector<Component*> comps;
    for (size_t i = 0; i < dying_.size(); ++i) {
        std::vector<GameObject*> all;
        collectSubtree(*dying_[i], all);
        for (GameObject* o : all) {
            objects.push_back(o);
            for (size_t k = 0; k < o->components_.size(); ++k) {
                Component* c = o->components_[k].get();
                if (c->registered_) {
                    // Cleared before the hook, so onDestroy is not called twice when a component
                    // is queued both by itself and through its object.
                    c->registered_ = false;
                    c->onDestroy();
                }
            }
        }
    }
    for (size_t i = 0; i < dyingComponents_.size(); ++i) {
        Component* c = dyingComponents_[i];
        if (c->registered_) {
            c->registered_ = false;
            c->onDestroy();
        }
        comps.push_back(c);
    }
    dying_.clear();
    dyingComponents_.clear();
    auto unregistered = [](Component* c) { return !c->registered_; };
    for (auto* list : {&frameList_, &afterList_, &guiList_, &physicsList_})
        std::erase_if(*list, unregistered);
    // Must come before the objects are freed, because the owner is reached through c->object_.
    for (Component* c : comps) {
        auto& owned = c->object_->components_;
        std::erase_if(owned, [c](const auto& p) { return p.get() == c; });
    }
    // Detach the dying roots, then free every object of each subtree.
    for (GameObject* o : objects)
        if (o->parent_ && !o->parent_->destroyPending_) std::erase(o->parent_->children_, o);
    for (GameObject* o : objects) o->scene_->take(*o);
}

}  // namespace qv
