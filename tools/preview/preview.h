#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/preview/png_image.h"

namespace vendrask::preview {

// One scene of a data folder, drawn once.
struct Request {
    std::string data_dir;            // the loader's root, without trailing separator
    std::string scene;               // the scene file, relative to the data folder
    std::vector<std::string> packs;  // archives of the data folder to mount, in order
    std::string animation;           // an animation file to bind to the scene, or none
    double time = 0.0;               // seconds the animation is advanced by before drawing
    uint32_t width = 800;
    uint32_t height = 600;
};

// Opens a headless window of the request's size, loads the scene through the
// loader into a scene root, draws it through its camera named "camera" (an
// unmoved camera when it has none) and reads the frame back. False, with a
// reason, when the scene or an archive does not load or nothing can be drawn.
bool RenderScene(const Request& request, Image* frame, std::string* error);

}  // namespace vendrask::preview
