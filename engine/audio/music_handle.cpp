/*
 * Builds the new track before touching the old one, which the move assignment destroys only on
 * success.
 */
#include "engine/audio/music_handle.h"

#include "engine/audio/audio.h"

namespace torvane {

bool MusicHandle::Load(const SharedBuffer& bytes) {
    std::unique_ptr<Music> music = Audio::CreateMusic(bytes);
    if (music == nullptr) return false;
    music_ = std::move(music);
    return true;
}

}  // namespace torvane
