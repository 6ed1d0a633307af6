#pragma once

#include "platform/handles.h"

namespace torvane {

class VideoDevice {
public:
    VideoDevice();
    ~VideoDevice();
    VideoDevice(const VideoDevice&) = delete;
    VideoDevice& operator=(const VideoDevice&) = delete;

    bool Create(platform::Window* window, int width, int height, bool windowed);
};

}  // namespace torvane
