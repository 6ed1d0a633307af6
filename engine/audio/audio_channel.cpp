/*
 * Stores and clears a channel's handle and bytes; Hold overwrites without freeing, so each derived
 * Load calls Free first.
 */
#include "engine/audio/audio_channel.h"

namespace torvane {

bool AudioChannel::Hold(platform::audio::Handle handle, const SharedBuffer& bytes) {
    handle_ = handle;
    if (handle == 0) return false;
    bytes_ = bytes;
    return true;
}

void AudioChannel::Drop() {
    handle_ = 0;
    bytes_.Release();
}

}  // namespace torvane
