#pragma once

namespace platform::audio {
// Resume and pause the whole sound output.
bool Start();
bool Pause();
}  // namespace platform::audio
