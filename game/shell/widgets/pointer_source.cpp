/*
 * Maps the mouse through the owner's camera into scene coordinates for the widgets to test
 * against.
 */
#include "game/shell/widgets/pointer_source.h"

#include "engine/app/application.h"
#include "framework/render/scene_renderer.h"

namespace vendrask {

void PointerSource::GetPointerPosition(torvane::FixedVector& out) {
    // Set before the early return, so a missing camera, application or renderer still leaves a
    // defined position.
    out = torvane::FixedVector();
    torvane::Application* application = torvane::Application::Instance();
    torvane::SceneRenderer* renderer = torvane::SceneRenderer::Instance();
    if (!camera_ || !application || !renderer) return;
    torvane::FixedVector mouse;
    application->GetMousePosition(mouse);
    out = renderer->ScreenToScene(camera_, mouse);
}

}  // namespace vendrask
