/*
 * Turns live objects into JSON by walking each component's schema, so a component needs no dump
 * code of its own. dumpScene calls objectJson for each object, which reads every schema field as a
 * Value and passes it to toJson. The ordered JSON type keeps keys in the order they are inserted,
 * which keeps the output in schema order.
 */
#include "engine/scene_dump.hpp"

#include <nlohmann/json.hpp>

#include "engine/runtime.hpp"

namespace qv {

namespace {
using Json = nlohmann::ordered_json;

// Picks the JSON form by the type held in the variant. Vectors and colours become plain arrays,
// references become paths, and the last branch takes lists and calls this function again for each
// element.
Json toJson(const Value& v) {
    return std::visit(
        [](const auto& x) -> Json {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                               std::is_same_v<T, float> || std::is_same_v<T, std::string>)
                return x;
            else if constexpr (std::is_same_v<T, Vec2>)
                return Json::array({x.x, x.y});
            else if constexpr (std::is_same_v<T, Vec3>)
                return Json::array({x.x, x.y, x.z});
            else if constexpr (std::is_same_v<T, Color>)
                return Json::array({x.r, x.g, x.b, x.a});
            else if constexpr (std::is_same_v<T, Handle<GameObject>>) {
                // A reference that no longer leads to an object is written as null, just like an
                // empty one.
                const GameObject* o = x.get();
                return o ? Json(o->path()) : Json(nullptr);
            } else if constexpr (std::is_same_v<T, Handle<Component>>) {
                const Component* c = x.get();
                return c ? Json(c->object().path() + ":" + std::string(c->typeName()))
                         : Json(nullptr);
            } else {
                Json list = Json::array();
                for (const Value& e : x) list.push_back(toJson(e));
                return list;
            }
        },
        static_cast<const Value::variant&>(v));
}

Json objectJson(const GameObject& o) {
    const Vec3 p = o.transform().position();
    Json comps = Json::array();
    for (const auto& c : o.components()) {
        Json fields = Json::object();
        // Fields are keyed by name, so of two fields with the same name the later value stands.
        for (const FieldDesc& f : c->schema().fields) fields[f.name] = toJson(f.get(*c));
        comps.push_back({{"type", std::string(c->typeName())},
                         {"enabled", c->enabled()},
                         {"fields", std::move(fields)}});
    }
    return {{"name", o.name},
            {"path", o.path()},
            {"tag", o.tag},
            {"active", o.activeSelf()},
            {"activeInHierarchy", o.activeInHierarchy()},
            {"position", Json::array({p.x, p.y, p.z})},
            {"components", std::move(comps)}};
}
}  // namespace

std::string valueToJson(const Value& v) {
    // The default dump is strict: strings in the value must be valid UTF-8, or the library throws.
    return toJson(v).dump();
}

std::string dumpScene(Runtime& rt, int indent) {
    Json objects = Json::array();
    // The running scene's objects come first, then the persistent ones, all in one flat array; the
    // tree shows only in each path.
    for (Scene* s : {&rt.scene(), &rt.persistentScene()})
        for (const auto& o : s->objects()) objects.push_back(objectJson(*o));
    Json doc = {{"scene", rt.sceneName()},
                {"index", rt.sceneIndex()},
                {"frame", rt.time.frameCount()},
                {"objects", std::move(objects)}};
    // Bytes that are not valid UTF-8 are replaced here, so one odd name does not abort the whole
    // dump.
    return doc.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace qv
