#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vendrask::demodata {

constexpr int kSampleRate = 22050;

// Mono samples in -1..1, written out as 16-bit PCM WAV.
using Samples = std::vector<float>;
std::vector<uint8_t> EncodeWav(const Samples& samples);

// Sound effects: a tone gliding from one frequency to another, with noise mixed in and a
// decaying envelope.
Samples Effect(double seconds, double startHz, double endHz, double noise, uint32_t seed);

// Short bell-like notes one after the other, each ringing on under the next.
Samples Chime(const std::vector<double>& hz, double noteSeconds, double level);

// A looping tune: a bass line and a melody over one chord cycle, `bars` bars long. The
// notes are semitones above A2; the same seed gives the same tune.
Samples Tune(int bars, double bpm, const std::vector<int>& chordRoots, uint32_t seed);

}  // namespace vendrask::demodata
