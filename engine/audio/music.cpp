#include "engine/audio/music.h"

#include "platform/audio_output.h"

namespace torvane {

bool Music::Load(const SharedBuffer& bytes) {
    Free();
    const std::size_t size = bytes.empty() ? 0 : bytes.size();
    platform::audio::Handle handle = platform::audio::LoadModule(bytes.data(), size);
    if (handle == 0) handle = platform::audio::CreateStream(bytes.data(), size);
    return Hold(handle, bytes);
}

void Music::Free() {
    if (handle() == 0) return;
    // A track that loaded as a stream is refused as a module.
    if (!platform::audio::FreeModule(handle())) platform::audio::FreeStream(handle());
    Drop();
}

}  // namespace torvane
