/*
 * Passes a message, unchanged, to the platform's toast service.
 */
#include "game/ads/ShowToast.hpp"

#include "engine/platform_services.hpp"

namespace qv {

void ShowToast::showToastMessage(Runtime& rt, const std::string& toastMsg) {
    platform(rt).toast(toastMsg);
}

}  // namespace qv
