#pragma once
// The process's ad manager (made on demand by whichever scene starts first) and the level's ad
// display component, with this build's ad identifiers and outbound links.
#include <string>

#include "engine/scene.hpp"

namespace qv {

class AdsDisplll;

struct OutboundLinks {
    std::string storePage;
    std::string developerPage;
    std::string videoChannel;
    std::string secondVideoChannel;
    std::string privacyPage;
};
OutboundLinks outboundLinks();

// Adds "AdsManager" (the ad manager, its facade and the banner backgrounds) to the scene being
// built unless one already lives in the process.
void ensureAdsManager(SceneBuild& build);

// The ad display component on the level manager's object, with the links set.
AdsDisplll& addAdsDisplay(GameObject& gameManager);

}  // namespace qv
