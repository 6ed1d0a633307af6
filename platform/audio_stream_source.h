#pragma once

#include <sndfile.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/audio_source.h"

namespace platform::audio {

// A sound file read from the caller's bytes through libsndfile's virtual I/O and decoded as it plays,
// resampled linearly to the output rate. The bytes are not copied: they must outlive the source.
class AudioStreamSource : public AudioSource {
public:
    // Null when libsndfile does not decode the bytes.
    static std::unique_ptr<AudioStreamSource> Open(const void* data, std::size_t size);
    ~AudioStreamSource() override;
    AudioStreamSource(const AudioStreamSource&) = delete;
    AudioStreamSource& operator=(const AudioStreamSource&) = delete;

    int Read(float* stereo, int frames) override;
    bool Rewind() override;
    void SetLooping(bool looping) override { looping_ = looping; }
    int Frequency() const override { return info_.samplerate; }

    // Source frames decoded per block; also bounds the block buffer's size.
    static constexpr int kBlockFrames = 512;
    // More channels than this are refused; of the rest only the first two are heard.
    static constexpr int kMaxChannels = 8;

private:
    AudioStreamSource() = default;

    bool Refill();
    bool Pull(float frame[2]);
    int ReadSameRate(float* stereo, int frames);
    int ReadResampled(float* stereo, int frames);

    // The caller's bytes, read by libsndfile's virtual I/O callbacks.
    const unsigned char* data_ = nullptr;
    sf_count_t size_ = 0;
    sf_count_t offset_ = 0;

    SNDFILE* file_ = nullptr;
    SF_INFO info_{};
    std::unique_ptr<float[]> block_;
    int block_count_ = 0;  // frames decoded into block_
    int block_pos_ = 0;    // next frame of block_ to use
    bool looping_ = false;
    bool ended_ = false;

    // Linear resampling: the output lies between source frames a_ and b_, frac_ (of 2^32) past a_.
    std::uint64_t step_ = 0;
    std::uint64_t frac_ = 0;
    float a_[2] = {0, 0};
    float b_[2] = {0, 0};
    bool primed_ = false;

    friend struct StreamIo;
};

}  // namespace platform::audio
