/*
 * Captures the back buffer once at construction and gives the derived effects the screen size to
 * cut it by.
 */
#include "game/shell/view/transition.h"

#include "engine/video/video_device.h"
#include "game/shell/data/constants.h"

namespace vendrask {

Transition::Transition() {
    if (torvane::VideoDevice* device = torvane::VideoDevice::Instance()) picture_ = device->CopyBackBuffer();
}

Transition::~Transition() = default;

int32_t Transition::ScreenWidth() {
    const Constants* constants = Constants::Instance();
    // Zero lets the derived constructors run on, with pieces of no size.
    return constants ? constants->ScreenWidth : 0;
}

int32_t Transition::ScreenHeight() {
    const Constants* constants = Constants::Instance();
    return constants ? constants->ScreenHeight : 0;
}

}  // namespace vendrask
