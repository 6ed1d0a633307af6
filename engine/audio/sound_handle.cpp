/*
 * Creates the new stream first, so a failed load leaves the old one held; replacing it frees its
 * channel.
 */
#include "engine/audio/sound_handle.h"

#include "engine/audio/audio.h"

namespace torvane {

bool SoundHandle::Load(const SharedBuffer& bytes) {
    std::unique_ptr<SoundStream> stream = Audio::CreateSound(bytes);
    if (stream == nullptr) return false;
    stream_ = std::move(stream);
    return true;
}

}  // namespace torvane
