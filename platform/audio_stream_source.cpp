/*
 * Plays a sound file held in memory, decoding it with libsndfile and converting it to stereo at
 * the output rate. StreamIo lets the library read the caller's bytes; Refill decodes them into one
 * block, from which the two read paths take frames. A file already at the output rate is copied,
 * while others are interpolated between neighbouring frames. Looping happens inside Refill, so
 * both paths run across the join without noticing it.
 */
#include "platform/audio_stream_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform::audio {

namespace {
// Rates outside this range are refused: a huge one would make one output block decode without bound.
constexpr int kMaxRate = 384000;
// One whole input frame in 32.32 fixed point, the unit of step_ and frac_.
constexpr std::uint64_t kOne = std::uint64_t{1} << 32;
}  // namespace

// libsndfile's virtual I/O over the caller's bytes.
struct StreamIo {
    static AudioStreamSource& Of(void* user) { return *static_cast<AudioStreamSource*>(user); }

    static sf_count_t Length(void* user) { return Of(user).size_; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
        AudioStreamSource& s = Of(user);
        sf_count_t base = 0;
        switch (whence) {
            case SEEK_SET:
                base = 0;
                break;
            case SEEK_CUR:
                base = s.offset_;
                break;
            case SEEK_END:
                base = s.size_;
                break;
            default:
                return -1;
        }
        // Seeking exactly to the end is allowed: in 100 bytes at offset 40, moving by 60 succeeds,
        // while 61 or -41 is refused. The forward limit is compared with the bytes left, so no sum
        // can overflow.
        if ((offset < 0 && -offset > base) || (offset > 0 && offset > s.size_ - base)) return -1;
        s.offset_ = base + offset;
        return s.offset_;
    }

    static sf_count_t Read(void* ptr, sf_count_t count, void* user) {
        AudioStreamSource& s = Of(user);
        if (count <= 0) return 0;
        const sf_count_t n = std::min(count, s.size_ - s.offset_);
        if (n <= 0) return 0;
        std::memcpy(ptr, s.data_ + s.offset_, static_cast<std::size_t>(n));
        s.offset_ += n;
        return n;
    }

    // The file is opened for reading only, so this slot accepts nothing.
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

    static sf_count_t Tell(void* user) { return Of(user).offset_; }
};

std::unique_ptr<AudioStreamSource> AudioStreamSource::Open(const void* data, std::size_t size) {
    if (data == nullptr || size == 0) return nullptr;
    std::unique_ptr<AudioStreamSource> s(new AudioStreamSource());
    s->data_ = static_cast<const unsigned char*>(data);
    s->size_ = static_cast<sf_count_t>(size);

    static SF_VIRTUAL_IO io = {StreamIo::Length, StreamIo::Seek, StreamIo::Read, StreamIo::Write,
                               StreamIo::Tell};
    // The library hands this raw pointer back on each I/O call, so the object must stay at its
    // heap address while the file is open; moving the unique_ptr does not disturb that.
    s->file_ = sf_open_virtual(&io, SFM_READ, &s->info_, s.get());
    if (s->file_ == nullptr) return nullptr;
    if (s->info_.channels < 1 || s->info_.channels > kMaxChannels || s->info_.samplerate < 1 ||
        s->info_.samplerate > kMaxRate) {
        return nullptr;
    }
    // Allocated once here, so that decoding on the mixing thread can reuse it.
    s->block_ = std::make_unique<float[]>(static_cast<std::size_t>(kBlockFrames) * s->info_.channels);
    // Input frames per output frame: 22050 Hz gives exactly half of kOne, 88200 Hz twice kOne. The
    // shift fits easily, as the rate is at most 384000.
    s->step_ = (static_cast<std::uint64_t>(s->info_.samplerate) << 32) / kOutputRate;
    return s;
}

AudioStreamSource::~AudioStreamSource() {
    if (file_ != nullptr) sf_close(file_);
}

