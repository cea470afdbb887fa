/*
 * Keeps a scene's objects in one owning list, in the order they were added, and finds them by
 * name, path or tag. Lookups that start at a root use a second list of plain pointers, gathered on
 * first need: create extends it once it is known, while take and adopt mark it stale. Both ways
 * also raise the change counter. The catalogue lookups and the percentage text at the end share no
 * state with this.
 */
#include "engine/scene.hpp"

#include <algorithm>

#include "engine/runtime.hpp"

namespace qv {

Scene::~Scene() {
    // Children first is not needed: objects hold no owning links to one another.
    objects_.clear();
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(rt_, std::move(name));
    GameObject& ref = *obj;
    ref.scene_ = this;
    objects_.push_back(std::move(obj));
    ++changes_;
    // The new object is last in objects_, so appending keeps roots_ in the same order without
    // gathering it again. While the list is not known, the next rootList call picks the object up.
    if (!parent && rootsKnown_) roots_.push_back(&ref);
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(&ref);
        ref.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    if (rt_.isLiveScene(this)) rt_.noteCreated(ref);
    return ref;
}

// Returns a copy, so the caller's list stays as it is when roots_ is gathered again.
std::vector<GameObject*> Scene::roots() const {
    return rootList();
}

const std::vector<GameObject*>& Scene::rootList() const {
    if (!rootsKnown_) {
        roots_.clear();
        for (const auto& o : objects_)
            if (!o->parent_) roots_.push_back(o.get());
        rootsKnown_ = true;
    }
    return roots_;
}

GameObject* Scene::findRoot(std::string_view n) const {
    GameObject* inactive = nullptr;
    for (GameObject* o : rootList()) {
        if (o->name != n || o->destroyPending_) continue;
        if (o->activeInHierarchy()) return o;
        // Only the first inactive match is remembered; it is the answer when no active root has
        // the name.
        if (!inactive) inactive = o;
    }
    return inactive;
}

GameObject* Scene::findPath(std::string_view path) const {
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos) return findRoot(path);
    // Several roots may share a name; take the first whose subtree has the rest of the path.
    const std::string_view first = path.substr(0, slash), rest = path.substr(slash + 1);
    // Active roots get no preference here, unlike in findRoot. For "Canvas/Help" the slash is at
    // 6, so each root named "Canvas" is asked for "Help".
    for (GameObject* o : rootList()) {
        if (o->name != first || o->destroyPending_) continue;
        if (GameObject* hit = o->find(rest)) return hit;
    }
    return nullptr;
}

GameObject* Scene::findByName(std::string_view n) const {
    GameObject* inactive = nullptr;
    for (const auto& o : objects_) {
        if (o->name != n || o->destroyPending_) continue;
        if (o->activeInHierarchy()) return o.get();
        if (!inactive) inactive = o.get();
    }
    return inactive;
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    // Called every frame over every object, and most tags have the same length as the ones
    // asked for ("Untagged", "Opponent"): the first letter settles nearly every comparison.
    for (const auto& o : objects_) {
        const std::string& t = o->tag;
        // The sizes are compared first, so when t is not empty tag[0] exists too.
        if (t.size() != tag.size() || (!t.empty() && t[0] != tag[0]) || t != tag) continue;
        if (o->activeInHierarchy()) out.push_back(o.get());
    }
    return out;
}

std::unique_ptr<GameObject> Scene::take(GameObject& obj) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& p) { return p.get() == &obj; });
    // Null tells the caller that the object is not owned by this scene; nothing has changed then.
    if (it == objects_.end()) return nullptr;
    auto out = std::move(*it);
    objects_.erase(it);
    changed(true);
    return out;
}

void Scene::adopt(std::unique_ptr<GameObject> obj) {
    obj->scene_ = this;
    objects_.push_back(std::move(obj));
    changed(true);
}

int SceneCatalogue::indexOf(std::string_view name) const {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return -1;
}

const SceneCatalogue::Entry* SceneCatalogue::at(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    return &entries_[static_cast<size_t>(index)];
}

std::string loadPercentText(float progress) {
    // The cast cuts towards zero: 0.999 gives 99%.
    return std::to_string(static_cast<int>(progress * 100.0f)) + "%";
}

}  // namespace qv
