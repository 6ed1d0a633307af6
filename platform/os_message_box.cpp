/*
 * Writes each message to standard error, then gives it to the test observer if one is set, or else
 * shows an SDL box where a display seems usable. The observer is asked before the display check,
 * so it gets messages in headless runs too.
 */
#include "platform/os_message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/os_test_hooks.h"
#include "platform/os_text.h"

namespace platform {

namespace {

test_hooks::MessageBoxObserver& Observer() {
    static auto* observer = new test_hooks::MessageBoxObserver();
    return *observer;
}

bool IsHeadlessDriver(const char* driver) {
    return driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

// A box would fail at once or block with nobody to close it.
bool CanShowBox() {
    // Once video is running, the driver in use decides. Before that the environment does: a
    // headless driver named there rules a box out, and otherwise one of the two display variables
    // must be non-empty.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return !IsHeadlessDriver(SDL_GetCurrentVideoDriver());
    if (IsHeadlessDriver(std::getenv("SDL_VIDEODRIVER"))) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && x11[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

}  // namespace

void ShowMessageBox(std::u16string_view caption, std::u16string_view text, BoxIcon icon) {
    const std::string utf8Caption = Utf16ToUtf8(caption);
    const std::string utf8Text = Utf16ToUtf8(text);
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
    // The box blocks until it is closed, so the text is pushed out first.
    std::fflush(stderr);
    if (Observer()) {
        Observer()(std::u16string(caption), std::u16string(text), icon);
        return;
    }
    if (!CanShowBox()) return;
    const uint32_t flags = icon == BoxIcon::kError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING;
    SDL_ShowSimpleMessageBox(flags, utf8Caption.c_str(), utf8Text.c_str(), nullptr);
}

namespace test_hooks {

void SetMessageBoxObserver(MessageBoxObserver observer) {
    Observer() = std::move(observer);
}

}  // namespace test_hooks

}  // namespace platform
