#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/app/event.h"
#include "engine/audio/audio.h"
#include "engine/core/fixed_vector.h"
#include "engine/core/wstring.h"
#include "engine/input/input.h"
#include "engine/video/video_device.h"
#include "platform/handles.h"
#include "platform/os_window.h"

namespace torvane {

// The one application object: the main window, its message pump and event queue, the device
// objects, the single-instance guard, and the fatal error box. Published in a process-wide
// pointer from construction to destruction.
class Application {
public:
    explicit Application(void* instance);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* Instance() { return instance_; }

    // True when another process (or an earlier call) holds the named mutex; name may be null.
    bool IsAlreadyRunning(const char16_t* name);
    void CloseMutex();

    // The program's folder, with its trailing separator.
    void GetExeFolder(WString& out);
    void SetWorkingFolder(WString* out);
    void GetCommandLine(WString& out);

    // Windowed only when asked and the desktop is larger than the client size both ways; also
    // creates the video device, the sound output and the input devices. icon and cursor may be null.
    void CreateWindow(const char16_t* title, int32_t width, int32_t height, bool windowed,
                      platform::Icon** icon, platform::Cursor** cursor);
    void SetWindowStyle(bool windowed);

    // Dispatches the waiting messages, waiting up to timeout ms for the first; true when any was dispatched.
    bool PumpMessages(uint32_t timeout);

    bool SetCursor(platform::Cursor* cursor);
    // In client pixels; negative left of or above the client area.
    void GetMousePosition(FixedVector& out);

    // Shows the system's text for a last-error code and ends the process with -1.
    [[noreturn]] static void FatalError(uint32_t code);

    static intptr_t WindowProc(platform::Window* window, uint32_t message, uintptr_t wparam, intptr_t lparam);

    // The window events in arrival order; the game takes them off the front.
    std::deque<EventPtr>& Events() { return events_; }

    platform::Window* GetWindow() const { return window_; }
    VideoDevice& GetVideoDevice() { return video_; }
    Audio& GetAudio() { return audio_; }
    Input& GetInput() { return input_; }

private:
    struct MutexCloser {
        void operator()(platform::Mutex* mutex) const;
    };

    static Application* instance_;
    static Application* attached_;  // the window procedure's application, set by its creation

    void OnKey(uint32_t message, uintptr_t virtualKey, intptr_t keyData);
    void OnMouseMove(uintptr_t keyState, intptr_t position);
    void OnMouseButton(uint32_t message, uintptr_t keyState, intptr_t position);
    void Queue(std::unique_ptr<Event> event);

    void* instance_handle_;
    platform::Window* window_ = nullptr;
    platform::Rect saved_rect_{};
    VideoDevice video_;
    Audio audio_;
    Input input_;
    std::deque<EventPtr> events_;
    std::unique_ptr<platform::Mutex, MutexCloser> mutex_;
};

}  // namespace torvane
