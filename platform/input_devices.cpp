/*
 * Keeps one process-wide record of held keys, mouse motion and buttons, which the input_state
 * functions fill and acquired devices copy out. A device needs its data format before Acquire, and
 * format and cooperative level can change only while it is not acquired. Every device lists itself
 * in the shared state, which lets Released clear the record and take the acquired ones away
 * together.
 */
#include "platform/input_devices.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/input_state.h"
#include "platform/os_window.h"
#include "platform/os_window_internal.h"

namespace platform {

namespace {

struct State {
    uint8_t keys[kKeyboardStateSize] = {};
    MouseState mouse = {};
    std::vector<InputDevice*> devices;  // alive, for the window's deactivation
    const InputDevice* exclusiveMouse = nullptr;
};

// Allocated once and not freed, so a device destroyed late in program exit still finds it.
State& Shared() {
    static auto* state = new State();
    return *state;
}

// Exactly one flag of each pair must be set: 0x05 (exclusive, foreground) passes, while 0x01 lacks
// the second pair and 0x07 has both of the first.
bool ValidLevel(uint32_t flags) {
    const bool exclusive = (flags & kCoopExclusive) != 0;
    const bool shared = (flags & kCoopNonExclusive) != 0;
    const bool foreground = (flags & kCoopForeground) != 0;
    const bool background = (flags & kCoopBackground) != 0;
    return exclusive != shared && foreground != background;
}

void HoldPointer(bool hold) {
    // Where the driver cannot hold the pointer, the device is still exclusive for the window.
    if (EnsureVideo()) SDL_SetRelativeMouseMode(hold ? SDL_TRUE : SDL_FALSE);
}

}  // namespace

namespace input_state {

void KeyChanged(uint8_t deviceCode, bool down) {
    Shared().keys[deviceCode] = down ? 0x80 : 0;
}

void MouseMoved(int32_t dx, int32_t dy) {
    Shared().mouse.x += dx;
    Shared().mouse.y += dy;
}

void WheelTurned(int32_t notches) {
    Shared().mouse.z += notches * 120;
}

void ButtonChanged(int index, bool down) {
    if (index >= 0 && index < 4) Shared().mouse.buttons[index] = down ? 0x80 : 0;
}

void Released() {
    State& state = Shared();
    std::memset(state.keys, 0, sizeof state.keys);
    state.mouse = {};
    for (InputDevice* device : state.devices) {
        // Unacquire leaves the device list alone, so it can be called inside this loop. Background
        // devices are taken away too, and the exclusive mouse lets go of the pointer.
        if (device->IsAcquired()) device->Unacquire();
    }
}

bool MouseHeldExclusively() {
    return Shared().exclusiveMouse != nullptr;
}

}  // namespace input_state

InputDevice::InputDevice(InputDeviceKind kind) : kind_(kind) {
    Shared().devices.push_back(this);
}

InputDevice::~InputDevice() {
    // Must come before the object goes, or exclusiveMouse could be left pointing at it.
    Unacquire();
    auto& devices = Shared().devices;
    devices.erase(std::remove(devices.begin(), devices.end(), this), devices.end());
}

Result InputDevice::SetDataFormat(InputDataFormat format) {
    if (acquired_) return kErrorAcquired;
    // True when both sides say keyboard or neither does, so a mouse takes only the mouse format.
    const bool matches = (format == InputDataFormat::kKeyboard) == (kind_ == InputDeviceKind::kKeyboard);
    if (!matches) return kErrorInvalidArgument;
    formatSet_ = true;
    return kOk;
}

Result InputDevice::SetCooperativeLevel(Window* window, uint32_t flags) {
    if (acquired_) return kErrorAcquired;
    if (!ValidLevel(flags) || ((flags & kCoopForeground) != 0 && window == nullptr))
        return kErrorInvalidArgument;
    window_ = window;
    flags_ = flags;
    return kOk;
}

Result InputDevice::Acquire() {
    if (!formatSet_) return kErrorInvalidArgument;
    if (acquired_) return kNoEffect;
    // Until a level is set flags_ is 0, so this test is skipped and a mouse is acquired without
    // holding the pointer.
    if ((flags_ & kCoopForeground) != 0 && !IsWindowActive(window_)) return kErrorOtherAppHasPriority;
    acquired_ = true;
    if (kind_ == InputDeviceKind::kMouse) {
        MouseState& mouse = Shared().mouse;
        mouse.x = mouse.y = mouse.z = 0;  // motion counts from the moment the device is acquired
        if (flags_ & kCoopExclusive) {
            Shared().exclusiveMouse = this;
            HoldPointer(true);
        }
    }
    return kOk;
}

Result InputDevice::Unacquire() {
    if (!acquired_) return kNoEffect;
    acquired_ = false;
    // Another mouse may have become the exclusive one since, and then the pointer stays held for
    // it.
    if (Shared().exclusiveMouse == this) {
        Shared().exclusiveMouse = nullptr;
        HoldPointer(false);
    }
    return kOk;
}

Result InputDevice::Poll() {
    return acquired_ ? kNoEffect : kErrorNotAcquired;
}

Result InputDevice::GetDeviceState(uint32_t size, void* data) {
    if (!acquired_) return kErrorNotAcquired;
    const uint32_t expected = kind_ == InputDeviceKind::kKeyboard ? kKeyboardStateSize : sizeof(MouseState);
    if (!formatSet_ || size != expected || data == nullptr) return kErrorInvalidArgument;
    State& state = Shared();
    if (kind_ == InputDeviceKind::kKeyboard) {
        std::memcpy(data, state.keys, kKeyboardStateSize);
    } else {
        std::memcpy(data, &state.mouse, sizeof(MouseState));
        // Motion is handed out once: after moves of 3 and 4 a read gives 7 and the next gives 0.
        // Buttons are current levels, so they stay.
        state.mouse.x = state.mouse.y = state.mouse.z = 0;
    }
    return kOk;
}

Result InputSystem::CreateDevice(InputDeviceKind kind, std::unique_ptr<InputDevice>* device) {
    if (device == nullptr) return kErrorPointer;
    *device = std::make_unique<InputDevice>(kind);
    return kOk;
}

Result CreateInputSystem(uint32_t version, std::unique_ptr<InputSystem>* system) {
    if (system == nullptr) return kErrorPointer;
    if (version < kInputVersion) return kErrorOldInputVersion;
    if (version > kInputVersion) return kErrorBetaInputVersion;
    *system = std::make_unique<InputSystem>();
    return kOk;
}

}  // namespace platform
