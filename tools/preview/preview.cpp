/*
 * Draws one scene of a data folder into an image by taking a Stage through a fixed order of
 * mounting, loading, animating, drawing and closing, and stops at the first step that fails.
 */
#include "tools/preview/preview.h"

#include "framework/scene/scene.h"
#include "tools/preview/stage.h"

namespace vendrask::preview {

bool RenderScene(const Request& request, Image* frame, std::string* error) {
    Stage stage(request.data_dir, request.width, request.height);
    if (!stage.IsOpen(error)) return false;
    for (const std::string& pack : request.packs) {
        if (!stage.Mount(pack, error)) return false;
    }
    torvane::Scene* root = stage.Load(request.scene, error);
    if (!root) return false;
    // Without an animation name, request.time has no effect.
    if (!request.animation.empty() && !stage.Animate(*root, request.animation, request.time, error))
        return false;
    if (!stage.Draw(frame, error)) return false;
    return stage.Close(error);
}

}  // namespace vendrask::preview
