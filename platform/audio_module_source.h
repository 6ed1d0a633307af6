#pragma once

#include <cstddef>
#include <memory>

#include "platform/audio_source.h"

struct openmpt_module;

namespace platform::audio {

// A tracker module (anything libopenmpt reads), rendered at the output rate as it plays.
class AudioModuleSource : public AudioSource {
public:
    // Null when the bytes are no module.
    static std::unique_ptr<AudioModuleSource> Open(const void* data, std::size_t size);
    ~AudioModuleSource() override;
    AudioModuleSource(const AudioModuleSource&) = delete;
    AudioModuleSource& operator=(const AudioModuleSource&) = delete;

    int Read(float* stereo, int frames) override;
    bool Rewind() override;
    void SetLooping(bool looping) override;
    int Frequency() const override { return kOutputRate; }

private:
    explicit AudioModuleSource(openmpt_module* module) : module_(module) {}

    openmpt_module* module_;
};

}  // namespace platform::audio
