#pragma once

#include <cstdint>

#include "engine/app/application.h"

namespace vendrask::testing {

// A headless game window that has the focus, so that its keyboard and mouse
// can be read (torvane::Input::Instance is its input). Motion and buttons
// pushed here reach Input::ReadMouse after the next Pump.
class FocusedWindow {
public:
    FocusedWindow();
    ~FocusedWindow();
    FocusedWindow(const FocusedWindow&) = delete;
    FocusedWindow& operator=(const FocusedWindow&) = delete;

    void Move(int dx, int dy);
    // 1 is the left button, 3 the right one.
    void Button(uint8_t button, bool down);
    // Hands what was pushed to the window; returns how many mouse messages
    // it queued as events (none while the mouse is held exclusively).
    int Pump();

private:
    torvane::Application application_{nullptr};
    uint32_t id_ = 0;
};

}  // namespace vendrask::testing
