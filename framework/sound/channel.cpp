/*
 * Converts between levels of 0 to 255 and the output's percent scale, and turns its channel states
 * into plain numbers. Each setter changes one attribute and passes the "unchanged" markers for the
 * others, so volume and pan can be set independently.
 */
#include "framework/sound/channel.h"

#include "platform/audio_output.h"

namespace torvane {

namespace audio = platform::audio;

int32_t GetChannelState(const AudioChannel* channel) {
    if (channel == nullptr) return 1;
    switch (audio::GetState(channel->handle())) {
        case audio::ChannelState::kStopped:
            return 1;
        case audio::ChannelState::kPlaying:
            return 2;
        case audio::ChannelState::kPaused:
            return 3;
        default:
            return 0;
    }
}

uint32_t GetChannelVolume(const AudioChannel* channel) {
    int volume = 0;
    if (channel == nullptr || !audio::GetAttributes(channel->handle(), nullptr, &volume, nullptr)) return 0;
    // Both conversions drop the fraction: level 128 is stored as 12800 / 255 = 50 and read back as
    // 12750 / 100 = 127.
    return static_cast<uint32_t>(volume) * 255u / 100u;
}

bool SetChannelVolume(const AudioChannel* channel, int64_t level) {
    if (channel == nullptr) return false;
    return audio::SetAttributes(channel->handle(), audio::kUnchangedFrequency,
                                static_cast<int>(level * 100 / 255), audio::kUnchangedPan);
}

bool SetChannelPan(const AudioChannel* channel, int64_t level) {
    if (channel == nullptr) return false;
    // The division truncates towards zero, so left and right stay symmetric: -128 gives -50 and
    // 128 gives 50.
    return audio::SetAttributes(channel->handle(), audio::kUnchangedFrequency, audio::kUnchangedVolume,
                                static_cast<int>(level * 100 / 255));
}

bool SetChannelLooping(const AudioChannel* channel, bool looping) {
    return channel != nullptr && audio::SetFlags(channel->handle(), looping ? audio::kFlagLoop : 0u);
}

}  // namespace torvane
