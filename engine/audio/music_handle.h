#pragma once

#include <memory>

#include "engine/audio/music.h"

namespace torvane {

// The owning holder through which a music track is kept.
class MusicHandle {
public:
    MusicHandle() = default;
    ~MusicHandle() = default;  // the music frees itself and its bytes
    MusicHandle(const MusicHandle&) = delete;
    MusicHandle& operator=(const MusicHandle&) = delete;

    // Replaces the held music by one made from the bytes; on failure keeps what it held.
    bool Load(const SharedBuffer& bytes);

    // Null when none is held.
    Music* music() const { return music_.get(); }

private:
    std::unique_ptr<Music> music_;
};

}  // namespace torvane
