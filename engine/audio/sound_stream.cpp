#include "engine/audio/sound_stream.h"

#include "platform/audio_output.h"

namespace torvane {

bool SoundStream::Load(const SharedBuffer& bytes) {
    Free();
    handle_ = platform::audio::CreateStream(bytes.data(), bytes.empty() ? 0 : bytes.size());
    if (handle_ == 0) return false;
    bytes_ = bytes;
    return true;
}

void SoundStream::Free() {
    if (handle_ == 0) return;
    platform::audio::FreeStream(handle_);
    handle_ = 0;
    bytes_.Release();
}

}  // namespace torvane
