#pragma once

#include <cstdint>

namespace platform::audio {

// A channel of the sound output: a stream or a module; 0 is none.
using Handle = std::uint32_t;

enum class ChannelState { kStopped, kPlaying, kPaused, kStalled };

}  // namespace platform::audio
