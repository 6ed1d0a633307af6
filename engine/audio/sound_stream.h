#pragma once

#include "engine/core/shared_buffer.h"
#include "platform/audio_mixer.h"

namespace torvane {

// A sound effect: a stream decoded from file bytes in memory, which it keeps alive while the stream
// exists because the output reads them as it plays.
class SoundStream {
public:
    SoundStream() = default;
    // Frees what is held, so the output never reads bytes that are gone.
    ~SoundStream() { Free(); }
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    bool Load(const SharedBuffer& bytes);
    void Free();

    // The output's channel; 0 when none.
    platform::audio::Handle handle() const { return handle_; }

private:
    platform::audio::Handle handle_ = 0;
    SharedBuffer bytes_;
};

}  // namespace torvane
