#pragma once

#include <cstdint>
#include <memory>

#include "platform/handles.h"
#include "platform/input_devices.h"

namespace torvane {

// The system keyboard and mouse, read as whole states once a frame. Published in a process-wide
// pointer from construction to destruction.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input* Instance() { return instance_; }

    // Opens both devices, shared and for the foreground only, and acquires them.
    bool Create(void* instance, platform::Window* window);
    bool Acquire();
    bool Unacquire();

    // False, with the buffer untouched, while the device cannot be read; such a read starts
    // re-acquiring it.
    bool ReadKeyboard(uint8_t state[platform::kKeyboardStateSize]);
    bool ReadMouse(platform::MouseState* state);

    // Exclusive use hides and holds the pointer.
    bool SetMouseExclusive(bool exclusive);

    static bool IsAltF4(const uint8_t state[platform::kKeyboardStateSize]);

private:
    static Input* instance_;

    static void Reacquire(platform::InputDevice& device);

    void* instance_handle_ = nullptr;
    platform::Window* window_ = nullptr;
    std::unique_ptr<platform::InputSystem> system_;
    std::unique_ptr<platform::InputDevice> keyboard_;
    std::unique_ptr<platform::InputDevice> mouse_;
};

}  // namespace torvane
