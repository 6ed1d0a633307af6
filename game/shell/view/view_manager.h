#pragma once

#include <memory>

#include "engine/core/fixed.h"
#include "engine/core/list.h"
#include "platform/handles.h"

namespace torvane {
class Camera;
}

namespace vendrask {

class Transition;

// Decides what each frame shows: the scenes of the listed cameras in list
// order, then the running screen transition over them. Also owns the
// window's cursor. Published as a process-wide singleton while it exists.
class ViewManager {
public:
    // The cursor kinds: the system arrow, and the advanced cursor plain or
    // over a highlighted control.
    static constexpr int kCursorArrow = 0;
    static constexpr int kCursorNormal = 1;
    static constexpr int kCursorHighlight = 2;

    ViewManager();
    virtual ~ViewManager();
    ViewManager(const ViewManager&) = delete;
    ViewManager& operator=(const ViewManager&) = delete;

    static ViewManager* Instance() { return instance_; }

    // Null is ignored; a camera listed twice is drawn twice.
    void AddCamera(torvane::Camera* camera);
    // The first entry holding the camera; nothing when it is not listed.
    void RemoveCamera(torvane::Camera* camera);
    const torvane::List<torvane::Camera*>& GetCameras() const { return cameras_; }

    // Draws one frame over what the back buffer holds; the end of frame's answer.
    bool Render();

    void UpdateTransition(torvane::Fixed dt);
    bool IsTransitionDone() const;
    // Replaces a running transition at once.
    void StartRandomTransition();
    // Null when none runs.
    const Transition* GetTransition() const { return transition_.get(); }

    // Kinds outside 0 to 2 keep the current cursor; either way the window is
    // given the current one.
    void SetCursor(int kind);
    platform::Cursor* GetCursor() const { return cursor_.get(); }

private:
    struct CursorDestroyer {
        void operator()(platform::Cursor* cursor) const;
    };

    static inline ViewManager* instance_ = nullptr;

    torvane::List<torvane::Camera*> cameras_;
    std::unique_ptr<Transition> transition_;
    std::unique_ptr<platform::Cursor, CursorDestroyer> cursor_;
};

// min + (max - min) x a uniform fraction from 0 to 1.0 inclusive, drawn from
// the program's random generator.
torvane::Fixed RandomRange(torvane::Fixed min, torvane::Fixed max);

// Switches the video device between full screen and a window.
void ApplyFullScreen(bool fullScreen);

}  // namespace vendrask
