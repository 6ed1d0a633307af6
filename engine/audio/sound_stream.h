#pragma once

#include "engine/audio/audio_channel.h"

namespace torvane {

// A sound effect: a stream decoded from file bytes in memory as it plays.
class SoundStream : public AudioChannel {
public:
    SoundStream() = default;
    // Frees what is held, so the output never reads bytes that are gone.
    ~SoundStream() { Free(); }

    bool Load(const SharedBuffer& bytes);
    void Free();
};

}  // namespace torvane
