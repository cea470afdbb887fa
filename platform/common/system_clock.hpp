#pragma once
#include "engine/platform_services.hpp"

namespace qv {

// The machine's own local date and time (time zone and daylight saving included).
class SystemClock : public LocalClock {
public:
    LocalDateTime now() const override;
};

}  // namespace qv
