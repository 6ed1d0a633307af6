#pragma once

#include <cstdint>

#include "engine/audio/audio_channel.h"

namespace torvane {

// The channel queries and settings of the sound manager and the sound node,
// on a sound's or a music's output channel. Levels are 0 to 255; the output
// keeps volume on a 0 to 100 scale, so a level read back can come out lower
// than the one set. A null channel is a stopped one and takes no settings.

// 0 stalled, 1 stopped, 2 playing, 3 paused; only 2 counts as playing.
int32_t GetChannelState(const AudioChannel* channel);
uint32_t GetChannelVolume(const AudioChannel* channel);
bool SetChannelVolume(const AudioChannel* channel, int64_t level);
// Level -255 (left) to 255 (right).
bool SetChannelPan(const AudioChannel* channel, int64_t level);
// Sets or clears the loop flag, so that a play without it does not loop.
bool SetChannelLooping(const AudioChannel* channel, bool looping);

inline constexpr int32_t kChannelPlaying = 2;

}  // namespace torvane
