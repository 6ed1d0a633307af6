#pragma once

#include "engine/audio/audio_channel.h"

namespace torvane {

// A music track: a tracker module or, when the bytes are no module, a stream.
class Music : public AudioChannel {
public:
    Music() = default;
    ~Music() { Free(); }

    bool Load(const SharedBuffer& bytes);
    void Free();
};

}  // namespace torvane
