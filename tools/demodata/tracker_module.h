#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vendrask::demodata {

// A 4-channel "M.K." module: 31 sample slots, patterns of 64 rows, 8-bit signed samples.
constexpr int kModChannels = 4;
constexpr int kModRows = 64;
// The rate at which a sample plays at C-2 (period 428 on a PAL machine): a sample
// drawn at this rate sounds at its own pitch there.
constexpr double kModSampleRate = 8287.14;

struct ModSample {
    std::string name;
    std::vector<int8_t> data;  // an even number of bytes
    int volume = 64;           // 0..64
    // In bytes; a zero length does not loop.
    size_t loopStart = 0;
    size_t loopLength = 0;
};

struct ModCell {
    int sample = 0;  // 1..31, 0 for none
    int note = -1;   // 0 (C-1) .. 35 (B-3), -1 for none
    int effect = 0;
    int param = 0;
};

using ModPattern = std::array<std::array<ModCell, kModChannels>, kModRows>;

struct ModSong {
    std::string title;
    std::vector<ModSample> samples;  // at most 31
    std::vector<ModPattern> patterns;
    std::vector<int> order;  // at most 128 entries
};

std::vector<uint8_t> EncodeMod(const ModSong& song);

// A looping tune over a chord cycle: drums, bass, a melody and an arpeggio, one
// channel each, in four patterns of four bars. The same seed gives the same tune.
struct TuneStyle {
    int bpm = 125;
    int key = 0;                  // the tonic, in semitones above C
    std::vector<int> chordRoots;  // semitones above the tonic, one per bar, repeated
    bool minor = true;
    uint32_t seed = 1;
    bool busyDrums = false;
};

ModSong ComposeTune(const TuneStyle& style);

}  // namespace vendrask::demodata
