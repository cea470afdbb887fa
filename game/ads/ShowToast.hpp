#pragma once
// A short toast from the operating system. The platform's toast service puts it on its own
// user-interface thread (a phone's toast, the web page's toast); headless, it is recorded.
#include <string>

#include "engine/runtime.hpp"

namespace qv {

class ShowToast {
public:
    static void showToastMessage(Runtime& rt, const std::string& toastMsg);
};

}  // namespace qv
