#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio_handle.h"
#include "platform/audio_source.h"

namespace platform::audio {

enum class ChannelKind { kStream, kModule };

// The channel list and its mixing. The owner's thread adds, changes and removes channels while the
// audio thread mixes them; one lock guards the list, and mixing allocates nothing.
class AudioMixer {
public:
    static constexpr int kMaxVolume = 100;
    static constexpr int kMaxPan = 100;

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // A new stopped channel at full volume, centred; never 0.
    Handle Add(std::unique_ptr<AudioSource> source, ChannelKind kind);
    // False when `handle` is no channel of that kind.
    bool Remove(Handle handle, ChannelKind kind);
    void Clear();

    bool SetLooping(Handle handle, bool looping);
    // A playing channel goes on; a stopped one plays from where it stands, or from the start once it
    // has played to its end.
    bool Play(Handle handle);
    bool Stop(Handle handle);
    bool Rewind(Handle handle);
    ChannelState State(Handle handle);
    bool GetAttributes(Handle handle, int* frequency, int* volume, int* pan);
    // Each of volume and pan is set unless it holds the "unchanged" value; out of range refuses the call.
    bool SetAttributes(Handle handle, int volume, int pan);
    // While the output is paused the playing channels stand still and say so.
    void SetOutputPaused(bool paused);

    // Mixes every playing channel into `frames` interleaved stereo 16-bit frames, clipped.
    void Mix(std::int16_t* out, int frames);

    static constexpr int kUnchangedVolume = -1;
    static constexpr int kUnchangedPan = -101;

private:
    struct Channel {
        Handle handle;
        ChannelKind kind;
        std::unique_ptr<AudioSource> source;
        bool playing = false;
        bool ended = false;  // played to its end; the next play starts over
        int volume = kMaxVolume;
        int pan = 0;
    };

    // Frames mixed per pass; fixed buffers keep the mixing thread free of allocation.
    static constexpr int kBlockFrames = 512;

    Channel* Find(Handle handle);
    void MixBlock(std::int16_t* out, int frames);

    std::mutex mutex_;
    std::vector<std::unique_ptr<Channel>> channels_;
    Handle next_handle_ = 1;
    bool output_paused_ = false;
    float sum_[kBlockFrames * 2];
    float scratch_[kBlockFrames * 2];
};

}  // namespace platform::audio
