#pragma once

#include "engine/core/shared_buffer.h"
#include "platform/audio_mixer.h"

namespace torvane {

// A music track: a tracker module or, when the bytes are no module, a stream. The bytes are kept alive
// while the channel exists.
class Music {
public:
    Music() = default;
    ~Music() { Free(); }
    Music(const Music&) = delete;
    Music& operator=(const Music&) = delete;

    bool Load(const SharedBuffer& bytes);
    void Free();

    // The output's channel (a module's or a stream's); 0 when none.
    platform::audio::Handle handle() const { return handle_; }

private:
    platform::audio::Handle handle_ = 0;
    SharedBuffer bytes_;
};

}  // namespace torvane
