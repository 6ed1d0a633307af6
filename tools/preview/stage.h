#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tools/preview/png_image.h"

namespace torvane {
class Animation;
class Application;
class Camera;
class Loader;
class Node;
class Scene;
class SceneKeys;
class SceneRenderer;
class SoundManager;
class UpdateRegistry;
}  // namespace torvane

namespace vendrask::preview {

// A rectangle on the screen in pixels, y downward.
struct ScreenBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

// A headless window with what scenes need around them (the loader on a data
// folder, the scene keys, a sound manager, the scene renderer), in which
// scenes are loaded, changed and drawn one over another, each through its
// camera named "camera", as the game's draw list does.
class Stage {
public:
    // Headless and with the renderer whose pixels are the same on every run,
    // unless the caller chose otherwise.
    Stage(const std::string& data_dir, uint32_t width, uint32_t height);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // False, with the reason, when the window or the loader could not be had.
    bool IsOpen(std::string* error) const;
    bool Mount(const std::string& pack, std::string* error);
    // Loads a scene into a root of its own, drawn after those loaded before it;
    // a scene without camera is seen through an unmoved one. Null on failure.
    torvane::Scene* Load(const std::string& scene, std::string* error);
    // Binds an animation to a node (recursively) and advances it by `seconds`;
    // the stage keeps it.
    bool Animate(torvane::Node& node, const std::string& animation, double seconds, std::string* error);
    // A camera of a tree the caller owns, drawn after the scenes before it.
    void Show(torvane::Camera* camera);
    // Draws everything on the draw list and reads the frame back.
    bool Draw(Image* frame, std::string* error);
    // Where the last draw put a node that draws an image or a text: its
    // picture's or its measured string's rectangle on the screen. False for a
    // node that draws neither, or that has nothing to draw.
    bool DrawnBox(const torvane::Node& node, ScreenBox* box) const;
    // Gives back every resource; false, with the reason, when the loader
    // reports references still held.
    bool Close(std::string* error);

private:
    const torvane::Camera* CameraOf(const torvane::Node& node) const;

    uint32_t width_;
    uint32_t height_;
    std::string error_;
    std::unique_ptr<torvane::Application> application_;
    std::unique_ptr<torvane::UpdateRegistry> registry_;
    std::unique_ptr<torvane::SceneKeys> keys_;
    std::unique_ptr<torvane::Loader> loader_;
    std::unique_ptr<torvane::SoundManager> sounds_;
    std::unique_ptr<torvane::SceneRenderer> renderer_;
    std::vector<std::unique_ptr<torvane::Scene>> scenes_;
    std::vector<std::unique_ptr<torvane::Camera>> unmoved_;
    std::vector<std::unique_ptr<torvane::Animation>> animations_;
    std::vector<torvane::Camera*> draw_list_;
};

}  // namespace vendrask::preview
