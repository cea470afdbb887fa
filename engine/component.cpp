/*
 * Passes a component's timers, sequences and enabled changes to the runtime reached through its
 * object, and reads, writes or calls its members by name through its schema. Scheduling needs an
 * owning object, since runtime() dereferences object_ unchecked. A name the schema lacks yields an
 * empty value or false.
 */
#include "engine/component.hpp"

#include "engine/object.hpp"
#include "engine/runtime.hpp"

namespace qv {

Transform& Component::transform() const {
    return object_->transform();
}
Runtime& Component::runtime() const {
    return object_->runtime();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is stored first, so the refresh sees the new state; without an object only the flag
    // changes.
    if (object_) runtime().refreshComponent(*this);
}

void Component::schedule(std::string_view op, float delay) {
    runtime().schedule(*this, op, delay, 0, false);
}

void Component::scheduleRepeating(std::string_view op, float delay, float interval) {
    runtime().schedule(*this, op, delay, interval, true);
}

void Component::cancelScheduled() {
    runtime().cancelScheduled(*this);
}

void Component::cancelScheduled(std::string_view op) {
    runtime().cancelScheduled(*this, op);
}

bool Component::isScheduled(std::string_view op) const {
    return runtime().isScheduled(*this, op);
}

void Component::startSequence(Sequence sequence) {
    runtime().startSequence(*this, std::move(sequence));
}

Value Component::get(std::string_view field) const {
    const FieldDesc* f = schema().field(field);
    return f ? f->get(*this) : Value{};
}

bool Component::set(std::string_view field, const Value& v) {
    const FieldDesc* f = schema().field(field);
    // False covers an unknown name, a field without a setter and a setter that returns false.
    return f && f->set && f->set(*this, v);
}

bool Component::call(std::string_view op, const Value& arg) {
    const OpDesc* o = schema().op(op);
    if (!o) return false;
    o->call(*this, arg);
    // True means only that the operation was found and called.
    return true;
}

const FieldDesc* Schema::field(std::string_view name) const {
    for (const auto& f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

const OpDesc* Schema::op(std::string_view name) const {
    for (const auto& o : ops)
        if (o.name == name) return &o;
    return nullptr;
}

bool valueToNumber(const Value& v, double& out) {
    // The comma assigns out, then returns true; other types leave out untouched.
    if (auto p = v.as<int>()) return out = *p, true;
    if (auto p = v.as<float>()) return out = *p, true;
    if (auto p = v.as<bool>()) return out = *p ? 1 : 0, true;
    return false;
}

}  // namespace qv
