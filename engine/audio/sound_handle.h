#pragma once

#include <memory>

#include "engine/audio/sound_stream.h"

namespace torvane {

// The owning holder through which a sound effect is kept.
class SoundHandle {
public:
    SoundHandle() = default;
    ~SoundHandle() = default;  // the stream frees itself and its bytes
    SoundHandle(const SoundHandle&) = delete;
    SoundHandle& operator=(const SoundHandle&) = delete;

    // Replaces the held stream by one made from the bytes; on failure keeps what it held.
    bool Load(const SharedBuffer& bytes);

    // Null when none is held.
    SoundStream* stream() const { return stream_.get(); }

private:
    std::unique_ptr<SoundStream> stream_;
};

}  // namespace torvane
