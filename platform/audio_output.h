#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/audio_mixer.h"

// The sound output: one SDL audio device at 44100 Hz, and the channels that play on it. Streams are
// sound files decoded by libsndfile, modules are tracker music rendered by libopenmpt; both read the
// caller's bytes, which must stay unchanged while the channel exists. Every call comes from the
// program's one thread; the device mixes on its own.
namespace platform::audio {

// The devices Init knows: the first real output, or a silent one on which everything still plays.
inline constexpr int kSilentDevice = 0;
inline constexpr int kFirstDevice = 1;

// The channel flag that makes a channel loop.
inline constexpr std::uint32_t kFlagLoop = 4;

inline constexpr int kUnchangedFrequency = -1;
inline constexpr int kUnchangedVolume = AudioMixer::kUnchangedVolume;
inline constexpr int kUnchangedPan = AudioMixer::kUnchangedPan;

// Opens the output at 44100 Hz and starts it; false when the device cannot be opened or the output
// is already open.
bool Init(int device);
// Closes the output and frees every channel.
void Quit();

// Resume and pause the whole sound output.
bool Start();
bool Pause();

// 0 when the output is not open or the bytes are not of that kind.
Handle CreateStream(const void* data, std::size_t size);
Handle LoadModule(const void* data, std::size_t size);
// False when the handle is not of that kind.
bool FreeStream(Handle handle);
bool FreeModule(Handle handle);

// Replaces the channel's flags; kFlagLoop is the one that counts.
bool SetFlags(Handle handle, std::uint32_t flags);
bool Play(Handle handle);
bool Stop(Handle handle);
// Back to the start.
bool Rewind(Handle handle);
// A playing channel reports paused while the whole output is paused; no handle reports stopped.
ChannelState GetState(Handle handle);
// Any of the pointers may be null. Volume 0..100, pan -100..100, frequency the sound's own rate.
bool GetAttributes(Handle handle, int* frequency, int* volume, int* pan);
// The kUnchanged* values leave that attribute as it is; the playing rate cannot be changed.
bool SetAttributes(Handle handle, int frequency, int volume, int pan);

}  // namespace platform::audio
