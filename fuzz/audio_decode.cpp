// Sound and music file bytes through the stream decoder, the module renderer and the mixer: whatever
// the bytes, opening and playing them a while must stay in bounds and end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/audio_module_source.h"
#include "platform/audio_stream_source.h"

namespace audio = platform::audio;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly `size` bytes, so that any read past the end is caught.
    std::vector<uint8_t> bytes(data, data + size);
    audio::AudioMixer mixer;
    std::unique_ptr<audio::AudioSource> sources[] = {
        audio::AudioStreamSource::Open(bytes.data(), bytes.size()),
        audio::AudioModuleSource::Open(bytes.data(), bytes.size()),
    };
    for (auto& source : sources) {
        if (source == nullptr) continue;
        const audio::Handle h = mixer.Add(std::move(source), audio::ChannelKind::kStream);
        // Looping, so that a sound shorter than the mix is read again from its start.
        mixer.SetLooping(h, size % 2 == 0);
        mixer.SetAttributes(h, 70, static_cast<int>(size % 201) - 100);
        mixer.Play(h);
    }
    std::vector<int16_t> out(2 * 1024);
    for (int i = 0; i < 8; ++i) {
        mixer.Mix(out.data(), 1024);
        if (i == 4) {
            for (audio::Handle h = 1; h <= 2; ++h) {
                mixer.Stop(h);
                mixer.Rewind(h);
                mixer.Play(h);
            }
        }
    }
    return 0;
}
