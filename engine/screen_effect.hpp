#pragma once
// Effects laid over the whole picture rather than drawn in the world: the streaks of a boost,
// the cold haze of slow motion. A back end draws every active and enabled one after the world
// and before the UI; the scene switches them on and off with their objects.
#include <span>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/enum_field.hpp"
#include "engine/math.hpp"

namespace qv {

class Runtime;

enum class ScreenEffectKind { SpeedStreaks, SlowMotionHaze };
std::span<const std::string_view> enumNames(ScreenEffectKind);
template <>
struct FieldTraits<ScreenEffectKind> : EnumField<ScreenEffectKind> {
    static std::string typeName() { return "ScreenEffectKind"; }
};

class ScreenEffect : public ComponentOf<ScreenEffect> {
public:
    static constexpr std::string_view kTypeName = "ScreenEffect";
    static void describe(SchemaBuilder<ScreenEffect>& b);

    ScreenEffectKind kind = ScreenEffectKind::SpeedStreaks;
    float strength = 1;  // 0 shows nothing, 1 the full effect
    Color color{1, 1, 1, 1};
};

// Every active and enabled screen effect of the running scenes, in scene order.
std::vector<const ScreenEffect*> activeScreenEffects(Runtime& rt);

}  // namespace qv
