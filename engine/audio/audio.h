#pragma once

#include "platform/handles.h"

namespace torvane {

class Audio {
public:
    Audio();
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool Init(platform::Window* window);
};

}  // namespace torvane
