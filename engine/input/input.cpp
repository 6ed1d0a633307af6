/*
 * Opens the keyboard and the mouse and reads the current state of each on request. Create must
 * succeed before the reads are of use, and it keeps the window because a later change of the
 * mouse's cooperative level needs it again. A read polls the device first; when the poll fails,
 * the device is acquired again and that read reports false, so fresh data comes with a later call.
 */
#include "engine/input/input.h"

#include "engine/app/show_directx_error.h"
#include "platform/keys.h"
#include "platform/os_time.h"

namespace torvane {

using platform::Failed;
using platform::Result;
using platform::Succeeded;

Input* Input::instance_ = nullptr;

Input::Input() {
    instance_ = this;
}

Input::~Input() {
    // A newer Input may have taken over the pointer, and that one must stay published.
    if (instance_ == this) instance_ = nullptr;
}

bool Input::Create(void* instance, platform::Window* window) {
    instance_handle_ = instance;
    window_ = window;
    constexpr uint32_t kShared = platform::kCoopNonExclusive | platform::kCoopForeground;

    Result result = platform::CreateInputSystem(platform::kInputVersion, &system_);
    if (Failed(result)) {
        ShowDirectXError(result, u"Can't create a DirectInput object.");
        return false;
    }
    result = system_->CreateDevice(platform::InputDeviceKind::kKeyboard, &keyboard_);
    if (Failed(result)) {
        ShowDirectXError(result, u"Can't create a DirectInput keyboard device.");
        return false;
    }
    if (Failed(keyboard_->SetDataFormat(platform::InputDataFormat::kKeyboard))) return false;
    if (Failed(keyboard_->SetCooperativeLevel(window, kShared))) return false;

    result = system_->CreateDevice(platform::InputDeviceKind::kMouse, &mouse_);
    if (Failed(result)) {
        ShowDirectXError(result, u"Can't create a DirectInput mouse device.");
        return false;
    }
    if (Failed(mouse_->SetDataFormat(platform::InputDataFormat::kMouse))) return false;
    if (Failed(mouse_->SetCooperativeLevel(window, kShared))) return false;

    // The result is not passed on: a device that cannot be acquired yet is retried by the read
    // functions.
    Acquire();
    return true;
}

bool Input::Acquire() {
    // A keyboard failure returns before the mouse is tried; a device not created is skipped.
    if (keyboard_ && Failed(keyboard_->Acquire())) return false;
    if (mouse_ && Failed(mouse_->Acquire())) return false;
    return true;
}

bool Input::Unacquire() {
    if (keyboard_ && Failed(keyboard_->Unacquire())) return false;
    if (mouse_ && Failed(mouse_->Unacquire())) return false;
    return true;
}

// Blocks the caller in steps of 10 ms for as long as the device reports its input lost; success or
// another error ends the wait.
void Input::Reacquire(platform::InputDevice& device) {
    while (device.Acquire() == platform::kErrorInputLost) platform::Sleep(10);
}

bool Input::ReadKeyboard(uint8_t state[platform::kKeyboardStateSize]) {
    if (!keyboard_) return false;
    if (Succeeded(keyboard_->Poll())) {
        return Succeeded(keyboard_->GetDeviceState(platform::kKeyboardStateSize, state));
    }
    Reacquire(*keyboard_);
    return false;
}

bool Input::ReadMouse(platform::MouseState* state) {
    if (!mouse_) return false;
    if (Succeeded(mouse_->Poll()))
        return Succeeded(mouse_->GetDeviceState(sizeof(platform::MouseState), state));
    Reacquire(*mouse_);
    return false;
}

bool Input::SetMouseExclusive(bool exclusive) {
    if (!mouse_) return false;
    // DirectInput refuses a new cooperative level while the device is acquired, hence the release
    // first and the acquire last.
    if (Failed(mouse_->Unacquire())) return false;
    const uint32_t level =
        (exclusive ? platform::kCoopExclusive : platform::kCoopNonExclusive) | platform::kCoopForeground;
    if (Failed(mouse_->SetCooperativeLevel(window_, level))) return false;
    return Succeeded(mouse_->Acquire());
}

bool Input::IsAltF4(const uint8_t state[platform::kKeyboardStateSize]) {
    // The high bit of a key's byte is set while the key is down.
    const bool f4 = (state[platform::kDikF4] & 0x80) != 0;
    const bool alt =
        (state[platform::kDikLeftAlt] & 0x80) != 0 || (state[platform::kDikRightAlt] & 0x80) != 0;
    return f4 && alt;
}

}  // namespace torvane
