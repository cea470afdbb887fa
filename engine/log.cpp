/*
 * Keeps the newest lines up to a limit and passes each new line on to the sink, if one is set,
 * after trimming.
 */
#include "engine/log.hpp"

namespace qv {

void Log::write(std::string_view line) {
    lines_.emplace_back(line);
    while (lines_.size() > keep) lines_.pop_front();
    if (sink_) sink_(line);
}

bool Log::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

int Log::count(std::string_view line) const {
    int n = 0;
    for (const auto& l : lines_) n += l == line;
    return n;
}

}  // namespace qv
