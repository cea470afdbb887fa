#pragma once
// The ad manager's shared instance: made in the first scene, kept for the whole process.
// Callers reach it by operation name, so they work (and do nothing) before one exists.
#include <string>
#include <vector>

#include "engine/runtime.hpp"

namespace qv {

struct adsManagerStatics {
    Handle<Component> Instance;
    bool gameStartedLogged = false;       // the start-of-game event is due once per process
    std::vector<std::string> heldEvents;  // logged before the privacy notice was accepted
};

inline void callAdsManager(Runtime& rt, std::string_view op, const Value& arg = {}) {
    if (Component* ads = rt.global<adsManagerStatics>().Instance.get()) ads->call(op, arg);
}

}  // namespace qv
