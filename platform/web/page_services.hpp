#pragma once
// Platform services on a web page: addresses in a new tab, the page's share sheet, a screen
// wake lock, a toast line over the canvas, and the page's visibility as the app's background.
#include "engine/platform_services.hpp"

namespace qv {

class PageUrlOpener : public UrlOpener {
public:
    void open(const std::string& address) override;
};

class PageToaster : public Toaster {
public:
    void show(const std::string& text) override;
};

class PageSharer : public Sharer {
public:
    void share(const std::string& text) override;
};

class PageScreenWake : public ScreenWake {
public:
    void setKeepAwake(bool on) override;
};

// Installs the page's services into the runtime's platform and follows the page's visibility.
void installPageServices(Runtime& rt);

}  // namespace qv
