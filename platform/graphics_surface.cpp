/*
 * Copies a surface's stored description out, rejecting a null destination.
 */
#include "platform/graphics_surface.h"

namespace platform::gfx {

Result Surface::GetDesc(SurfaceDesc* desc) const {
    if (!desc) return kErrorInvalidCall;
    *desc = desc_;
    return kOk;
}

}  // namespace platform::gfx
