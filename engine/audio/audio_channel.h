#pragma once

#include "engine/core/shared_buffer.h"
#include "platform/audio_handle.h"

namespace torvane {

// What a sound effect or a music track holds: the output's channel and the file bytes it reads from
// memory, kept alive exactly as long as the channel.
class AudioChannel {
public:
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // 0 when none.
    platform::audio::Handle handle() const { return handle_; }

protected:
    AudioChannel() = default;
    ~AudioChannel() = default;

    // Holds `handle` and a reference to the bytes, unless the handle is 0; says whether it held them.
    bool Hold(platform::audio::Handle handle, const SharedBuffer& bytes);
    // Lets go of the handle and then of the bytes. Call it only once the output has freed the
    // channel: until then the mixing thread may still be reading the bytes.
    void Drop();

private:
    platform::audio::Handle handle_ = 0;
    SharedBuffer bytes_;
};

}  // namespace torvane
