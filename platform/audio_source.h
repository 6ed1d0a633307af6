#pragma once

namespace platform::audio {

// The output rate every source renders at.
inline constexpr int kOutputRate = 44100;

// Something a mixer channel plays: decodes its sound a block at a time, as it is heard.
class AudioSource {
public:
    virtual ~AudioSource() = default;

    // Writes up to `frames` interleaved stereo frames at kOutputRate into `stereo`; fewer only at the end
    // of a sound that does not loop. Called on the mixing thread: must not allocate.
    virtual int Read(float* stereo, int frames) = 0;
    virtual bool Rewind() = 0;
    virtual void SetLooping(bool looping) = 0;
    // The rate the sound was made at.
    virtual int Frequency() const = 0;
};

}  // namespace platform::audio
