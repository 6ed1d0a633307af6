/*
 * Ties one SDL audio device to one mixer and offers both as free functions. Init opens the device,
 * whose thread then calls Callback to pull mixed frames; the other functions act on the mixer by
 * handle. Creating a channel needs an open output, and Quit or program exit closes the device and
 * frees the channels.
 */
#include "platform/audio_output.h"

#include <SDL.h>

#include "platform/audio_module_source.h"
#include "platform/audio_stream_source.h"

namespace platform::audio {

namespace {

// The open output. Closing it at exit stops the mixing thread before the channels go.
struct Output {
    SDL_AudioDeviceID device = 0;
    AudioMixer mixer;

    ~Output() { Close(); }

    void Close() {
        // Makes a second Close harmless, as happens when the destructor runs after Quit. The
        // device goes first, so no callback is mixing while the channels are cleared.
        if (device != 0) {
            SDL_CloseAudioDevice(device);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            device = 0;
        }
        mixer.Clear();
        mixer.SetOutputPaused(false);
    }
};

Output output;

void Callback(void* user, Uint8* stream, int length) {
    // The length comes in bytes and a stereo 16-bit frame takes 4, so 4096 bytes are 1024 frames.
    static_cast<AudioMixer*>(user)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                        length / static_cast<int>(2 * sizeof(std::int16_t)));
}

bool OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = kOutputRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = &output.mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device really takes.
    output.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (output.device == 0) {
        // Gives back the subsystem reference taken above, since Close skips it when there is no
        // device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool Open() {
    return output.device != 0;
}

}  // namespace

bool Init(int device) {
    if (Open()) return false;
    bool opened = false;
    if (device == kFirstDevice) {
        opened = OpenDevice();
    } else if (device == kSilentDevice) {
        // SDL's dummy driver consumes the mix in real time and plays it nowhere.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        opened = OpenDevice();
        // The driver is chosen while the subsystem starts, so the hint can go at once; left in
        // place, it would also silence a later Init of the real device.
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    // Any other device number also ends here, with nothing opened.
    if (!opened) return false;
    output.mixer.SetOutputPaused(false);
    // SDL opens a device paused, so the callback does not run until this call.
    SDL_PauseAudioDevice(output.device, 0);
    return true;
}

void Quit() {
    output.Close();
}

bool Start() {
    if (!Open()) return false;
    output.mixer.SetOutputPaused(false);
    SDL_PauseAudioDevice(output.device, 0);
    return true;
}

bool Pause() {
    if (!Open()) return false;
    SDL_PauseAudioDevice(output.device, 1);
    // Pausing the device stops the callbacks; this flag is what makes GetState answer paused.
    output.mixer.SetOutputPaused(true);
    return true;
}

Handle CreateStream(const void* data, std::size_t size) {
    if (!Open()) return 0;
    std::unique_ptr<AudioSource> source = AudioStreamSource::Open(data, size);
    return source != nullptr ? output.mixer.Add(std::move(source), ChannelKind::kStream) : 0;
}

Handle LoadModule(const void* data, std::size_t size) {
    if (!Open()) return 0;
    std::unique_ptr<AudioSource> source = AudioModuleSource::Open(data, size);
    return source != nullptr ? output.mixer.Add(std::move(source), ChannelKind::kModule) : 0;
}

bool FreeStream(Handle handle) {
    return output.mixer.Remove(handle, ChannelKind::kStream);
}
bool FreeModule(Handle handle) {
    return output.mixer.Remove(handle, ChannelKind::kModule);
}

bool SetFlags(Handle handle, std::uint32_t flags) {
    // A value without the loop bit turns looping off.
    return output.mixer.SetLooping(handle, (flags & kFlagLoop) != 0);
}
bool Play(Handle handle) {
    return output.mixer.Play(handle);
}
bool Stop(Handle handle) {
    return output.mixer.Stop(handle);
}
bool Rewind(Handle handle) {
    return output.mixer.Rewind(handle);
}
ChannelState GetState(Handle handle) {
    return output.mixer.State(handle);
}

bool GetAttributes(Handle handle, int* frequency, int* volume, int* pan) {
    return output.mixer.GetAttributes(handle, frequency, volume, pan);
}

bool SetAttributes(Handle handle, int frequency, int volume, int pan) {
    // A given frequency refuses the whole call, so volume and pan stay as they were too.
    if (frequency != kUnchangedFrequency) return false;
    return output.mixer.SetAttributes(handle, volume, pan);
}

}  // namespace platform::audio
