#pragma once

#include <string>
#include <utility>

#include "engine/app/input_event.h"
#include "engine/core/fixed_vector.h"
#include "game/shell/widgets/button_listener.h"
#include "game/shell/widgets/control.h"
#include "game/shell/widgets/pointer_source.h"

namespace vendrask::testing {

// A pointer held wherever the test puts it, in scene units.
class FixedPointer : public PointerSource {
public:
    void GetPointerPosition(torvane::FixedVector& out) override { out = position; }
    void Set(double x, double y) { position = {torvane::Fixed(x), torvane::Fixed(y)}; }

    torvane::FixedVector position;
};

// Writes "press", "high" or "unhigh" for each call, and keeps the control
// of the last one.
class RecordingListener : public ButtonListener {
public:
    void OnPress(Control* control) override { Log("press", control); }
    void OnHighlight(Control* control) override { Log("high", control); }
    void OnUnhighlight(Control* control) override { Log("unhigh", control); }
    // The log so far, emptied.
    std::string Take() { return std::exchange(log, std::string()); }

    std::string log;
    Control* last = nullptr;

private:
    void Log(const char* what, Control* control) {
        if (!log.empty()) log += ", ";
        log += what;
        last = control;
    }
};

inline torvane::EventPtr MouseButton(uint32_t type, uint32_t code) {
    return torvane::EventPtr(
        new torvane::InputEvent(type, torvane::Fixed(), torvane::Fixed(), code, u"", false));
}

inline torvane::EventPtr Key(uint32_t type, uint32_t code) {
    return torvane::EventPtr(new torvane::InputEvent(type, code, u"a", false));
}

inline torvane::EventPtr MouseMove() {
    return torvane::EventPtr(
        new torvane::Event(torvane::kEventMouseMove, torvane::Fixed(), torvane::Fixed()));
}

}  // namespace vendrask::testing
