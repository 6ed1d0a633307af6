#pragma once

#include <string>

#include "engine/audio/audio_channel.h"
#include "platform/audio_output.h"
#include "tests/support/audio_fixtures.h"

// What the sound tests read back from the output, and their file bytes as text
// for the data folder.
namespace channel_probe {

inline std::string Text(const test_audio::Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// The output's own 0 to 100 volume of a channel.
inline int OutputVolume(const torvane::AudioChannel* channel) {
    int volume = -1;
    platform::audio::GetAttributes(channel->handle(), nullptr, &volume, nullptr);
    return volume;
}

inline int OutputPan(const torvane::AudioChannel* channel) {
    int pan = -999;
    platform::audio::GetAttributes(channel->handle(), nullptr, nullptr, &pan);
    return pan;
}

}  // namespace channel_probe
