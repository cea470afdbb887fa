/*
 * Collects the effects to draw by walking each tree from its roots, the running scene before the
 * persistent one. A parent's effects come before those of its children. The result holds plain
 * pointers to components that the scenes own.
 */
#include "engine/screen_effect.hpp"

#include <array>

#include "engine/runtime.hpp"

namespace qv {

namespace {
void gather(const GameObject& o, std::vector<const ScreenEffect*>& out) {
    // An inactive object ends the walk here, so its whole subtree is skipped.
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components())
        if (const auto* e = dynamic_cast<const ScreenEffect*>(c.get());
            e && e->alive() && e->enabled())
            out.push_back(e);
    for (const GameObject* child : o.children()) gather(*child, out);
}
}  // namespace

std::span<const std::string_view> enumNames(ScreenEffectKind) {
    static constexpr std::array<std::string_view, 2> kNames{"SpeedStreaks", "SlowMotionHaze"};
    return kNames;
}

void ScreenEffect::describe(SchemaBuilder<ScreenEffect>& b) {
    b.field("kind", &ScreenEffect::kind)
        .field("strength", &ScreenEffect::strength)
        .field("color", &ScreenEffect::color);
}

std::vector<const ScreenEffect*> activeScreenEffects(Runtime& rt) {
    std::vector<const ScreenEffect*> out;
    for (Scene* s : {&rt.scene(), &rt.persistentScene()})
        for (const GameObject* root : s->roots()) gather(*root, out);
    return out;
}

}  // namespace qv
