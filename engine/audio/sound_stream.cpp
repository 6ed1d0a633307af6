/*
 * Opens a stream over shared bytes and closes it again.
 */
#include "engine/audio/sound_stream.h"

#include "platform/audio_output.h"

namespace torvane {

bool SoundStream::Load(const SharedBuffer& bytes) {
    // Hold would overwrite the old handle, leaving its channel impossible to free.
    Free();
    return Hold(platform::audio::CreateStream(bytes.data(), bytes.empty() ? 0 : bytes.size()), bytes);
}

void SoundStream::Free() {
    if (handle() == 0) return;
    platform::audio::FreeStream(handle());
    Drop();
}

}  // namespace torvane
