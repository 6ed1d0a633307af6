#pragma once

#include "engine/core/shared_ptr.h"
#include "engine/video/texture.h"

namespace torvane {

// A reference-counted owner of one texture: the last holder destroys it.
using SharedTexture = SharedPtr<Texture>;

}  // namespace torvane
