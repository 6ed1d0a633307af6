#pragma once

#include <cstdint>
#include <memory>

#include "platform/handles.h"
#include "platform/result_codes.h"

namespace platform {

// Version of the input interface callers ask for.
constexpr uint32_t kInputVersion = 0x0800;

// Cooperative levels.
constexpr uint32_t kCoopExclusive = 0x01;
constexpr uint32_t kCoopNonExclusive = 0x02;
constexpr uint32_t kCoopForeground = 0x04;
constexpr uint32_t kCoopBackground = 0x08;

enum class InputDeviceKind { kKeyboard, kMouse };
enum class InputDataFormat { kKeyboard, kMouse };

// The mouse's state: motion since the last read, then four buttons (high bit for pressed).
struct MouseState {
    int32_t x;
    int32_t y;
    int32_t z;  // the wheel, 120 per notch
    uint8_t buttons[4];
};
static_assert(sizeof(MouseState) == 16);

constexpr uint32_t kKeyboardStateSize = 256;

// One keyboard or mouse. Acquiring a foreground device needs its window to be active; the
// window's deactivation takes the device away. An exclusive mouse hides and holds the pointer.
class InputDevice {
public:
    explicit InputDevice(InputDeviceKind kind);
    ~InputDevice();
    InputDevice(const InputDevice&) = delete;
    InputDevice& operator=(const InputDevice&) = delete;

    Result SetDataFormat(InputDataFormat format);
    Result SetCooperativeLevel(Window* window, uint32_t flags);
    Result Acquire();
    Result Unacquire();
    Result Poll();
    // size must be kKeyboardStateSize for the keyboard, sizeof(MouseState) for the mouse.
    Result GetDeviceState(uint32_t size, void* data);

    bool IsAcquired() const { return acquired_; }

private:
    InputDeviceKind kind_;
    bool formatSet_ = false;
    Window* window_ = nullptr;
    uint32_t flags_ = 0;
    bool acquired_ = false;
};

class InputSystem {
public:
    Result CreateDevice(InputDeviceKind kind, std::unique_ptr<InputDevice>* device);
};

// kErrorOldInputVersion / kErrorBetaInputVersion for versions other than kInputVersion.
Result CreateInputSystem(uint32_t version, std::unique_ptr<InputSystem>* system);

}  // namespace platform
