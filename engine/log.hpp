#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace qv {

// Plain text lines, no levels. The latest lines stay readable for tests and tools.
class Log {
public:
    void write(std::string_view line);
    void setSink(std::function<void(std::string_view)> sink) { sink_ = std::move(sink); }
    const std::deque<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const;  // some kept line contains the text
    int count(std::string_view line) const;      // kept lines equal to it
    void clear() { lines_.clear(); }

    size_t keep = 20000;

private:
    std::deque<std::string> lines_;
    std::function<void(std::string_view)> sink_;
};

}  // namespace qv
