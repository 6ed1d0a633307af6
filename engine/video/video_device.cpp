#include "engine/video/video_device.h"

namespace torvane {

VideoDevice::VideoDevice() = default;
VideoDevice::~VideoDevice() = default;

bool VideoDevice::Create(platform::Window*, int, int, bool) { return true; }

}  // namespace torvane
