#pragma once
// The page's touch, mouse and key events feed the runtime's input, through the same pointer
// rules as the desktop window: touch 0 is the first finger, the mouse is touch 0 while its
// button is down, the arrow keys play swipes, Escape is the back key.
#include "engine/runtime.hpp"

namespace qv {

class PageInput {
public:
    explicit PageInput(Runtime& rt);
    void beforeFrame();  // plays any arrow-key swipe one step
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    struct State;  // what the page's event callbacks reach

private:
    std::unique_ptr<State> state_;
};

}  // namespace qv
