#pragma once

#include <cstdio>
#include <string>

#include "engine/video/matrix.h"
#include "framework/scene/node.h"
#include "framework/scene/scene.h"
#include "framework/scene/scene_keys.h"
#include "game/shell/events/event_dispatcher.h"
#include "tests/framework/framework_test_env.h"
#include "tests/game/shell/widgets/widget_test_support.h"

namespace vendrask::testing {

// An animation file with one fixed track on the node it is bound to (or on
// the named target), running linearly from `from` to `to` in `duration`
// seconds.
inline std::string LinearAnimation(const char* param, double from, double to, double duration,
                                   const char* target = "") {
    char text[512];
    std::snprintf(text, sizeof text,
                  "<anim><fixed_type><PrimitiveAnimation Target=\"%s\" Param=\"%s\"><Envelope><Keys>"
                  "<Key Time=\"0\" Value=\"%g\" Linear=\"%g\"/><Key Time=\"%g\" Value=\"%g\"/>"
                  "</Keys></Envelope></PrimitiveAnimation></fixed_type></anim>",
                  target, param, from, (to - from) / duration, duration, to);
    return text;
}

// The framework's singletons, the event dispatcher, a fixed pointer, a
// recording listener and a scene to hang widget nodes on.
class WidgetTest : public torvane::testing::FrameworkTest {
protected:
    ~WidgetTest() override { root_.DeleteChildren(); }

    // A node under the root whose world position is (x, y).
    torvane::Node* MakeNode(const char* name, double x, double y) {
        torvane::Node* node = new torvane::Node(torvane::WString(name), &root_);
        Place(node, x, y);
        return node;
    }
    static void Place(torvane::Node* node, double x, double y) {
        node->SetFixed(torvane::Key(torvane::SceneKey::Xpos), torvane::Fixed(x));
        node->SetFixed(torvane::Key(torvane::SceneKey::Ypos), torvane::Fixed(y));
        node->UpdateWorldMatrix(torvane::Matrix());
    }
    static torvane::Fixed Get(torvane::Node* node, torvane::SceneKey key) {
        torvane::Fixed value;
        node->GetFixed(torvane::Key(key), value);
        return value;
    }

    EventDispatcher dispatcher_;
    FixedPointer pointer_;
    RecordingListener listener_;
    torvane::Scene root_{torvane::WString("root")};
};

}  // namespace vendrask::testing
