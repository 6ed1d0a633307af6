/*
 * Feeds synthetic focus, motion and button events to a window by its id, then lets the application
 * process them and counts the mouse events it queued. The id has to be read before the first push,
 * and nothing pushed arrives until a pump.
 */
#include "tests/game/play/focused_window.h"

#include "platform/os_test_hooks.h"
#include "tests/engine/app/app_test_support.h"

namespace vendrask::testing {

FocusedWindow::FocusedWindow() {
    platform::test_hooks::ForgetWindowClasses();
    application_.CreateWindow(u"play test", 64, 48, true, nullptr, nullptr);
    id_ = app_test::WindowId(application_);
    app_test::PushWindowEvent(id_, SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
}

FocusedWindow::~FocusedWindow() = default;

void FocusedWindow::Move(int dx, int dy) {
    app_test::PushMotion(id_, 10, 10, dx, dy);
}

void FocusedWindow::Button(uint8_t button, bool down) {
    app_test::PushButton(id_, button, down, 10, 10);
}

int FocusedWindow::Pump() {
    application_.PumpMessages(0);
    int mouse = 0;
    for (const app_test::Seen& seen : app_test::Drain(application_)) {
        // Moves count by type, input events by a code of at most 2, so an input event with code 3
        // adds nothing.
        mouse += seen.type == torvane::kEventMouseMove || (seen.input && seen.code <= 2);
    }
    return mouse;
}

}  // namespace vendrask::testing
