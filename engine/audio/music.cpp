#include "engine/audio/music.h"

#include "platform/audio_output.h"

namespace torvane {

bool Music::Load(const SharedBuffer& bytes) {
    Free();
    const std::size_t size = bytes.empty() ? 0 : bytes.size();
    handle_ = platform::audio::LoadModule(bytes.data(), size);
    if (handle_ == 0) handle_ = platform::audio::CreateStream(bytes.data(), size);
    if (handle_ == 0) return false;
    bytes_ = bytes;
    return true;
}

void Music::Free() {
    if (handle_ == 0) return;
    // A track that loaded as a stream is refused as a module.
    if (!platform::audio::FreeModule(handle_)) platform::audio::FreeStream(handle_);
    handle_ = 0;
    bytes_.Release();
}

}  // namespace torvane
