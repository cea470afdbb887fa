/*
 * Connects the engine's platform services to the browser. Each service method hands a C string or
 * a flag to a small JavaScript function, which calls the matching web API; where sharing, the
 * clipboard or wake locks are missing or refused, nothing is reported back. installPageServices
 * puts the services into the runtime's platform and lets page visibility set its background state.
 */
#include "platform/web/page_services.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace qv {

namespace {
// clang-format off
EM_JS(void, qv_open_tab, (const char* address), {
    // noopener: the outside page gets no handle back into the game's page.
    window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
});

// The hide timer is kept on the element, so a toast shown 1.5 s after another cancels the older
// timer and still gets its full 2 s.
EM_JS(void, qv_toast, (const char* text), {
    let el = document.getElementById("toast");
    if (!el) return;
    el.textContent = UTF8ToString(text);
    el.classList.add("shown");
    clearTimeout(el.hideTimer);
    el.hideTimer = setTimeout(() => el.classList.remove("shown"), 2000);
});

EM_JS(void, qv_share, (const char* text), {
    const t = UTF8ToString(text);
    if (navigator.share) {
        navigator.share({text: t}).catch(() => {});
            } else if (navigator.clipboard) {
        navigator.clipboard.writeText(t).catch(() => {});
    }
});

EM_JS(void, qv_wake, (int on), {
    if (!("wakeLock" in navigator)) return;
    if (on) {
        navigator.wakeLock.request("screen")
            .then((l) => { Module.qvWakeLock = l; })
            .catch(() => {});
            } else if (Module.qvWakeLock) {
        Module.qvWakeLock.release().catch(() => {});
        Module.qvWakeLock = null;
    }
});
// clang-format on

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    static_cast<Runtime*>(user)->global<Platform>().setInBackground(e->hidden != 0);
    return EM_FALSE;
}
}  // namespace

void PageUrlOpener::open(const std::string& address) {
    qv_open_tab(address.c_str());
}
void PageToaster::show(const std::string& text) {
    qv_toast(text.c_str());
}
void PageSharer::share(const std::string& text) {
    qv_share(text.c_str());
}
void PageScreenWake::setKeepAwake(bool on) {
    qv_wake(on ? 1 : 0);
}

void installPageServices(Runtime& rt) {
    Platform& p = platform(rt);
    p.install(std::make_unique<PageUrlOpener>());
    p.install(std::make_unique<PageToaster>());
    p.install(std::make_unique<PageSharer>());
    p.install(std::make_unique<PageScreenWake>());
    // The callback gets &rt back as its user pointer, so the runtime must stay alive while the
    // callback is registered.
    emscripten_set_visibilitychange_callback(&rt, EM_FALSE, onVisibility);
}

}  // namespace qv
