#pragma once

#include <memory>

#include "engine/video/texture.h"

namespace torvane {

// The sole owner of a texture while it is built and handed on.
using TexturePtr = std::unique_ptr<Texture>;

}  // namespace torvane
