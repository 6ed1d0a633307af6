/*
 * Keeps the list of channels and mixes the playing ones into 16-bit stereo. Control calls find a
 * channel by its handle and change its state; Mix reads each playing source in blocks, adds it to
 * a float sum and clips the result. Both sides hold the same mutex, so a change falls between two
 * Mix calls, never inside one. Find and MixBlock take no lock themselves and need the caller to
 * hold it.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <cstring>

namespace platform::audio {

namespace {
// Branch-free so that the loop over a block vectorises.
std::int16_t Clip(float v) {
    float s = v * 32768.0f;
    // NaN is the one value that differs from itself, so this turns it into silence.
    s = s == s ? s : 0.0f;  // a broken decode must not reach the output as noise
    // Full scale is uneven: an input of 1.0 becomes 32768, one more than 16 bits hold, while -1.0
    // fits exactly.
    s = s < 32767.0f ? s : 32767.0f;
    s = s > -32768.0f ? s : -32768.0f;
    // Adding and removing 1.5 * 2^23 rounds to the nearest integer (ties to even) without a library call.
    constexpr float kRound = 12582912.0f;
    // Between 2^23 and 2^24 neighbouring floats are 1 apart, so the addition drops the fraction:
    // 100.6 comes out as 101. A build that lets the compiler reassociate float arithmetic could
    // cancel the two steps and lose the rounding.
    return static_cast<std::int16_t>((s + kRound) - kRound);
}
}  // namespace

Handle AudioMixer::Add(std::unique_ptr<AudioSource> source, ChannelKind kind) {
    auto channel = std::make_unique<Channel>();
    channel->kind = kind;
    channel->source = std::move(source);
    std::lock_guard<std::mutex> lock(mutex_);
    // Skip 0 (no handle) and any value still in use after the counter wraps.
    do {
        channel->handle = next_handle_++;
    } while (channel->handle == 0 || Find(channel->handle) != nullptr);
    Handle handle = channel->handle;
    channels_.push_back(std::move(channel));
    return handle;
}

AudioMixer::Channel* AudioMixer::Find(Handle handle) {
    for (auto& c : channels_) {
        if (c->handle == handle) return c.get();
    }
    return nullptr;
}

bool AudioMixer::Remove(Handle handle, ChannelKind kind) {
    std::unique_ptr<Channel> removed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find_if(channels_.begin(), channels_.end(),
                               [&](const std::unique_ptr<Channel>& c) { return c->handle == handle; });
        if (it == channels_.end() || (*it)->kind != kind) return false;
        removed = std::move(*it);
        channels_.erase(it);
    }
    // The decoder is closed outside the lock, so the mixing thread does not wait for it.
    return true;
}

void AudioMixer::Clear() {
    // Declared before the lock, so it is destroyed after it: the sources close once the mutex is
    // free.
    std::vector<std::unique_ptr<Channel>> removed;
    std::lock_guard<std::mutex> lock(mutex_);
    removed.swap(channels_);
}

bool AudioMixer::SetLooping(Handle handle, bool looping) {
    std::lock_guard<std::mutex> lock(mutex_);
    Channel* c = Find(handle);
    if (c == nullptr) return false;
    c->source->SetLooping(looping);
    return true;
}

bool AudioMixer::Play(Handle handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    Channel* c = Find(handle);
    if (c == nullptr) return false;
    if (c->ended) {
        // When the source cannot rewind, the channel stays stopped and marked as ended, so a later
        // Play tries again.
        if (!c->source->Rewind()) return false;
        c->ended = false;
    }
    c->playing = true;
    return true;
}

bool AudioMixer::Stop(Handle handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    Channel* c = Find(handle);
    if (c == nullptr) return false;
    // The source is not touched, so its position is kept for the next Play.
    c->playing = false;
    return true;
}

bool AudioMixer::Rewind(Handle handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    Channel* c = Find(handle);
    if (c == nullptr || !c->source->Rewind()) return false;
    c->ended = false;
    return true;
}

ChannelState AudioMixer::State(Handle handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    Channel* c = Find(handle);
    if (c == nullptr || !c->playing) return ChannelState::kStopped;
    return output_paused_ ? ChannelState::kPaused : ChannelState::kPlaying;
}

bool AudioMixer::GetAttributes(Handle handle, int* frequency, int* volume, int* pan) {
    std::lock_guard<std::mutex> lock(mutex_);
    Channel* c = Find(handle);
    if (c == nullptr) return false;
    if (frequency != nullptr) *frequency = c->source->Frequency();
    if (volume != nullptr) *volume = c->volume;
    if (pan != nullptr) *pan = c->pan;
    return true;
}

bool AudioMixer::SetAttributes(Handle handle, int volume, int pan) {
    // Both values are checked before either is stored, so a refused call changes nothing. The
    // "unchanged" values, -1 and -101, lie just outside the valid ranges.
    if (volume != kUnchangedVolume && (volume < 0 || volume > kMaxVolume)) return false;
    if (pan != kUnchangedPan && (pan < -kMaxPan || pan > kMaxPan)) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    Channel* c = Find(handle);
    if (c == nullptr) return false;
    if (volume != kUnchangedVolume) c->volume = volume;
    if (pan != kUnchangedPan) c->pan = pan;
    return true;
}

void AudioMixer::SetOutputPaused(bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    output_paused_ = paused;
}

void AudioMixer::Mix(std::int16_t* out, int frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    while (frames > 0) {
        // Splits the request to fit the fixed buffers: 1200 frames are mixed as 512, 512 and 176.
        const int n = std::min(frames, kBlockFrames);
        MixBlock(out, n);
        out += 2 * n;
        frames -= n;
    }
}

void AudioMixer::MixBlock(std::int16_t* out, int frames) {
    std::fill(sum_, sum_ + 2 * frames, 0.0f);
    // While paused no source is read, so positions hold and the zeroed sum goes out as silence.
    if (!output_paused_) {
        for (auto& c : channels_) {
            if (!c->playing) continue;
            const int n = c->source->Read(scratch_, frames);
            // A short read means the sound has ended; the n frames it did deliver are still mixed
            // below.
            if (n < frames) {
                c->playing = false;
                c->ended = true;
            }
            // Linear volume; pan turns the far side down linearly and leaves the near side whole.
            const float gain = static_cast<float>(c->volume) / kMaxVolume;
            // At full volume, pan 50 gives left (100 - 50) / 100 = 0.5 and right (100 + 0) / 100 =
            // 1.
            const float left = gain * static_cast<float>(kMaxPan - std::max(c->pan, 0)) / kMaxPan;
            const float right = gain * static_cast<float>(kMaxPan + std::min(c->pan, 0)) / kMaxPan;
            for (int i = 0; i < n; ++i) {
                sum_[2 * i] += scratch_[2 * i] * left;
                sum_[2 * i + 1] += scratch_[2 * i + 1] * right;
            }
        }
    }
    // Clipping waits until all channels are summed, so loud parts of opposite sign can still
    // cancel.
    for (int i = 0; i < 2 * frames; ++i) out[i] = Clip(sum_[i]);
}

}  // namespace platform::audio
