#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Sounds and modules made in the tests, and the disk audio driver's record of what was mixed.
namespace test_audio {

using Bytes = std::vector<std::uint8_t>;

// A square wave starting high: `period` frames per cycle, `frames` long, interleaved for `channels`.
std::vector<std::int16_t> Square(int frames, int period, std::int16_t amplitude, int channels = 1);
// Frame i holds i + 1 on every channel, so a position in the output names a position in the sound.
std::vector<std::int16_t> Ramp(int frames, int channels = 1);

// A canonical 16-bit PCM RIFF/WAVE file.
Bytes Wav16(const std::vector<std::int16_t>& samples, int rate, int channels);
// A file encoded by libsndfile in `format` (SF_FORMAT_* major | subtype) from 16-bit samples.
Bytes Encode(int format, const std::vector<std::int16_t>& samples, int rate, int channels);
// A 4-channel "M.K." module: one looping square-wave sample, one pattern whose first row plays it and
// whose row `rows` - 1 breaks to the end of the song.
Bytes SquareMod(int rows);

// Routes SDL audio to a file for the life of the object; set up before the output opens.
class DiskAudio {
public:
    DiskAudio();
    ~DiskAudio();
    DiskAudio(const DiskAudio&) = delete;
    DiskAudio& operator=(const DiskAudio&) = delete;
    // Interleaved stereo frames written so far; read after the output is closed, which flushes it.
    std::vector<std::int16_t> Read() const;

private:
    std::string path_;
};

// Polls `done` until it holds or `ms` milliseconds pass.
template <typename Pred>
bool WaitFor(Pred done, int ms);
bool WaitForImpl(bool (*done)(void*), void* context, int ms);
template <typename Pred>
bool WaitFor(Pred done, int ms) {
    return WaitForImpl([](void* c) { return (*static_cast<Pred*>(c))(); }, &done, ms);
}
void SleepMs(int ms);

// Index of the first stereo frame with a non-zero sample at or after `from`, or -1.
long FirstSound(const std::vector<std::int16_t>& stereo, long from = 0);
// Index of the first stereo frame at or after `from` that is silent on both sides, or -1.
long FirstSilence(const std::vector<std::int16_t>& stereo, long from = 0);

// Where the output first sounds, falls silent and sounds again; -1 for what never comes.
struct SoundGapSound {
    long first, gap, second;
};
SoundGapSound FindGap(const std::vector<std::int16_t>& stereo);

}  // namespace test_audio
