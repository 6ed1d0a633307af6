#include "platform/audio_output.h"

namespace platform::audio {
bool Start() {
    return true;
}
bool Pause() {
    return true;
}
}  // namespace platform::audio
