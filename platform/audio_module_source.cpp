#include "platform/audio_module_source.h"

#include <libopenmpt/libopenmpt.h>

namespace platform::audio {

std::unique_ptr<AudioModuleSource> AudioModuleSource::Open(const void* data, std::size_t size) {
    if (data == nullptr || size == 0) return nullptr;
    // Silent: a file that is no module is an expected answer here (the caller then tries a stream).
    openmpt_module* module =
        openmpt_module_create_from_memory2(data, size, openmpt_log_func_silent, nullptr,
                                           openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
    if (module == nullptr) return nullptr;
    std::unique_ptr<AudioModuleSource> source(new AudioModuleSource(module));
    source->SetLooping(false);
    return source;
}

AudioModuleSource::~AudioModuleSource() {
    openmpt_module_destroy(module_);
}

int AudioModuleSource::Read(float* stereo, int frames) {
    int done = 0;
    while (done < frames) {
        const std::size_t n = openmpt_module_read_interleaved_float_stereo(
            module_, kOutputRate, static_cast<std::size_t>(frames - done), stereo + 2 * done);
        if (n == 0) break;  // the end of the song
        done += static_cast<int>(n);
    }
    return done;
}

bool AudioModuleSource::Rewind() {
    openmpt_module_set_position_seconds(module_, 0.0);
    return true;
}

// A looping module repeats from its own restart position, as the composer meant.
void AudioModuleSource::SetLooping(bool looping) {
    openmpt_module_set_repeat_count(module_, looping ? -1 : 0);
}

}  // namespace platform::audio