// Decodes the next block, going back to the start when looping; false at the end.
bool AudioStreamSource::Refill() {
    block_pos_ = 0;
    block_count_ = 0;
    // Once set, the end holds until Rewind, even if looping is turned on afterwards.
    if (ended_) return false;
    sf_count_t n = sf_readf_float(file_, block_.get(), kBlockFrames);
    // One retry from the start only: a looping sound without a single frame must still end.
    if (n <= 0 && looping_ && sf_seek(file_, 0, SEEK_SET) == 0)
        n = sf_readf_float(file_, block_.get(), kBlockFrames);
    if (n <= 0) {
        ended_ = true;
        return false;
    }
    block_count_ = static_cast<int>(n);
    return true;
}

bool AudioStreamSource::Pull(float frame[2]) {
    if (block_pos_ == block_count_ && !Refill()) return false;
    const float* f = block_.get() + static_cast<std::size_t>(block_pos_) * info_.channels;
    frame[0] = f[0];
    // Mono goes to both sides; channels past the second are dropped.
    frame[1] = info_.channels > 1 ? f[1] : f[0];
    ++block_pos_;
    return true;
}

int AudioStreamSource::ReadSameRate(float* stereo, int frames) {
    int done = 0;
    while (done < frames) {
        if (block_pos_ == block_count_ && !Refill()) break;
        // Takes the longest run that both the request and the decoded block allow, so a block may
        // be spread over several calls.
        const int n = std::min(frames - done, block_count_ - block_pos_);
        const int ch = info_.channels;
        const float* in = block_.get() + static_cast<std::size_t>(block_pos_) * ch;
        float* out = stereo + static_cast<std::size_t>(done) * 2;
        if (ch == 1) {
            for (int i = 0; i < n; ++i) out[2 * i] = out[2 * i + 1] = in[i];
        } else if (ch == 2) {
            std::memcpy(out, in, sizeof(float) * 2 * static_cast<std::size_t>(n));
        } else {
            for (int i = 0; i < n; ++i) {
                out[2 * i] = in[i * ch];
                out[2 * i + 1] = in[i * ch + 1];
            }
        }
        block_pos_ += n;
        done += n;
    }
    return done;
}

int AudioStreamSource::ReadResampled(float* stereo, int frames) {
    if (!primed_) {
        // The output position lies between two input frames, a_ before it and b_ after it, so both
        // are needed before the first output.
        if (!Pull(a_) || !Pull(b_)) return 0;
        frac_ = 0;
        primed_ = true;
    }
    for (int i = 0; i < frames; ++i) {
        // Keeps the top 24 bits of the fraction, which a float holds exactly, and divides by 2^24,
        // so t stays below 1.
        const float t = static_cast<float>(frac_ >> 8) * (1.0f / 16777216.0f);
        stereo[2 * i] = a_[0] + (b_[0] - a_[0]) * t;
        stereo[2 * i + 1] = a_[1] + (b_[1] - a_[1]) * t;
        frac_ += step_;
        // One step may pass several input frames: at 88200 Hz this runs twice per output frame, at
        // 22050 Hz once every second one.
        while (frac_ >= kOne) {
            frac_ -= kOne;
            a_[0] = b_[0];
            a_[1] = b_[1];
            // Frame i is already written, so it counts even though no input follows it.
            if (!Pull(b_)) return i + 1;
        }
    }
    return frames;
}

int AudioStreamSource::Read(float* stereo, int frames) {
    if (info_.samplerate == kOutputRate) return ReadSameRate(stereo, frames);
    return ReadResampled(stereo, frames);
}

bool AudioStreamSource::Rewind() {
    if (sf_seek(file_, 0, SEEK_SET) != 0) return false;
    // The decoded block and the interpolation pair belong to the old position, so both are
    // dropped; after a failed seek they are kept.
    block_pos_ = block_count_ = 0;
    ended_ = false;
    primed_ = false;
    return true;
}

}  // namespace platform::audio
